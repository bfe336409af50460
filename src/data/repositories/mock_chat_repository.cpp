#include "data/repositories/mock_chat_repository.h"

#include "data/mock/mock_data.h"

#include <algorithm>
#include <memory>

MockChatRepository::MockChatRepository(const MockData &seed, const Clock &clock, Scheduler &scheduler)
    : m_seed(seed), m_clock(clock), m_scheduler(scheduler)
{
    // Own copies of the lists: the seed data never changes.
    for (const QString &chatId : m_seed.messageChatIds())
        m_messages.insert(chatId, m_seed.messages(chatId));
}

MockChatRepository::~MockChatRepository()
{
    for (const Scheduler::TimerId id : std::as_const(m_pending))
        m_scheduler.cancel(id);
}

void MockChatRepository::later(int ms, std::function<void()> action)
{
    // The id is known only after scheduling, so the timer reads it through a shared cell.
    auto cell = std::make_shared<Scheduler::TimerId>(0);
    *cell = m_scheduler.schedule(ms, [this, cell, action = std::move(action)] {
        m_pending.remove(*cell);
        action();
    });
    m_pending.insert(*cell);
}

void MockChatRepository::getChats(std::function<void(QList<Chat>)> done)
{
    later(chatsDelayMs, [this, done = std::move(done)] {
        // Chat-level changes live in the chat list state; the repository always
        // answers with the seed records.
        if (done)
            done(m_seed.chats());
    });
}

void MockChatRepository::getMessages(const QString &chatId, std::function<void(QList<Message>)> done)
{
    // Read after the wait, so a message sent meanwhile is included.
    later(messagesDelayMs, [this, chatId, done = std::move(done)] {
        if (done)
            done(m_messages.value(chatId));
    });
}

void MockChatRepository::sendMessage(const Message &message, std::function<void(Message)> done)
{
    QList<Message> &list = m_messages[message.chatId];
    // A message sent again keeps its place.
    const auto same = std::find_if(list.begin(), list.end(), [&](const Message &m) { return m.id == message.id; });
    if (same != list.end())
        *same = message;
    else
        list.append(message);
    later(0, [message, done = std::move(done)] {
        if (done)
            done(message);
    });
}

void MockChatRepository::receiveMessage(const Message &message)
{
    QList<Message> &list = m_messages[message.chatId];
    // Kept in time order, whenever it was written.
    qsizetype at = list.size();
    while (at > 0 && list.at(at - 1).time > message.time)
        --at;
    list.insert(at, message);
}

void MockChatRepository::editMessage(const QString &chatId, const QString &messageId, const QString &text,
                                     std::function<void()> done)
{
    const auto list = m_messages.find(chatId);
    if (list != m_messages.end()) {
        for (Message &m : *list) {
            if (m.id == messageId) {
                m = m.copyWith({.text = text, .edited = true});
                break;
            }
        }
    }
    later(0, [done = std::move(done)] {
        if (done)
            done();
    });
}

void MockChatRepository::deleteMessage(const QString &chatId, const QString &messageId, std::function<void()> done)
{
    const auto list = m_messages.find(chatId);
    if (list != m_messages.end())
        list->removeIf([&](const Message &m) { return m.id == messageId; });
    later(0, [done = std::move(done)] {
        if (done)
            done();
    });
}

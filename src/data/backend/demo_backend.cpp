/*
 * Plays the part of a chat server on the device: chats and history are read from the repository,
 * while delivery statuses and replies are produced by timers. Delayed events go through timer(),
 * which records the id so that stop() can cancel it. Repository answers are not cancelled; each
 * remembers the generation it was asked in and is dropped once stop() has raised that number. A
 * message to one fixed chat also sets off a typing notice and a canned reply.
 */
#include "data/backend/demo_backend.h"

#include "data/repositories/chat_repository.h"
#include "platform/clock.h"

#include <QPointer>
#include <array>
#include <memory>

namespace {
const QString autoReplyChat = QStringLiteral("c2");
const QString replySender = QStringLiteral("u2");
const std::array<QString, 4> cannedReplies = {
    QStringLiteral("Xo'p, tushundim 😊"),
    QStringLiteral("Yaxshi, keyin gaplashamiz"),
    QStringLiteral("Rahmat, Rustavel!"),
    QStringLiteral("Mayli, kelishdik 👍"),
};
} // namespace

DemoBackend::DemoBackend(ChatRepository &repo, QList<PvUser> users, const Clock &clock, Scheduler &scheduler,
                         QObject *parent)
    : NullBackend({}, parent), m_repo(repo), m_users(std::move(users)), m_clock(clock), m_scheduler(scheduler)
{
}

DemoBackend::~DemoBackend()
{
    stop();
}

void DemoBackend::start()
{
    if (m_connection == Connection::Online)
        return;
    // The seed is at hand: every person is known before the first screen asks.
    for (const PvUser &u : std::as_const(m_users))
        emit contactChanged(u);
    m_connection = Connection::Online;
    emit connectionChanged(m_connection);
}

void DemoBackend::stop()
{
    // Done even when already Offline, since timers and requests do not check for a connection and
    // may be pending without a start().
    for (const Scheduler::TimerId id : std::as_const(m_timers))
        m_scheduler.cancel(id);
    m_timers.clear();
    ++m_generation;
    if (m_connection == Connection::Offline)
        return;
    m_connection = Connection::Offline;
    emit connectionChanged(m_connection);
}

void DemoBackend::timer(int ms, std::function<void()> action)
{
    // The id is known only after scheduling, so the timer reads it through a shared cell.
    auto cell = std::make_shared<Scheduler::TimerId>(0);
    QPointer<DemoBackend> self(this);
    *cell = m_scheduler.schedule(ms, [self, cell, action = std::move(action)] {
        if (!self)
            return;
        // The id is forgotten before the action runs, so a stop() reached from the action does not
        // cancel a timer that has already fired.
        self->m_timers.remove(*cell);
        action();
    });
    m_timers.insert(*cell);
}

void DemoBackend::requestChats()
{
    QPointer<DemoBackend> self(this);
    m_repo.getChats([self, generation = m_generation](QList<Chat> chats) {
        if (self && self->m_generation == generation)
            emit self->chatsLoaded(chats);
    });
}

void DemoBackend::requestHistory(const QString &chatId, const QString &beforeId, int limit)
{
    QPointer<DemoBackend> self(this);
    m_repo.getMessages(chatId, [self, generation = m_generation, chatId, beforeId, limit](QList<Message> all) {
        if (!self || self->m_generation != generation)
            return;
        qsizetype end = all.size();
        if (!beforeId.isEmpty()) {
            // An id that is not found leaves end at 0, which gives an empty page with nothing
            // before it.
            end = 0;
            for (qsizetype k = all.size() - 1; k >= 0; --k) {
                if (all.at(k).id == beforeId) {
                    end = k;
                    break;
                }
            }
        }
        // With 50 messages, beforeId at index 30 and a limit of 20, the page is indexes 10 to 29
        // and more remain. A limit below 1 counts as 1.
        const qsizetype begin = qMax<qsizetype>(0, end - qMax(limit, 1));
        emit self->historyPage(chatId, beforeId, all.mid(begin, end - begin), begin > 0);
    });
}

void DemoBackend::send(const Message &message)
{
    m_repo.sendMessage(message, {});
    const QString chatId = message.chatId;
    const QString id = message.id;
    // The client's id is also the final one here, and both statuses follow from elapsed time
    // alone, not from the repository's result.
    timer(sentDelayMs, [this, chatId, id] { emit messageStatus(chatId, id, id, MessageStatus::Sent); });
    timer(readDelayMs, [this, chatId, id] { emit messageStatus(chatId, id, id, MessageStatus::Read); });
    if (chatId == autoReplyChat)
        simulateReply(chatId);
}

void DemoBackend::simulateReply(const QString &chatId)
{
    timer(typingDelayMs, [this, chatId] { emit typingChanged(chatId, true); });
    timer(replyDelayMs, [this, chatId] {
        emit typingChanged(chatId, false);

        Message reply;
        reply.id = QStringLiteral("r_%1").arg(m_clock.nowMicros());
        reply.chatId = chatId;
        reply.senderId = replySender;
        // The replies go round in order: index 4 gives 4 % 4 = 0, the first one again.
        reply.text = cannedReplies[size_t(m_replyIndex % int(cannedReplies.size()))];
        ++m_replyIndex;
        reply.time = m_clock.now();
        // Read on arrival: the user is taken to have seen it, so it never counts as unread.
        reply.status = MessageStatus::Read;
        reply.type = MessageType::Text;
        m_repo.receiveMessage(reply);
        emit messageReceived(reply);
    });
}

// Changes the repository only; no messageEdited is emitted from here.
void DemoBackend::edit(const QString &chatId, const QString &messageId, const QString &text)
{
    m_repo.editMessage(chatId, messageId, text, {});
}

void DemoBackend::remove(const QString &chatId, const QString &messageId)
{
    m_repo.deleteMessage(chatId, messageId, {});
}

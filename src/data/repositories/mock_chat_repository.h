#pragma once

#include "data/repositories/chat_repository.h"
#include "platform/scheduler.h"

#include <QHash>
#include <QSet>

class Clock;
class MockData;

// Serves the seed data as a server would: reads wait a short fixed time,
// writes take effect at once and answer on the next turn of the event loop.
class MockChatRepository : public ChatRepository
{
public:
    static constexpr int chatsDelayMs = 120;
    static constexpr int messagesDelayMs = 80;

    MockChatRepository(const MockData &seed, const Clock &clock, Scheduler &scheduler);
    // Pending answers are dropped: their callers are going away too.
    ~MockChatRepository() override;

    void getChats(std::function<void(QList<Chat>)> done) override;
    void getMessages(const QString &chatId, std::function<void(QList<Message>)> done) override;
    void sendMessage(const Message &message, std::function<void(Message)> done) override;
    void receiveMessage(const Message &message) override;
    void editMessage(const QString &chatId, const QString &messageId, const QString &text,
                     std::function<void()> done) override;
    void deleteMessage(const QString &chatId, const QString &messageId, std::function<void()> done) override;

private:
    void later(int ms, std::function<void()> action);

    const MockData &m_seed;
    const Clock &m_clock;
    Scheduler &m_scheduler;
    QHash<QString, QList<Message>> m_messages;
    QSet<Scheduler::TimerId> m_pending;
};

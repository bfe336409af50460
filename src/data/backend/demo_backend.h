#pragma once

#include "data/backend/null_backend.h"
#include "platform/scheduler.h"

#include <QSet>

class ChatRepository;
class Clock;

// The demonstration behind the backend seam. The repository serves the seed
// with its delays; on top of it a sent message turns sent and read on timers,
// and one chat types and answers with canned replies. It never opens a
// connection and never produces a delivered or failed status.
class DemoBackend : public NullBackend
{
    Q_OBJECT

public:
    static constexpr int sentDelayMs = 600;
    static constexpr int readDelayMs = 2000;
    static constexpr int typingDelayMs = 2000;
    static constexpr int replyDelayMs = 5000;

    // `users` are announced as contacts at start.
    DemoBackend(ChatRepository &repo, QList<PvUser> users, const Clock &clock, Scheduler &scheduler,
                QObject *parent = nullptr);
    ~DemoBackend() override;

    void start() override;
    void stop() override;
    Connection connection() const override { return m_connection; }

    void requestChats() override;
    void requestHistory(const QString &chatId, const QString &beforeId, int limit) override;
    void send(const Message &message) override;
    void edit(const QString &chatId, const QString &messageId, const QString &text) override;
    void remove(const QString &chatId, const QString &messageId) override;
    // The demonstration keeps read marks, typing and chat settings on this side only.

private:
    void timer(int ms, std::function<void()> action);
    void simulateReply(const QString &chatId);

    ChatRepository &m_repo;
    QList<PvUser> m_users;
    const Clock &m_clock;
    Scheduler &m_scheduler;
    Connection m_connection = Connection::Offline;
    QSet<Scheduler::TimerId> m_timers;
    int m_replyIndex = 0;
    // Raised by stop(): the repository's answers still in flight are ignored.
    quint64 m_generation = 0;
};

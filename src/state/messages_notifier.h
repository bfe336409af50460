#pragma once

#include "models/message.h"
#include "platform/scheduler.h"

#include <QList>
#include <QObject>
#include <functional>
#include <optional>

class ChatRepository;
class ChatsNotifier;
class TypingChats;
class Clock;

// The messages of one chat and everything done to them. It also plays the
// network and the other side: a sent message turns "sent" and "read" on
// timers, and one chat answers with canned replies. The holder outlives the
// chat screen, so its timers still reach the chat list after the screen closed.
class MessagesNotifier : public QObject
{
    Q_OBJECT

public:
    static constexpr int sentDelayMs = 600;
    static constexpr int readDelayMs = 2000;
    static constexpr int typingDelayMs = 2000;
    static constexpr int replyDelayMs = 5000;

    struct Deps
    {
        ChatRepository &repo;
        ChatsNotifier &chats;
        TypingChats &typing;
        const Clock &clock;
        Scheduler &scheduler;
    };

    // Starts loading at once; the state is empty until the repository answers.
    MessagesNotifier(const QString &chatId, Deps deps, QObject *parent = nullptr);
    ~MessagesNotifier() override;

    const QString &chatId() const { return m_chatId; }
    // Oldest first.
    const QList<Message> &state() const { return m_state; }

    // While stateChanged is being emitted: what the change was, when it was
    // one message (appended at the end, changed or removed at `index`), so a
    // long conversation follows it without comparing every message.
    struct Change
    {
        enum class Kind { Any, Appended, Replaced, Removed };
        Kind kind = Kind::Any;
        qsizetype index = -1;
        // The id of a removed message.
        QString id;
    };
    const Change &lastChange() const { return m_change; }
    bool loaded() const { return m_loaded; }
    bool disposed() const { return m_disposed; }

    // `done` gets the new message once the repository has stored it.
    void send(const QString &text, const std::optional<QString> &replyToId = std::nullopt,
              std::function<void(const Message &)> done = {});
    void edit(const QString &id, const QString &text, std::function<void()> done = {});
    void deleteMessage(const QString &id, std::function<void()> done = {});
    // Cancels every pending timer; whatever fires later does nothing.
    void dispose();

signals:
    void stateChanged();
    // A send completed; the chat screen animates this message in.
    void messageSent(const QString &id);

private:
    void _load();
    void _replace(const QString &id, const std::function<Message(const Message &)> &change);
    void _timer(int ms, std::function<void()> action);
    void _simulateReply();
    void _advanceStatus(const QString &id, MessageStatus status);
    void publish(QList<Message> next);
    void announce(Change change);

    QString m_chatId;
    Deps m_deps;
    QList<Message> m_state;
    Change m_change;
    QList<Scheduler::TimerId> m_timers;
    int m_replyIndex = 0;
    bool m_disposed = false;
    bool m_loaded = false;
};

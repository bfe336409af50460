#pragma once

#include "models/chat.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <functional>
#include <optional>

class ChatRepository;
class Clock;
class TypingChats;

// What a conversation's header shows of its chat.
struct ChatHeader
{
    enum class Status { Typing, Saved, Group, Online, LastSeen };

    QString id;
    QString displayName;
    ChatType type = ChatType::Private;
    // The peer of a private chat.
    QString userId;
    bool muted = false;
    Status status = Status::LastSeen;
    QString statusText;

    bool operator==(const ChatHeader &) const = default;
};

// The in-memory truth about the chats of this run: which exist, their last
// messages, unread counts and flags. Nothing here is persisted. The state is
// kept in repository order; the display order is sortedChats().
class ChatsNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loaded READ loaded NOTIFY stateChanged)

public:
    // Starts loading at once; the state is empty until the repository answers.
    ChatsNotifier(ChatRepository &repo, const Clock &clock, TypingChats &typing, QObject *parent = nullptr);

    const QList<Chat> &state() const { return m_state; }
    bool loaded() const { return m_loaded; }
    const Chat *find(const QString &id) const;
    // Position of the chat in state(), or -1.
    qsizetype indexOf(const QString &id) const { return m_index.value(id, -1); }
    // While stateChanged is being emitted: the one chat that changed in place
    // (same position, same name), or empty when any chat may have changed. A
    // long list updates that one row instead of comparing all of them.
    const QString &changedChatId() const { return m_changedId; }

    // Gives the message's chat this last message, older or not; leaves the
    // unread count, the flags and the position as they are.
    void bumpLastMessage(const Message &message);
    Q_INVOKABLE void togglePin(const QString &id);
    Q_INVOKABLE void toggleMute(const QString &id);
    Q_INVOKABLE void toggleArchive(const QString &id);
    Q_INVOKABLE void markRead(const QString &id);
    Q_INVOKABLE void deleteChat(const QString &id);

    // The chat header of a conversation: the chat's name and kind, and the
    // second line by its rules (typing, saved messages, group counts, online,
    // last seen). Nothing for a chat that is not in the list.
    std::optional<ChatHeader> header(const QString &id) const;

signals:
    void stateChanged();
    // A message from someone else arrived (after the chat list shows it).
    void incomingMessage(const Message &message);

private:
    void _load();
    void _update(const QString &id, const std::function<Chat(const Chat &)> &change);
    void publish(QList<Chat> next);

    ChatRepository &m_repo;
    const Clock &m_clock;
    TypingChats &m_typing;
    QList<Chat> m_state;
    // Position of every chat in m_state, by id.
    QHash<QString, qsizetype> m_index;
    QString m_changedId;
    bool m_loaded = false;
};

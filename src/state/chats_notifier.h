#pragma once

#include "models/chat.h"

#include <QList>
#include <QObject>
#include <QVariantMap>
#include <functional>

class ChatRepository;
class Clock;
class TypingChats;

// The in-memory truth about the chats of this run: which exist, their last
// messages, unread counts and flags. Nothing here is persisted. The state is
// kept in repository order; the display order is sortedChats().
class ChatsNotifier : public QObject
{
    Q_OBJECT
    // Grows with every state change: QML bindings that call chatInfo() list it
    // as a dependency so they re-evaluate.
    Q_PROPERTY(int revision READ revision NOTIFY stateChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY stateChanged)

public:
    // Starts loading at once; the state is empty until the repository answers.
    ChatsNotifier(ChatRepository &repo, const Clock &clock, TypingChats &typing, QObject *parent = nullptr);

    const QList<Chat> &state() const { return m_state; }
    int revision() const { return m_revision; }
    bool loaded() const { return m_loaded; }
    const Chat *find(const QString &id) const;

    // Gives the message's chat this last message, older or not; leaves the
    // unread count, the flags and the position as they are.
    void bumpLastMessage(const Message &message);
    Q_INVOKABLE void togglePin(const QString &id);
    Q_INVOKABLE void toggleMute(const QString &id);
    Q_INVOKABLE void toggleArchive(const QString &id);
    Q_INVOKABLE void markRead(const QString &id);
    Q_INVOKABLE void deleteChat(const QString &id);

    // What the screens need about one chat, for menus and the chat header:
    // found, id, displayName, type, pinned, muted, archived, unreadCount,
    // userId, avatarKind ("person", "group", "saved"), avatarColorIndex,
    // avatarText, memberCount, onlineCount (members online other than the signed-in
    // user), peerOnline, typing, statusText (the chat header's second line)
    // and statusKind ("typing", "saved", "group", "online", "lastSeen").
    Q_INVOKABLE QVariantMap chatInfo(const QString &id) const;

signals:
    void stateChanged();

private:
    void _load();
    void _update(const QString &id, const std::function<Chat(const Chat &)> &change);
    void publish(QList<Chat> next);

    ChatRepository &m_repo;
    const Clock &m_clock;
    TypingChats &m_typing;
    QList<Chat> m_state;
    int m_revision = 0;
    bool m_loaded = false;
};

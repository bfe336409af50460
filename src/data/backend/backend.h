#pragma once

#include "models/chat.h"
#include "models/message.h"
#include "models/pv_user.h"

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

// Where one account's chats and messages come from and go to: the built-in
// demonstration or a chat server. Commands return at once; whatever they lead
// to arrives later as events, always on the UI thread. Nothing above a backend
// knows which one runs.
class Backend : public QObject
{
    Q_OBJECT

public:
    enum class Connection { Offline, Connecting, Online };
    Q_ENUM(Connection)

    using QObject::QObject;

    virtual void start() = 0;
    // Drops everything pending: no event follows a stop.
    virtual void stop() = 0;
    virtual Connection connection() const = 0;
    // The account's own address on its server (name@server); empty for the
    // demonstration.
    virtual QString ownAddress() const { return {}; }

    // Answered by chatsLoaded.
    virtual void requestChats() = 0;
    // Up to `limit` messages older than `beforeId` (the newest ones when it is
    // empty), answered by historyPage.
    virtual void requestHistory(const QString &chatId, const QString &beforeId, int limit) = 0;
    // `message` carries the client's own id; messageStatus tells its fate.
    virtual void send(const Message &message) = 0;
    virtual void edit(const QString &chatId, const QString &messageId, const QString &text) = 0;
    virtual void remove(const QString &chatId, const QString &messageId) = 0;
    virtual void markRead(const QString &chatId, const QString &upToId) = 0;
    virtual void setTyping(const QString &chatId, bool typing) = 0;
    virtual void setPinned(const QString &chatId, bool pinned) = 0;
    virtual void setMuted(const QString &chatId, bool muted) = 0;
    virtual void setArchived(const QString &chatId, bool archived) = 0;
    virtual void deleteChat(const QString &chatId) = 0;
    // Someone the user wants to talk to, by address: kept among the account's
    // contacts, with the user asking to see their presence. Answered by
    // contactChanged.
    virtual void addContact(const QString &address) = 0;

signals:
    void connectionChanged(Backend::Connection state);
    void chatsLoaded(const QList<Chat> &chats);
    void chatChanged(const Chat &chat);
    void chatRemoved(const QString &chatId);
    void contactChanged(const PvUser &user);
    // Oldest first; `moreBefore` says whether older messages remain.
    void historyPage(const QString &chatId, const QString &beforeId, const QList<Message> &messages, bool moreBefore);
    // From someone else, or the user's own message sent from another device.
    void messageReceived(const Message &message);
    void messageStatus(const QString &chatId, const QString &clientId, const QString &finalId, MessageStatus status);
    void messageEdited(const QString &chatId, const QString &messageId, const QString &text);
    void messageDeleted(const QString &chatId, const QString &messageId);
    void typingChanged(const QString &chatId, bool typing);
};

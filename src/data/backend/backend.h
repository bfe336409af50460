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
    // Refused: the server turned the account away (see refusal()) and
    // nothing is tried again until the user signs in anew.
    enum class Connection { Offline, Connecting, Online, Refused };
    Q_ENUM(Connection)
    enum class Refusal {
        None,
        Password,    // the server does not take the account's password
        Certificate, // the server's certificate is not the one trusted
    };
    Q_ENUM(Refusal)

    using QObject::QObject;

    virtual void start() = 0;
    // Drops everything pending: no event follows a stop.
    virtual void stop() = 0;
    virtual Connection connection() const = 0;
    // Why the connection is Refused; None otherwise.
    virtual Refusal refusal() const { return Refusal::None; }
    // The account's own address on its server (name@server); empty for the
    // demonstration.
    virtual QString ownAddress() const { return {}; }

    // Answered by chatsLoaded.
    virtual void requestChats() = 0;
    // Up to `limit` messages older than `beforeId` (the newest ones when it is
    // empty), answered by historyPage.
    virtual void requestHistory(const QString &chatId, const QString &beforeId, int limit) = 0;
    // The same, before a message the caller holds: a backend that does not
    // know the message itself (one from an earlier run) finds its place by
    // the server's id or the time it carries. Answered by historyPage with
    // `oldest.id` as the beforeId.
    virtual void requestHistoryBefore(const Message &oldest, int limit)
    {
        requestHistory(oldest.chatId, oldest.id, limit);
    }
    // Where the store's history from the server ends: the server's id of the
    // newest message it holds (empty: none). From then on, every connection
    // first fetches what came after it (or after anything newer learnt since)
    // and reports it by messagesCaughtUp. A backend whose history has no
    // server does nothing with it.
    virtual void catchUpFrom(const QString &serverId) { Q_UNUSED(serverId) }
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
    // The user's answer to a pending contact request (see contactRequested):
    // accepted, the person may see the user's presence, joins the contacts
    // and is asked for theirs; declined, they are told no. Either way the
    // request ends. A backend without strangers has nothing to answer.
    virtual void answerContactRequest(const QString &address, bool accept)
    {
        Q_UNUSED(address)
        Q_UNUSED(accept)
    }

signals:
    void connectionChanged(Backend::Connection state);
    void chatsLoaded(const QList<Chat> &chats);
    void chatChanged(const Chat &chat);
    void chatRemoved(const QString &chatId);
    void contactChanged(const PvUser &user);
    // Someone the user never asked for wants to see the user's presence: a
    // request pending until answered. Told once per person while pending.
    void contactRequested(const PvUser &person);
    // The request of this address is no longer pending: withdrawn, answered
    // on another device, or pushed out by newer ones.
    void contactRequestEnded(const QString &address);
    // Oldest first; `moreBefore` says whether older messages remain.
    void historyPage(const QString &chatId, const QString &beforeId, const QList<Message> &messages, bool moreBefore);
    // From someone else, or the user's own message sent from another device.
    void messageReceived(const Message &message);
    void messageStatus(const QString &chatId, const QString &clientId, const QString &finalId, MessageStatus status);
    void messageEdited(const QString &chatId, const QString &messageId, const QString &text);
    void messageDeleted(const QString &chatId, const QString &messageId);
    void typingChanged(const QString &chatId, bool typing);
    // What came while this device was away, oldest first, as the server's
    // archive keeps it: some of it may be stored already (the store tells).
    void messagesCaughtUp(const QList<Message> &messages);
    // The connection's catch-up is over, or given up on: everything it
    // brought (messagesCaughtUp, chatRead) came before this.
    void caughtUp();
    // The user read the chat up to this message on another device.
    void chatRead(const QString &chatId, const QString &upToId);
    // A correction or a retraction of a message this backend cannot vouch
    // for (one from an earlier run): to be applied only where the stored
    // message was written by `authorId` ("me", or the sender's id).
    void messageEditedBy(const QString &chatId, const QString &messageId, const QString &text, const QString &authorId);
    void messageDeletedBy(const QString &chatId, const QString &messageId, const QString &authorId);
    // The name the user gave themselves on the server, as fetched after
    // connecting (the address's local part when they gave none).
    void ownNameChanged(const QString &name);
};

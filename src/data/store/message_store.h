#pragma once

#include "models/chat.h"
#include "models/message.h"
#include "models/pv_user.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// A run of one chat's messages, oldest first.
struct MessagePage
{
    QString chatId;
    QList<Message> messages;
    // Whether the store holds older messages of the chat than the first one here.
    bool moreBefore = false;
};

// A message deleted on this device, by every id a server may bring it back
// under: the one the store keys it by (the sender's) and the server's.
struct ForgottenMessage
{
    QString chatId;
    QString id;
    std::optional<QString> serverId = std::nullopt;

    bool operator==(const ForgottenMessage &) const = default;
};

// What one write changed, as the store's events announce it.
struct StoreChanges
{
    QList<PvUser> contactsAdded, contactsUpdated;
    QStringList contactsRemoved;
    QList<Chat> chatsAdded, chatsUpdated;
    QStringList chatsRemoved;
    QList<Message> messagesAdded, messagesUpdated;
    QList<QPair<QString, QString>> messagesRemoved; // chat id, message id

    bool isEmpty() const;
};

// Where an account's chats, messages and contacts land before anything shows
// them, and where they are found again at the next start.
//
// Every query and command answers later, on the thread that owns the store,
// never before the call returns: a caller that waits does so through its
// callback. Commands are applied in the order they were made, and a query
// sees every command made before it. A command's callback says whether the
// change was stored; only a stored change is announced by the events, which
// come before the callback.
//
// Chats keep the order they were first put in. A chat's last message is its
// newest stored message (by time, then by arrival), so it follows every add,
// edit and removal by itself. Messages are keyed by chat and id; putting a
// message that is already there replaces it.
class MessageStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Problem problem READ problem NOTIFY problemChanged)
    Q_PROPERTY(QString problemText READ problemText NOTIFY problemChanged)

public:
    // Why the store is not keeping things as it should; the first one found stays.
    enum class Problem {
        None,
        Damaged,     // not a database, cut short or unreadable: set aside, a new one in its place
        NewerSchema, // written by a newer version: set aside, a new one in its place
        ReadOnly,    // the file could not be written: set aside, a writable copy in its place
        Unwritable,  // its folder could not be written: kept in memory for this run
        Locked,      // held by another program: kept in memory for this run
        DiskFull,    // a write did not fit: that change was not stored
        WriteFailed, // a write failed otherwise: that change was not stored
    };
    Q_ENUM(Problem)

    using Done = std::function<void(bool stored)>;
    // Whether it was stored, and which of the messages were new to it.
    using Added = std::function<void(bool stored, QList<Message> added)>;

    explicit MessageStore(QObject *parent = nullptr) : QObject(parent) {}

    Problem problem() const { return m_problem; }
    // The one sentence the user is told, empty while all is well.
    QString problemText() const { return textOf(m_problem); }
    static QString textOf(Problem problem);

    virtual void loadChats(std::function<void(QList<Chat>)> done) = 0;
    // The first `limit` chats as the list shows them (archived ones left out,
    // pinned first, then the newest last message first, then the order they
    // were put in): a long list shows its first screenful before the rest is read.
    virtual void loadFirstChats(int limit, std::function<void(QList<Chat>)> done) = 0;
    virtual void loadContacts(std::function<void(QList<PvUser>)> done) = 0;
    // The newest `limit` messages of a chat.
    virtual void loadNewest(const QString &chatId, int limit, std::function<void(MessagePage)> done) = 0;
    // The `limit` messages just older than `beforeId`; an empty page when that
    // message is not stored.
    virtual void loadBefore(const QString &chatId, const QString &beforeId, int limit,
                            std::function<void(MessagePage)> done) = 0;
    virtual void loadMessage(const QString &chatId, const QString &id,
                             std::function<void(std::optional<Message>)> done) = 0;
    // The chats removed from this device, each with the time of the newest
    // message it held then: a server that still has those messages must not
    // bring them back.
    virtual void loadForgotten(std::function<void(QHash<QString, QDateTime>)> done) = 0;
    // The messages deleted on this device (forgetMessage), oldest deletion first.
    virtual void loadForgottenMessages(std::function<void(QList<ForgottenMessage>)> done) = 0;
    // The user's own messages still Sending, oldest first: what an earlier
    // run handed to the network without hearing that the server had them.
    virtual void loadSending(std::function<void(QList<Message>)> done) = 0;
    // The server's id of the newest message (by time) that has one, empty
    // when none has: where the account's history from the server ends here.
    virtual void loadNewestServerId(std::function<void(QString)> done) = 0;

    // Whether a command's change is in the store by the time its call returns
    // (its answer still comes later), as in memory. A store on disk writes on
    // its own thread, and only its answer says whether the change is kept.
    virtual bool appliesAtOnce() const { return false; }

    // Adds or replaces the chats (with their people and last messages). A
    // chat already stored keeps its place and what this device keeps of it
    // (pin, mute, archive, unread count, draft): a re-fetched list never
    // undoes them; only updateChat changes them.
    virtual void putChats(const QList<Chat> &chats, Done done = {}) = 0;
    // Pin, mute, archive, unread count and draft; a last message is put as a message.
    virtual void updateChat(const QString &chatId, const ChatChanges &changes, Done done = {}) = 0;
    // The chat and every message of it; the chat is remembered as forgotten
    // up to its newest message.
    virtual void removeChat(const QString &chatId, Done done = {}) = 0;

    // All in one write: every message is stored or none.
    virtual void putMessages(const QList<Message> &messages, Done done = {}) = 0;
    void putMessage(const Message &message, Done done = {}) { putMessages({message}, std::move(done)); }
    // Stores, all in one write, those of `messages` it does not hold yet (by
    // chat and id); one it holds keeps what it has, and only gains the
    // server's id where it had none. `done` gets the new ones in the order
    // given: a message that comes twice is taken once.
    virtual void addNewMessages(const QList<Message> &messages, Added done) = 0;
    // Stored as not done when the message is not there.
    virtual void updateMessage(const QString &chatId, const QString &id, const MessageChanges &changes,
                               Done done = {}) = 0;
    virtual void removeMessage(const QString &chatId, const QString &id, Done done = {}) = 0;
    // Removes the message as removeMessage does, and remembers it by its ids
    // (the server's too, given here or as stored): a server that still keeps
    // it must not bring it back. Remembered even when it is not stored; done
    // says whether the mark was kept. Gone only with the whole store.
    virtual void forgetMessage(const Message &message, Done done = {}) = 0;

    virtual void putContacts(const QList<PvUser> &contacts, Done done = {}) = 0;
    virtual void removeContact(const QString &id, Done done = {}) = 0;

signals:
    void problemChanged();

    void contactAdded(const PvUser &contact);
    void contactUpdated(const PvUser &contact);
    void contactRemoved(const QString &id);
    void chatAdded(const Chat &chat);
    void chatUpdated(const Chat &chat);
    void chatRemoved(const QString &id);
    void messageAdded(const Message &message);
    void messageUpdated(const Message &message);
    void messageRemoved(const QString &chatId, const QString &id);

protected:
    // Emits the events of one write, people first and removals last, so a
    // listener never meets a message of a chat it was not told about.
    void announce(const StoreChanges &changes);
    void report(Problem problem);

private:
    Problem m_problem = Problem::None;
};

#pragma once

#include "models/message.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <functional>
#include <optional>

class Backend;
class ChatsNotifier;
class Clock;
class MessageStore;
struct MessagePage;
class ForgottenChats;

// The messages of one chat and everything done to them. The newest page
// comes from the account's store and from the backend, whichever answers
// first, and older pages from the store until it has no more, then from the
// backend. The user's commands are written to the store and go to the
// backend; what the backend reports (history pages, statuses, messages from
// outside) is applied here. The holder outlives the chat screen, so the chat
// list keeps following its messages after it closed.
class MessagesNotifier : public QObject
{
    Q_OBJECT

public:
    // Messages asked for at a time, unless told otherwise: the first page is the newest one.
    static constexpr int pageSize = 50;

    struct Deps
    {
        Backend &backend;
        MessageStore &store;
        ChatsNotifier &chats;
        const Clock &clock;
        // A new id for a message the user sends, unique within the account.
        std::function<QString()> newId;
        // Messages asked for at a time.
        int pageSize = MessagesNotifier::pageSize;
        // A sent message goes to the backend only once the store says it
        // kept it (a store on disk); otherwise at once, beside the write.
        bool sendOnceStored = false;
        // The account's record of what was deleted on this device, told of
        // each message deleted here so that the server cannot bring it back.
        ForgottenChats *forgotten = nullptr;
    };

    // The state is empty until start() asks for the newest page.
    MessagesNotifier(const QString &chatId, Deps deps, QObject *parent = nullptr);
    ~MessagesNotifier() override;

    // Asks the store and the backend for the newest page at once. Called once
    // whoever routes the backend's answers can find this holder: a backend
    // may answer within the request.
    void start();

    const QString &chatId() const { return m_chatId; }
    // Oldest first; equal times keep their order of arrival.
    const QList<Message> &state() const { return m_state; }
    // The held message with this id, or null.
    const Message *message(const QString &id) const;

    // While stateChanged is being emitted: what the change was, when it was
    // one message (appended at the end, changed or removed at `index`) or an
    // older page (`index` messages put before the rest), so a long
    // conversation follows it without comparing every message.
    struct Change
    {
        enum class Kind { Any, Appended, Replaced, Removed, Prepended };
        Kind kind = Kind::Any;
        qsizetype index = -1;
        // The id of a removed message.
        QString id;
    };
    const Change &lastChange() const { return m_change; }
    bool loaded() const { return m_loaded; }
    bool disposed() const { return m_disposed; }
    // Older messages exist that are not here yet.
    bool canFetchOlder() const { return m_loaded && (m_storeOlder || m_backendOlder) && !m_fetching && !m_disposed; }

    // `done` gets the new message as it was put in the conversation. A
    // message the store could not keep ends Failed, whatever the backend says.
    void send(const QString &text, const std::optional<QString> &replyToId = std::nullopt,
              std::function<void(const Message &)> done = {});
    // A failed message goes out again under its own id.
    void resend(const QString &id);
    void edit(const QString &id, const QString &text, std::function<void()> done = {});
    // Deletes for everyone: the backend takes it back from the other side too.
    void deleteMessage(const QString &id, std::function<void()> done = {});
    // Deletes from this device only; the other side keeps it.
    void deleteHere(const QString &id);
    // Asks for the page before the oldest message held: the store first.
    void fetchOlder();
    // Stops following the backend; whatever it reports later does nothing.
    void dispose();

    // What the backend reported for this chat.
    void applyPage(const QString &beforeId, const QList<Message> &page, bool moreBefore);
    void receive(const Message &message);
    void applyStatus(const QString &clientId, const QString &finalId, MessageStatus status);
    void applyEdit(const QString &id, const QString &text);
    void applyDelete(const QString &id);

signals:
    void stateChanged();
    // A send completed; the chat screen animates this message in.
    void messageSent(const QString &id);

private:
    void _applyStoredNewest(MessagePage page);
    void _applyStoredOlder(const QString &beforeId, const MessagePage &page);
    // Asks the backend for the page before the oldest message held.
    void _askBackendBefore();
    // Puts messages before the oldest one held.
    void _prepend(const QList<Message> &page);
    // A newest page that came after another one: new messages take their
    // places by time; one already held is replaced when `fresher`.
    void _merge(const QList<Message> &page, bool fresher);
    // Stores a message sent by the user and hands it to the backend; if the
    // store cannot keep it, it ends Failed (and, sent once stored, never goes).
    void _storeAndSend(const Message &m);
    void _fail(const QString &id);
    // Remembers a deleted message here and in the store, and takes it from the store.
    void _forget(const QString &id);
    qsizetype _find(const QString &id) const;
    // Inserts after every message not newer than it.
    qsizetype _insertByTime(const Message &m);
    void _index();
    void _replace(qsizetype at, const Message &next);
    void _removeAt(qsizetype at, const QString &id);
    // The chat list gets the newest message as it stands now.
    void _bumpNewest(const QString &changedId);
    void publish(QList<Message> next);
    void announce(Change change);

    QString m_chatId;
    Deps m_deps;
    QList<Message> m_state;
    // The time of every message held, by id: finds a message in a long
    // conversation by a binary search instead of a walk.
    QHash<QString, qint64> m_msById;
    Change m_change;
    bool m_disposed = false;
    bool m_loaded = false;
    // Older messages than the oldest held: in the store, and at the backend.
    bool m_storeOlder = false;
    bool m_backendOlder = false;
    bool m_fetching = false;
};

#pragma once

#include "data/backend/backend.h"
#include "data/store/message_store.h"
#include "state/forgotten_chats.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <memory>

class Clock;
class Scheduler;
class ChatsNotifier;
class ContactRequests;
class Contacts;
class MessagesNotifier;
class TypingChats;

// Everything of one signed-in account: its backend, its store, the chat list,
// the conversations, the contacts, who is typing and the connection state.
// Whatever the backend reports is written to the store here, and only here;
// the holders read what the store kept when they start, so an account shows
// its history at once and without a network. It is
// made when the account is first needed and dropped at sign-out, so the next
// account starts with nothing of this one. The chat list and conversations are
// made on first use, and so start loading only when a screen asks for them.
//
// Nothing is lost on the way: a message the user sends goes to the backend
// once the store holds it; at start, what the store still holds as Sending
// (an earlier run ended before hearing back) goes out again under its own id;
// and the backend is told where the stored history ends, so that what came
// meanwhile is caught up and added where the store lacks it.
class AccountSession : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Backend::Connection connection READ connection NOTIFY connectionChanged)
    Q_PROPERTY(QString address READ address CONSTANT)
    Q_PROPERTY(bool onServer READ onServer CONSTANT)

public:
    // Takes the backend and the store and starts the backend; `keep` holds
    // whatever else the backend needs alive (the demonstration's seed and
    // repository).
    AccountSession(std::unique_ptr<Backend> backend, std::unique_ptr<MessageStore> store, std::shared_ptr<void> keep,
                   const Clock &clock, QObject *parent = nullptr);
    ~AccountSession() override;

    Backend &backend() const { return *m_backend; }
    MessageStore &store() const { return *m_store; }
    Backend::Connection connection() const { return m_backend->connection(); }
    // The account's own address on its server; empty in the demonstration.
    QString address() const { return m_backend->ownAddress(); }
    bool onServer() const { return !address().isEmpty(); }
    Contacts *contacts() const { return m_contacts; }
    // Who asked to become a contact and waits for the user's answer.
    ContactRequests *requests() const { return m_requests; }
    // The chats deleted on this device, which the server does not bring back.
    const ForgottenChats &forgotten() const { return m_forgotten; }
    TypingChats *typing() const { return m_typing; }
    ChatsNotifier *chats();
    // One holder per chat id, created on first use and kept with the account.
    MessagesNotifier *messages(const QString &chatId);
    // The held conversation of a chat, or null: never creates one.
    MessagesNotifier *findMessages(const QString &chatId) const { return m_messages.value(chatId); }

    // A new id for a message the user sends: the moment and a counter, so
    // two sends within one microsecond stay apart.
    QString newClientId();

    // Starts a chat with whoever has this address: they join the account's
    // contacts (the backend asks to see their presence) and the chat is in
    // the list's state at once, empty until a message. Returns its id (the
    // saved messages for the account's own address), or empty for text that
    // is no address.
    QString addContact(const QString &address);
    // The account's own chat: the saved messages, on a server the account's
    // own address. Empty in the demonstration, whose seed has one.
    QString savedChatId() const { return address(); }

    // The user's answer to a pending request: it leaves the list at once.
    // Accepted, the person joins the contacts as the server confirms it (and
    // their chat once it has messages).
    void answerContactRequest(const QString &address, bool accept);

signals:
    void connectionChanged();

private:
    // The person with this id as known now, or a stand-in: on a server one
    // named by the address.
    PvUser personOf(const QString &id) const;
    Chat savedChat() const;
    void onReceived(const Message &message);
    // A message from outside that the store has taken: the conversation and
    // the chat list follow. With `caughtUp` it is one of a catch-up's: the
    // chat's stored row is left for the caller to write once for all of
    // them, and it notes here which chats it touched (and whether each was
    // new to the list).
    void show(const Message &message, QHash<QString, bool> *caughtUp = nullptr);
    // The chat's row as the list has it now: its unread count, or all of it
    // when the chat is new.
    void saveChat(const QString &chatId, bool known);
    void onCaughtUp(const QList<Message> &messages);
    void onChatRead(const QString &chatId, const QString &upToId);
    void applyEdit(const QString &chatId, const QString &id, const QString &text);
    void applyDelete(const QString &chatId, const QString &id);
    // Runs `apply` once the store shows the message was written by `authorId`.
    void ifWrittenBy(const QString &chatId, const QString &id, const QString &authorId, std::function<void()> apply);
    void onStatus(const QString &chatId, const QString &clientId, const QString &finalId, MessageStatus status);

    const Clock &m_clock;
    std::shared_ptr<void> m_keep;
    std::unique_ptr<MessageStore> m_store;
    std::unique_ptr<Backend> m_backend;
    Contacts *m_contacts = nullptr;
    ContactRequests *m_requests = nullptr;
    ForgottenChats m_forgotten;
    TypingChats *m_typing = nullptr;
    ChatsNotifier *m_chats = nullptr;
    QHash<QString, MessagesNotifier *> m_messages;
    qint64 m_counter = 0;
};

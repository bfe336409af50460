#pragma once

#include "data/backend/backend.h"

#include <QHash>
#include <QObject>
#include <memory>

class Clock;
class Scheduler;
class ChatsNotifier;
class Contacts;
class MessagesNotifier;
class TypingChats;

// Everything of one signed-in account: its backend, the chat list, the
// conversations, the contacts, who is typing and the connection state. It is
// made when the account is first needed and dropped at sign-out, so the next
// account starts with nothing of this one. The chat list and conversations are
// made on first use, and so start loading only when a screen asks for them.
class AccountSession : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Backend::Connection connection READ connection NOTIFY connectionChanged)

public:
    // Takes the backend and starts it; `keep` holds whatever else the backend
    // needs alive (the demonstration's seed and repository).
    AccountSession(std::unique_ptr<Backend> backend, std::shared_ptr<void> keep, const Clock &clock,
                   QObject *parent = nullptr);
    ~AccountSession() override;

    Backend &backend() const { return *m_backend; }
    Backend::Connection connection() const { return m_backend->connection(); }
    Contacts *contacts() const { return m_contacts; }
    TypingChats *typing() const { return m_typing; }
    ChatsNotifier *chats();
    // One holder per chat id, created on first use and kept with the account.
    MessagesNotifier *messages(const QString &chatId);
    // The held conversation of a chat, or null: never creates one.
    MessagesNotifier *findMessages(const QString &chatId) const { return m_messages.value(chatId); }

    // A new id for a message the user sends: the moment and a counter, so
    // two sends within one microsecond stay apart.
    QString newClientId();

signals:
    void connectionChanged();

private:
    void onReceived(const Message &message);

    const Clock &m_clock;
    std::shared_ptr<void> m_keep;
    std::unique_ptr<Backend> m_backend;
    Contacts *m_contacts = nullptr;
    TypingChats *m_typing = nullptr;
    ChatsNotifier *m_chats = nullptr;
    QHash<QString, MessagesNotifier *> m_messages;
    qint64 m_counter = 0;
};

#pragma once

#include "app/account_factory.h"
#include "data/backend/null_backend.h"

#include <QDateTime>
#include <QPointer>
#include <functional>

// An account on a chat server played by the test: the backend answers the
// chat list with what it holds, records the commands the screens give it,
// and the test emits whatever the server would say.
class ScriptedBackend : public NullBackend
{
public:
    using NullBackend::NullBackend;

    QList<PvUser> people;
    QList<Chat> chats;
    // Who asks to become a contact, told after the chats.
    QList<PvUser> requests;
    // Commands received.
    QList<Message> sent;
    QStringList added;
    QStringList removed;
    QStringList accepted;
    QStringList declined;

    // The people first, then the chats: as a server's roster comes before its archive.
    void requestChats() override
    {
        for (const PvUser &u : std::as_const(people))
            emit contactChanged(u);
        emit chatsLoaded(chats);
        for (const PvUser &u : std::as_const(requests))
            emit contactRequested(u);
    }
    void send(const Message &m) override { sent << m; }
    void addContact(const QString &address) override { added << address; }
    void remove(const QString &, const QString &id) override { removed << id; }
    void answerContactRequest(const QString &address, bool accept) override
    {
        (accept ? accepted : declined) << address;
    }
};

// Makes every account on a server a ScriptedBackend over a memory store; the
// demonstration stays the app's own.
class ScriptedAccounts : public AccountFactory
{
public:
    // Fills a new account's backend before the session starts it.
    std::function<void(ScriptedBackend &)> script;
    // The backend of the account made last.
    QPointer<ScriptedBackend> last;

    AccountSession *make(const SessionState &session, Clock &clock, Scheduler &scheduler, QObject *parent) override;
};

// A person and a chat of the sample account, for tests and screenshots.
namespace SampleAccount {
// "name@example.uz", online or last seen at `lastSeen`.
PvUser person(const QString &name, const QString &shownName, bool online, std::optional<QDateTime> lastSeen = {});
// A private chat whose last message is `text` at `when`, from them or from the user.
Chat chat(const PvUser &with, const QString &text, const QDateTime &when, bool own,
          MessageStatus status = MessageStatus::Read, int unread = 0);
// A few people and their chats as of `now`; `pictureFolder` gets a picture
// for one of them when it is given.
void fill(ScriptedBackend &backend, const QDateTime &now, const QString &pictureFolder = {});
// `count` strangers who ask to become contacts, the newest last.
QList<PvUser> askers(int count);
// The prefs of a signed-in account with this address.
QVariantMap signedIn(const QString &address = QStringLiteral("men@example.uz"));
} // namespace SampleAccount

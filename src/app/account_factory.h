#pragma once

#include "app/account_files.h"

#include <QObject>

class AccountPassword;
class AccountSession;
class Clock;
class Scheduler;
struct SessionState;

// Makes the session of the signed-in account: the demonstration, or an
// account on a chat server. The app uses its own; a test hands the container
// one of its own (a scripted backend, or a server the test started).
class AccountFactory
{
public:
    virtual ~AccountFactory() = default;
    virtual AccountSession *make(const SessionState &session, Clock &clock, Scheduler &scheduler, QObject *parent) = 0;
    // Removes what the account at `address` kept on this device; called at
    // its sign-out, once its session is gone.
    virtual void erase(const QString &address) { Q_UNUSED(address) }
};

// The demonstration's session: the seed, its delays and canned replies.
AccountSession *makeDemoAccount(Clock &clock, Scheduler &scheduler, QObject *parent);

// The demonstration while no account is signed in; otherwise that account on
// its server, with the password `passwords` holds for it and its messages in
// its file under `files`.
class AppAccountFactory : public AccountFactory
{
public:
    AppAccountFactory(AccountPassword &passwords, AccountFiles files);

    AccountSession *make(const SessionState &session, Clock &clock, Scheduler &scheduler, QObject *parent) override;
    void erase(const QString &address) override;

private:
    AccountPassword &m_passwords;
    AccountFiles m_files;
};

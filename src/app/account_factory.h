#pragma once

#include <QObject>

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
};

// The demonstration while no account is signed in; otherwise that account on
// its server.
class AppAccountFactory : public AccountFactory
{
public:
    AccountSession *make(const SessionState &session, Clock &clock, Scheduler &scheduler, QObject *parent) override;
};

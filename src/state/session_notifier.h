#pragma once

#include "state/session_state.h"

#include <QObject>

class PreferencesStore;

class SessionNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SessionState state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY stateChanged)
    Q_PROPERTY(bool onboardingSeen READ onboardingSeen NOTIFY stateChanged)

public:
    explicit SessionNotifier(PreferencesStore &prefs, QObject *parent = nullptr);

    const SessionState &state() const { return m_state; }
    bool loggedIn() const { return m_state.loggedIn; }
    bool onboardingSeen() const { return m_state.onboardingSeen; }

    Q_INVOKABLE void login(const QString &firstName, const QString &lastName, const QString &phone);
    // Signs in to an account on a chat server: its address, server and
    // names from `account` (the password is not the session's to keep).
    void loginAccount(const SessionState &account);
    // The name the signed-in account has on its server (one line of single
    // spaces, already bounded): it names the user from now on, and at the
    // next start before the server is reached. Ignored for any other account.
    void nameAccount(const QString &account, const QString &name);
    // The certificate the user chose to trust for the signed-in account.
    void trustCertificate(const QString &fingerprint);
    Q_INVOKABLE void seenOnboarding();
    // Signs out only once the file says so too: a sign-out the next start
    // would not see (a full disk) is refused, and false says so.
    Q_INVOKABLE bool logout();

signals:
    void stateChanged();

private:
    void publish(SessionState next);
    void writeServer(const SessionState &s);

    PreferencesStore &m_prefs;
    SessionState m_state;
};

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
    Q_INVOKABLE void seenOnboarding();
    // Signs out only once the file says so too: a sign-out the next start
    // would not see (a full disk) is refused, and false says so.
    Q_INVOKABLE bool logout();

signals:
    void stateChanged();

private:
    void publish(SessionState next);

    PreferencesStore &m_prefs;
    SessionState m_state;
};

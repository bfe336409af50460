#pragma once

#include "models/pv_user.h"
#include "state/session_state.h"

#include <QObject>

class SessionNotifier;

// The signed-in user as a PvUser, derived from the session and recomputed on
// every session change. Before sign-in and after sign-out it is the built-in
// record, so a screen that shows the user always has one; an account on a
// server has its address and its name instead of the record's phone,
// username and bio.
class MeProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(PvUser user READ user NOTIFY stateChanged)
    Q_PROPERTY(QString firstName READ firstName NOTIFY stateChanged)
    Q_PROPERTY(QString fullName READ fullName NOTIFY stateChanged)
    Q_PROPERTY(QString initials READ initials NOTIFY stateChanged)
    // As captured at sign-in; screens show it through Fmt::phone.
    Q_PROPERTY(QString phone READ phone NOTIFY stateChanged)
    // An account's address on its server; empty in the demonstration.
    Q_PROPERTY(QString address READ address NOTIFY stateChanged)
    Q_PROPERTY(QString username READ username NOTIFY stateChanged)
    Q_PROPERTY(QString bio READ bio NOTIFY stateChanged)
    Q_PROPERTY(int colorIndex READ colorIndex NOTIFY stateChanged)

public:
    explicit MeProvider(SessionNotifier &session, QObject *parent = nullptr);

    static PvUser fromSession(const SessionState &session);

    const PvUser &user() const { return m_user; }
    QString firstName() const { return m_user.firstName; }
    QString fullName() const { return m_user.fullName(); }
    QString initials() const { return m_user.initials(); }
    QString phone() const { return m_user.phone; }
    QString address() const { return m_user.address.value_or(QString()); }
    QString username() const { return m_user.username.value_or(QString()); }
    QString bio() const { return m_user.bio.value_or(QString()); }
    int colorIndex() const { return m_user.colorIndex; }

signals:
    void stateChanged();

private:
    void recompute();

    SessionNotifier &m_session;
    PvUser m_user;
};

/*
 * Holds the session as a plain value whose defaults describe a first start: introduction not seen,
 * nobody signed in.
 */
#pragma once

#include <QObject>
#include <QString>

// What the app remembers about the signed-in person between runs.
struct SessionState
{
    Q_GADGET
    Q_PROPERTY(bool onboardingSeen MEMBER onboardingSeen CONSTANT)
    Q_PROPERTY(bool loggedIn MEMBER loggedIn CONSTANT)
    Q_PROPERTY(QString firstName MEMBER firstName CONSTANT)
    Q_PROPERTY(QString lastName MEMBER lastName CONSTANT)
    Q_PROPERTY(QString phone MEMBER phone CONSTANT)

public:
    // The session notifier fills these by position, so their order matters: {true, false, {}, {},
    // {}} means introduction seen, signed out.
    bool onboardingSeen = false;
    bool loggedIn = false;
    QString firstName;
    QString lastName;
    QString phone;
};

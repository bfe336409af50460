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
    Q_PROPERTY(QString account MEMBER account CONSTANT)

public:
    bool onboardingSeen = false;
    bool loggedIn = false;
    QString firstName;
    QString lastName;
    QString phone;
    // The signed-in account on a chat server (name@server), or empty: the
    // demonstration. Where and how to reach the server is in `server`.
    QString account = {};
    QString serverHost = {}; // empty: the server named in the address
    quint16 serverPort = 0;
    // The certificate the user chose to trust for this account, or empty.
    QString trustedFingerprint = {};

    bool onServer() const { return !account.isEmpty(); }
};

#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <optional>

// A person. Immutable by convention: the app builds new records instead of
// changing fields. QML sees it as the value type `pvUser`.
struct PvUser
{
    Q_GADGET
    QML_VALUE_TYPE(pvUser)
    Q_PROPERTY(QString id READ getId CONSTANT)
    Q_PROPERTY(QString firstName READ getFirstName CONSTANT)
    Q_PROPERTY(QString lastName READ lastNameText CONSTANT)
    Q_PROPERTY(bool hasLastName READ hasLastName CONSTANT)
    Q_PROPERTY(QString phone READ getPhone CONSTANT)
    Q_PROPERTY(QString username READ usernameText CONSTANT)
    Q_PROPERTY(QString bio READ bioText CONSTANT)
    Q_PROPERTY(int colorIndex READ getColorIndex CONSTANT)
    Q_PROPERTY(bool isOnline READ getIsOnline CONSTANT)
    Q_PROPERTY(QDateTime lastSeen READ lastSeenTime CONSTANT)
    Q_PROPERTY(bool isMe READ getIsMe CONSTANT)
    Q_PROPERTY(QString address READ addressText CONSTANT)
    Q_PROPERTY(QUrl avatarUrl READ avatarUrl CONSTANT)
    Q_PROPERTY(QString initials READ initials CONSTANT)
    Q_PROPERTY(QString fullName READ fullName CONSTANT)

public:
    QString id;
    QString firstName;
    std::optional<QString> lastName;
    QString phone;
    std::optional<QString> username;
    std::optional<QString> bio;
    int colorIndex = 0;
    bool isOnline = false;
    std::optional<QDateTime> lastSeen;
    bool isMe = false;
    // Where the person is reached on a chat server (name@server); none in the
    // demonstration, whose people have phone numbers instead.
    std::optional<QString> address;
    // The picture the person published, as a local image file already made
    // safe and round; none: the gradient with the initials.
    std::optional<QString> avatar;

    // First letter of the first name and of the last name, upper-cased.
    QString initials() const;
    // First and last name joined by one space; the first name alone when there is no last name.
    QString fullName() const;
    // The picture's file as a URL an image can load; empty without a picture.
    QUrl avatarUrl() const { return avatar ? QUrl::fromLocalFile(*avatar) : QUrl(); }

    bool operator==(const PvUser &) const = default;

private:
    QString getId() const { return id; }
    QString getFirstName() const { return firstName; }
    QString lastNameText() const { return lastName.value_or(QString()); }
    bool hasLastName() const { return lastName.has_value(); }
    QString getPhone() const { return phone; }
    QString usernameText() const { return username.value_or(QString()); }
    QString bioText() const { return bio.value_or(QString()); }
    int getColorIndex() const { return colorIndex; }
    bool getIsOnline() const { return isOnline; }
    QDateTime lastSeenTime() const { return lastSeen.value_or(QDateTime()); }
    bool getIsMe() const { return isMe; }
    QString addressText() const { return address.value_or(QString()); }
};

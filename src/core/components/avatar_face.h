#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <optional>

struct Chat;
struct PvUser;

namespace AvatarKinds {
Q_NAMESPACE
QML_NAMED_ELEMENT(AvatarKind)

// A person's initials, a group's letter or the saved-messages bookmark.
enum class AvatarKind { Person, Group, Saved };
Q_ENUM_NS(AvatarKind)
} // namespace AvatarKinds

using AvatarKind = AvatarKinds::AvatarKind;

// What an avatar circle shows, derived from a chat or a person: its kind, the
// gradient palette entry, the text in the middle, the picture a person
// published (which covers the gradient once it loads) and whether the online
// dot may appear.
struct AvatarFace
{
    AvatarKind kind = AvatarKind::Person;
    // Already reduced into 0..7 (a negative index counts from the end).
    int colorIndex = 0;
    // Initials, a group's first letter, "👥", "?" or empty (saved messages show a bookmark).
    QString text;
    // A person who is online; the caller still decides whether the dot is shown.
    bool online = false;
    // A person's own round picture; empty: none.
    QUrl image;

    static AvatarFace forChat(const Chat &chat);
    static AvatarFace forUser(const std::optional<PvUser> &user);

    bool operator==(const AvatarFace &) const = default;
};

#pragma once

#include <QString>
#include <optional>

struct Chat;
struct PvUser;

// What an avatar circle shows, derived from a chat or a person: its kind, the
// gradient palette entry, the text in the middle and whether the online dot
// may appear.
struct AvatarFace
{
    enum Kind { Person, Group, Saved };

    Kind kind = Person;
    // Already reduced into 0..7 (a negative index counts from the end).
    int colorIndex = 0;
    // Initials, a group's first letter, "👥", "?" or empty (saved messages show a bookmark).
    QString text;
    // A person who is online; the caller still decides whether the dot is shown.
    bool online = false;

    static AvatarFace forChat(const Chat &chat);
    static AvatarFace forUser(const std::optional<PvUser> &user);

    static QString kindName(Kind kind);
};

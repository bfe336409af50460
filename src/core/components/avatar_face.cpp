/*
 * Reduces a person or a chat to the few values an avatar circle shows. A chat starts from the face
 * of its user, and its type then overrides what does not apply, so a group keeps only the palette
 * colour of that face.
 */
#include "core/components/avatar_face.h"

#include "models/chat.h"

#include <QRegularExpression>

namespace {
int paletteIndex(int colorIndex)
{
    // In C++ the remainder of a negative int is not positive, hence the added 8 and second
    // reduction: -1 gives 7, -8 gives 0.
    return ((colorIndex % 8) + 8) % 8;
}

QString firstCharacterUpper(const QString &s)
{
    // A character beyond the 16-bit range takes two QChars; cutting after the first would leave
    // half a surrogate pair.
    const int n = s.size() > 1 && s.at(0).isHighSurrogate() ? 2 : 1;
    return s.left(n).toUpper();
}

QString groupLetter(const std::optional<QString> &title)
{
    const QString t = title.value_or(QStringLiteral("G"));
    static const QRegularExpression notLetterOrSpace(QStringLiteral("[^\\p{L} ]"),
                                                     QRegularExpression::UseUnicodePropertiesOption);
    QString lettersOnly = t;
    lettersOnly.remove(notLetterOrSpace);
    if (lettersOnly.trimmed().isEmpty())
        return QStringLiteral("👥");
    // The letter test decides only whether a letter exists; the shown
    // character is the title's own first one (a leading digit included).
    return firstCharacterUpper(t.trimmed());
}
} // namespace

AvatarFace AvatarFace::forUser(const std::optional<PvUser> &user)
{
    AvatarFace face;
    if (!user) {
        face.text = QStringLiteral("?");
        return face;
    }
    face.colorIndex = paletteIndex(user->colorIndex);
    face.text = user->initials();
    face.online = user->isOnline;
    face.image = user->avatarUrl();
    return face;
}

AvatarFace AvatarFace::forChat(const Chat &chat)
{
    // With no user this is the "?" face with colour 0, which a private chat returns as it is.
    AvatarFace face = forUser(chat.user);
    switch (chat.type) {
    case ChatType::Saved:
        face.kind = AvatarKind::Saved;
        face.text.clear();
        face.online = false;
        face.image.clear();
        break;
    case ChatType::Group:
        face.kind = AvatarKind::Group;
        face.text = groupLetter(chat.title);
        face.online = false;
        face.image.clear();
        break;
    case ChatType::Private:
        break;
    }
    return face;
}

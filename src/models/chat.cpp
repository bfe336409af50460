#include "models/chat.h"

QString Chat::displayName() const
{
    switch (type) {
    case ChatType::Saved:
        return QStringLiteral("Saqlangan xabarlar");
    case ChatType::Group:
        // Only a missing title falls back; an empty one stays empty.
        return title.value_or(QStringLiteral("Guruh"));
    case ChatType::Private:
        break;
    }
    return user.fullName();
}

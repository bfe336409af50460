#include "models/chat.h"

#include <QCoreApplication>

QString Chat::displayName() const
{
    switch (type) {
    case ChatType::Saved:
        return QCoreApplication::translate("Chat", "Saqlangan xabarlar");
    case ChatType::Group:
        // Only a missing title falls back; an empty one stays empty.
        return title ? *title : QCoreApplication::translate("Chat", "Guruh");
    case ChatType::Private:
        break;
    }
    return user.fullName();
}

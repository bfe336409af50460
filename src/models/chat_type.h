#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace ChatTypes {
Q_NAMESPACE
QML_NAMED_ELEMENT(ChatType)

// Only compared for equality; the positions carry no meaning.
enum class ChatType { Private, Group, Saved };
Q_ENUM_NS(ChatType)
} // namespace ChatTypes

using ChatType = ChatTypes::ChatType;

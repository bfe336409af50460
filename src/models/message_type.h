#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace MessageTypes {
Q_NAMESPACE
QML_NAMED_ELEMENT(MessageType)

// The bubble chooses its content layout by this value.
enum class MessageType { Text = 0, Photo = 1, Voice = 2, File = 3 };
Q_ENUM_NS(MessageType)
} // namespace MessageTypes

using MessageType = MessageTypes::MessageType;

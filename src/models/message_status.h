#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace MessageStatuses {
Q_NAMESPACE
QML_NAMED_ELEMENT(MessageStatus)

// Positions grow with delivery progress; the status icon picks its glyph by them.
enum class MessageStatus { Sending = 0, Sent = 1, Read = 2 };
Q_ENUM_NS(MessageStatus)
} // namespace MessageStatuses

using MessageStatus = MessageStatuses::MessageStatus;

#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace MessageStatuses {
Q_NAMESPACE
QML_NAMED_ELEMENT(MessageStatus)

// Positions grow with delivery progress (a report never moves a message
// back); Failed stands apart, after them, until the message is sent again.
enum class MessageStatus { Sending = 0, Sent = 1, Delivered = 2, Read = 3, Failed = 4 };
Q_ENUM_NS(MessageStatus)
} // namespace MessageStatuses

using MessageStatus = MessageStatuses::MessageStatus;

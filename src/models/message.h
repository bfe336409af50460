#pragma once

#include "models/message_status.h"
#include "models/message_type.h"

#include <QDateTime>
#include <QString>
#include <optional>

// The fields a message may change after it was sent; a field left empty keeps its value.
struct MessageChanges
{
    std::optional<QString> text = std::nullopt;
    std::optional<MessageStatus> status = std::nullopt;
    std::optional<bool> edited = std::nullopt;
    std::optional<QString> serverId = std::nullopt;
};

// One message of a chat. Immutable by convention: changes go through copyWith.
struct Message
{
    QString id;
    QString chatId;
    QString senderId;
    QString text;
    QDateTime time;
    MessageStatus status = MessageStatus::Sending;
    MessageType type = MessageType::Text;
    std::optional<QString> replyToId = std::nullopt;
    bool edited = false;
    std::optional<QString> forwardedFrom = std::nullopt;
    // The server's own id once the server has the message; `id` stays the client's.
    std::optional<QString> serverId = std::nullopt;

    bool isOwn() const { return senderId == QLatin1String("me"); }

    bool operator==(const Message &) const = default;

    // Id, chat, sender, time, type, reply target and forward source never change.
    Message copyWith(const MessageChanges &changes = {}) const
    {
        Message m = *this;
        if (changes.text)
            m.text = *changes.text;
        if (changes.status)
            m.status = *changes.status;
        if (changes.edited)
            m.edited = *changes.edited;
        if (changes.serverId)
            m.serverId = *changes.serverId;
        return m;
    }
};

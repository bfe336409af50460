#pragma once

#include "models/message.h"

#include <QString>

// How a message is named in one line (chat list preview, reply quote): the
// kind for media, the text itself for a text message.
inline QString messageTypeWord(const Message &m)
{
    switch (m.type) {
    case MessageType::Photo:
        return QStringLiteral("Rasm");
    case MessageType::Voice:
        return QStringLiteral("Ovozli xabar");
    case MessageType::File:
        return QStringLiteral("Fayl");
    case MessageType::Text:
        break;
    }
    return m.text;
}

// The icon shown before a media preview: "photo", "voice", "file" or "" for text.
inline QString messageTypeIcon(const Message &m)
{
    switch (m.type) {
    case MessageType::Photo:
        return QStringLiteral("photo");
    case MessageType::Voice:
        return QStringLiteral("voice");
    case MessageType::File:
        return QStringLiteral("file");
    case MessageType::Text:
        break;
    }
    return {};
}

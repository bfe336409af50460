#pragma once

#include "models/message.h"

#include <QCoreApplication>
#include <QString>

// At most this many characters of a text stand for it in one line: the line
// shows fewer, and a screen reader need not speak a whole message in a list.
constexpr int excerptLength = 120;

// The start of `text`, ended with "…" when cut (never inside a surrogate pair).
inline QString excerpt(const QString &text, int length = excerptLength)
{
    if (text.size() <= length)
        return text;
    qsizetype cut = length;
    if (text.at(cut).isLowSurrogate() && text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

// How a message is named in one line (chat list preview, reply quote): the
// kind for media, the start of the text for a text message.
inline QString messageTypeWord(const Message &m)
{
    switch (m.type) {
    case MessageType::Photo:
        return QCoreApplication::translate("MessageWords", "Rasm");
    case MessageType::Voice:
        return QCoreApplication::translate("MessageWords", "Ovozli xabar");
    case MessageType::File:
        return QCoreApplication::translate("MessageWords", "Fayl");
    case MessageType::Text:
        break;
    }
    return excerpt(m.text);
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

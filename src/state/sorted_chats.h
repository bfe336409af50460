#pragma once

#include "models/chat.h"

#include <QList>
#include <functional>

// Whether the chat list shows the chat at all: not archived, and with a
// message (a chat started on a server and left empty waits for its first),
// unless it is the saved messages, which are always there.
bool inChatList(const Chat &chat);

// The chat list's display order: chats not in the list left out; pinned chats first;
// then the newest last message first; equal times keep their order in `chats`.
// Nothing else (unread count, mute, type) takes part.
QList<Chat> sortedChats(const QList<Chat> &chats);

// A chat's place in that order: `index` is its position in `chats`, so no
// two chats have the same key and a sorted list of keys is the display order.
struct ChatOrderKey
{
    bool pinned = false;
    qint64 msecs = 0;
    qsizetype index = 0;

    // True when a chat with this key is shown above one with `other`.
    bool operator<(const ChatOrderKey &other) const
    {
        if (pinned != other.pinned)
            return pinned;
        if (msecs != other.msecs)
            return msecs > other.msecs;
        return index < other.index;
    }
    bool operator==(const ChatOrderKey &) const = default;
};
// The same order, with the instant of each chat's last message (ms since the
// epoch) supplied by the caller, who may have it cached.
QList<Chat> sortedChatsBy(const QList<Chat> &chats, const std::function<qint64(const Chat &)> &instantOf);

// The display order filtered by a search text: chats whose lower-cased
// display name contains the lower-cased query. The query is not trimmed; an
// empty query keeps every chat.
QList<Chat> filterChats(const QList<Chat> &sorted, const QString &query);
// The same filter, with the lower-cased display name supplied by the caller.
QList<Chat> filterChatsBy(const QList<Chat> &sorted, const QString &query,
                          const std::function<QString(const Chat &)> &lowerNameOf);

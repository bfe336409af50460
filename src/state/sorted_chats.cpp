/*
 * Builds the chat list in two independent steps: ordering the chats that belong in it, then
 * narrowing that result by a search text. Both return new lists and leave their input alone.
 */
#include "state/sorted_chats.h"

#include <algorithm>
#include <vector>

bool inChatList(const Chat &chat)
{
    // The saved messages are always there, empty or not.
    return !chat.archived && (chat.type == ChatType::Saved || !chat.lastMessage.id.isEmpty());
}

QList<Chat> sortedChats(const QList<Chat> &chats)
{
    return sortedChatsBy(chats, [](const Chat &c) { return c.lastMessage.time.toMSecsSinceEpoch(); });
}

QList<Chat> sortedChatsBy(const QList<Chat> &chats, const std::function<qint64(const Chat &)> &instantOf)
{
    // Converting a local time to an instant is costly; do it once per chat, not per comparison.
    std::vector<ChatOrderKey> keys;
    keys.reserve(size_t(chats.size()));
    // `i` counts positions in `chats`, skipped ones included, because the output loop uses it to
    // look the chat up again.
    for (qsizetype i = 0; i < chats.size(); ++i) {
        const Chat &c = chats.at(i);
        if (inChatList(c))
            keys.push_back({c.pinned, instantOf(c), i});
    }
    // std::sort is not stable, so ties depend on the index in the key. Unpinned 300, pinned 100,
    // unpinned 300 come out as positions 1, 0, 2.
    std::sort(keys.begin(), keys.end());
    QList<Chat> out;
    out.reserve(qsizetype(keys.size()));
    for (const ChatOrderKey &k : keys)
        out.append(chats.at(k.index));
    return out;
}

QList<Chat> filterChats(const QList<Chat> &sorted, const QString &query)
{
    return filterChatsBy(sorted, query, [](const Chat &c) { return c.displayName().toLower(); });
}

QList<Chat> filterChatsBy(const QList<Chat> &sorted, const QString &query,
                          const std::function<QString(const Chat &)> &lowerNameOf)
{
    if (query.isEmpty())
        return sorted;
    const QString needle = query.toLower();
    // Matches are appended in input order, so the result stays sorted without another sort.
    QList<Chat> out;
    for (const Chat &c : sorted) {
        if (lowerNameOf(c).contains(needle))
            out.append(c);
    }
    return out;
}

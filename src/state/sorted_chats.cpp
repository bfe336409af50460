#include "state/sorted_chats.h"

#include <algorithm>
#include <vector>

QList<Chat> sortedChats(const QList<Chat> &chats)
{
    // Converting a local time to an instant is costly; do it once per chat, not per comparison.
    struct Key
    {
        bool pinned;
        qint64 msecs;
        qsizetype index;
    };
    std::vector<Key> keys;
    keys.reserve(size_t(chats.size()));
    for (qsizetype i = 0; i < chats.size(); ++i) {
        const Chat &c = chats.at(i);
        if (!c.archived)
            keys.push_back({c.pinned, c.lastMessage.time.toMSecsSinceEpoch(), i});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) {
        if (a.pinned != b.pinned)
            return a.pinned;
        return a.msecs > b.msecs;
    });
    QList<Chat> out;
    out.reserve(qsizetype(keys.size()));
    for (const Key &k : keys)
        out.append(chats.at(k.index));
    return out;
}

QList<Chat> filterChats(const QList<Chat> &sorted, const QString &query)
{
    if (query.isEmpty())
        return sorted;
    const QString needle = query.toLower();
    QList<Chat> out;
    for (const Chat &c : sorted) {
        if (c.displayName().toLower().contains(needle))
            out.append(c);
    }
    return out;
}

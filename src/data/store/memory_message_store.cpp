/*
 * Keeps contacts, chats and per-chat message timelines in hash tables, and returns every result
 * through the Qt event loop instead of during the call. Reads copy their result at once and hand
 * it to answer(). Writes change the tables at once, collect what changed in a StoreChanges and
 * pass it to finish(), which announces it before calling back. Chats are stored with ids in place
 * of people and without a trusted last message, so chatOf() rebuilds those parts from the contacts
 * and the timeline on each read. Each timeline is a vector sorted by time and arrival number, and
 * position() finds a message in it by binary search.
 */
#include "data/store/memory_message_store.h"

#include <QMetaObject>
#include <algorithm>
#include <limits>

namespace {

// A message without a valid time counts as 0, so it sorts at the epoch and the order stays total.
qint64 msOf(const QDateTime &t)
{
    return t.isValid() ? t.toMSecsSinceEpoch() : 0;
}

// Sequence numbers are unique, so two different entries never compare equal: (100, 1) comes before
// (100, 2), and both come before (200, 0).
bool earlier(qint64 ms, qint64 seq, qint64 otherMs, qint64 otherSeq)
{
    return ms != otherMs ? ms < otherMs : seq < otherSeq;
}

} // namespace

MemoryMessageStore::MemoryMessageStore(QObject *parent) : MessageStore(parent) {}

template <typename T> void MemoryMessageStore::answer(std::function<void(T)> done, T value)
{
    if (!done)
        return;
    // The value is captured now, so writes made before the callback runs do not show in it. With
    // this object as the context, a queued answer is dropped if the store is destroyed first.
    QMetaObject::invokeMethod(
        this, [done = std::move(done), value = std::move(value)] { done(value); }, Qt::QueuedConnection);
}

// The tables must already be changed when this is called, since only the announcement and the
// callback are deferred.
void MemoryMessageStore::finish(StoreChanges changes, Done done)
{
    QMetaObject::invokeMethod(
        this,
        [this, changes = std::move(changes), done = std::move(done)] {
            // Announced even when nobody passed a callback, and before it, so listeners have seen
            // the changes by the time the caller hears of success.
            announce(changes);
            if (done)
                done(true);
        },
        Qt::QueuedConnection);
}

PvUser MemoryMessageStore::contact(const QString &id) const
{
    const auto it = m_contacts.constFind(id);
    if (it != m_contacts.cend())
        return *it;
    // An id without a contact still gives a usable person, with the id shown as the first name.
    // This is also what a chat shows after its contact was removed.
    PvUser stranger;
    stranger.id = id;
    stranger.firstName = id;
    return stranger;
}

// The people and last message inside the row's own chat may be stale, so they are replaced here.
// Code that hands a chat out has to go through this method and not use row.chat directly.
Chat MemoryMessageStore::chatOf(const ChatRow &row) const
{
    Chat c = row.chat;
    c.user = contact(row.userId);
    c.members.clear();
    for (const QString &id : row.memberIds)
        c.members << contact(id);
    // A chat with no messages gets a default Message, whose id putChats and updateChat test for
    // being empty.
    c.lastMessage = newest(c.id).value_or(Message{});
    return c;
}

std::optional<Message> MemoryMessageStore::newest(const QString &chatId) const
{
    const auto it = m_timelines.constFind(chatId);
    if (it == m_timelines.cend() || it->entries.empty())
        return std::nullopt;
    return it->entries.back().message;
}

// Looks up the id's time and sequence number, then searches for that pair in logarithmic time. It
// depends on seqById and msById matching the entries exactly. Returns -1 for an unknown id.
qsizetype MemoryMessageStore::position(const Timeline &t, const QString &id) const
{
    const auto seq = t.seqById.constFind(id);
    if (seq == t.seqById.cend())
        return -1;
    const qint64 ms = t.msById.value(id);
    const auto it = std::lower_bound(t.entries.begin(), t.entries.end(), std::pair(ms, *seq),
                                     [](const Entry &e, const std::pair<qint64, qint64> &key) {
                                         return earlier(e.ms, e.seq, key.first, key.second);
                                     });
    return it != t.entries.end() && it->seq == *seq ? it - t.entries.begin() : -1;
}

bool MemoryMessageStore::put(const Message &m)
{
    Timeline &t = m_timelines[m.chatId];
    const qsizetype at = position(t, m.id);
    qint64 seq = m_nextSeq;
    // A replaced message keeps its sequence number, so it holds its place among messages of the
    // same time. The old entry goes first, because its time may have changed and the insertion
    // point must be found without it.
    if (at >= 0) {
        seq = t.entries[size_t(at)].seq;
        t.entries.erase(t.entries.begin() + at);
    } else {
        ++m_nextSeq;
    }
    const qint64 ms = msOf(m.time);
    // With entries (100, 1), (100, 2), (200, 3), a new message at 100 gets number 4 and lands at
    // index 2. If message 1 moves to time 200 instead, it is erased and inserted as (200, 1), just
    // before (200, 3).
    const auto it = std::upper_bound(t.entries.begin(), t.entries.end(), std::pair(ms, seq),
                                     [](const std::pair<qint64, qint64> &key, const Entry &e) {
                                         return earlier(key.first, key.second, e.ms, e.seq);
                                     });
    t.entries.insert(it, Entry{ms, seq, m});
    t.seqById.insert(m.id, seq);
    t.msById.insert(m.id, ms);
    return at < 0;
}

void MemoryMessageStore::noteNewest(const QString &chatId, const std::optional<Message> &before,
                                    StoreChanges &changes) const
{
    // Messages may be held for a chat that has no row; there is no chat to report then.
    const auto row = m_chats.constFind(chatId);
    if (row == m_chats.cend() || newest(chatId) == before)
        return;
    for (const Chat &c : std::as_const(changes.chatsAdded)) {
        if (c.id == chatId)
            return;
    }
    // An earlier note of the same chat is replaced, so listeners get it once, in its final state.
    changes.chatsUpdated.erase(std::remove_if(changes.chatsUpdated.begin(), changes.chatsUpdated.end(),
                                              [&](const Chat &c) { return c.id == chatId; }),
                               changes.chatsUpdated.end());
    changes.chatsUpdated << chatOf(*row);
}

// The order list grows only for an unknown id, so an updated contact keeps its place. An identical
// record is not reported.
void MemoryMessageStore::putContact(const PvUser &u, StoreChanges &changes)
{
    const auto it = m_contacts.constFind(u.id);
    if (it == m_contacts.cend()) {
        m_contactOrder << u.id;
        changes.contactsAdded << u;
    } else if (*it != u) {
        changes.contactsUpdated << u;
    }
    m_contacts.insert(u.id, u);
}

std::optional<Message> MemoryMessageStore::find(const QString &chatId, const QString &id) const
{
    const auto it = m_timelines.constFind(chatId);
    if (it == m_timelines.cend())
        return std::nullopt;
    const qsizetype at = position(*it, id);
    return at < 0 ? std::nullopt : std::optional(it->entries[size_t(at)].message);
}

void MemoryMessageStore::putNoting(const Message &m, StoreChanges &changes)
{
    const std::optional<Message> was = find(m.chatId, m.id);
    // Storing an identical message again announces nothing.
    if (was == m)
        return;
    put(m);
    (was ? changes.messagesUpdated : changes.messagesAdded) << m;
}

// The range ends just before `end`, so passing a message's position excludes that message. With 10
// entries, end 10 and limit 4 it returns indexes 6 to 9 and moreBefore is true; with end 3 it
// returns 0 to 2 and moreBefore is false. An end of 0 or -1 gives an empty page, and a negative
// limit counts as 0.
MessagePage MemoryMessageStore::page(const QString &chatId, qsizetype end, int limit) const
{
    MessagePage p{chatId, {}, false};
    const auto it = m_timelines.constFind(chatId);
    if (it == m_timelines.cend() || end <= 0)
        return p;
    const qsizetype begin = std::max<qsizetype>(0, end - std::max(limit, 0));
    p.messages.reserve(end - begin);
    for (qsizetype k = begin; k < end; ++k)
        p.messages << it->entries[size_t(k)].message;
    p.moreBefore = begin > 0;
    return p;
}

void MemoryMessageStore::loadChats(std::function<void(QList<Chat>)> done)
{
    QList<Chat> chats;
    chats.reserve(m_chatOrder.size());
    for (const QString &id : std::as_const(m_chatOrder))
        chats << chatOf(m_chats.value(id));
    answer(std::move(done), std::move(chats));
}

void MemoryMessageStore::loadFirstChats(int limit, std::function<void(QList<Chat>)> done)
{
    // Only these small keys are sorted; full chats are built just for the rows that are returned.
    struct Key
    {
        bool pinned;
        qint64 ms;
        qsizetype index;
    };
    QList<Key> keys;
    for (qsizetype i = 0; i < m_chatOrder.size(); ++i) {
        // Dereferenced without a check, which relies on m_chatOrder holding only ids present in
        // m_chats. Both must be changed together.
        const ChatRow &row = *m_chats.constFind(m_chatOrder.at(i));
        if (row.chat.archived)
            continue;
        const auto t = m_timelines.constFind(row.chat.id);
        const bool any = t != m_timelines.cend() && !t->entries.empty();
        // A chat without messages gets the lowest possible time and so comes last within its
        // pinned or unpinned group.
        keys << Key{row.chat.pinned, any ? t->entries.back().ms : std::numeric_limits<qint64>::min(), i};
    }
    const auto first = keys.begin() + std::min<qsizetype>(keys.size(), std::max(limit, 0));
    // Pinned chats lead, then newer ones, then the stored order. For limit 2, a pinned chat at 50
    // and unpinned ones at 200 and 300 give the pinned chat, then 300.
    std::partial_sort(keys.begin(), first, keys.end(), [](const Key &a, const Key &b) {
        if (a.pinned != b.pinned)
            return a.pinned;
        return a.ms != b.ms ? a.ms > b.ms : a.index < b.index;
    });
    QList<Chat> chats;
    for (auto it = keys.begin(); it != first; ++it)
        chats << chatOf(m_chats.value(m_chatOrder.at(it->index)));
    answer(std::move(done), std::move(chats));
}

void MemoryMessageStore::loadContacts(std::function<void(QList<PvUser>)> done)
{
    QList<PvUser> contacts;
    contacts.reserve(m_contactOrder.size());
    for (const QString &id : std::as_const(m_contactOrder))
        contacts << m_contacts.value(id);
    answer(std::move(done), std::move(contacts));
}

void MemoryMessageStore::loadNewest(const QString &chatId, int limit, std::function<void(MessagePage)> done)
{
    const auto it = m_timelines.constFind(chatId);
    answer(std::move(done), page(chatId, it == m_timelines.cend() ? 0 : qsizetype(it->entries.size()), limit));
}

void MemoryMessageStore::loadBefore(const QString &chatId, const QString &beforeId, int limit,
                                    std::function<void(MessagePage)> done)
{
    const auto it = m_timelines.constFind(chatId);
    // An unknown beforeId gives position -1, which page() turns into an empty page.
    answer(std::move(done), page(chatId, it == m_timelines.cend() ? 0 : position(*it, beforeId), limit));
}

void MemoryMessageStore::loadMessage(const QString &chatId, const QString &id,
                                     std::function<void(std::optional<Message>)> done)
{
    answer(std::move(done), find(chatId, id));
}

void MemoryMessageStore::loadSending(std::function<void(QList<Message>)> done)
{
    // Pointers into the timelines stay valid because nothing is written until the messages are
    // copied out below.
    std::vector<const Entry *> sending;
    for (const Timeline &t : std::as_const(m_timelines)) {
        for (const Entry &e : t.entries) {
            if (e.message.status == MessageStatus::Sending && e.message.isOwn())
                sending.push_back(&e);
        }
    }
    // The hash visits chats in arbitrary order, so sorting is needed to list the messages across
    // chats by time and then arrival.
    std::sort(sending.begin(), sending.end(),
              [](const Entry *a, const Entry *b) { return earlier(a->ms, a->seq, b->ms, b->seq); });
    QList<Message> out;
    for (const Entry *e : sending)
        out << e->message;
    answer(std::move(done), std::move(out));
}

// Compares the newest message with a server id from each chat and answers an empty string when
// there is none.
void MemoryMessageStore::loadNewestServerId(std::function<void(QString)> done)
{
    const Entry *newest = nullptr;
    for (const Timeline &t : std::as_const(m_timelines)) {
        // Entries are in time order: the last one with a server id is the chat's newest.
        for (auto e = t.entries.rbegin(); e != t.entries.rend(); ++e) {
            if (!e->message.serverId)
                continue;
            if (!newest || earlier(newest->ms, newest->seq, e->ms, e->seq))
                newest = &*e;
            break;
        }
    }
    answer(std::move(done), newest ? *newest->message.serverId : QString());
}

// Contacts are stored before the chat's former state is read. A change of name alone is thus
// reported as a contact update and not as a chat update.
void MemoryMessageStore::putChats(const QList<Chat> &chats, Done done)
{
    StoreChanges changes;
    for (const Chat &chat : chats) {
        putContact(chat.user, changes);
        for (const PvUser &u : chat.members)
            putContact(u, changes);
        const auto old = m_chats.constFind(chat.id);
        const std::optional<Chat> was = old == m_chats.cend() ? std::nullopt : std::optional(chatOf(*old));
        ChatRow row{chat, chat.user.id, {}};
        for (const PvUser &u : chat.members)
            row.memberIds << u.id;
        // For a chat already held, these five fields keep the stored values: with 3 unread here
        // and 0 in the incoming record, the count stays 3. The other fields come from the new
        // record.
        if (was)
            row.chat = row.chat.copyWith({.unreadCount = old->chat.unreadCount,
                                          .pinned = old->chat.pinned,
                                          .muted = old->chat.muted,
                                          .archived = old->chat.archived,
                                          .draft = old->chat.draft});
        else
            m_chatOrder << chat.id;
        m_chats.insert(chat.id, row);
        if (!chat.lastMessage.id.isEmpty())
            putNoting(chat.lastMessage, changes);
        const Chat now = chatOf(m_chats.value(chat.id));
        if (!was)
            changes.chatsAdded << now;
        else if (now != *was)
            changes.chatsUpdated << now;
    }
    finish(std::move(changes), std::move(done));
}

void MemoryMessageStore::updateChat(const QString &chatId, const ChatChanges &changes, Done done)
{
    const auto it = m_chats.find(chatId);
    if (it == m_chats.end()) {
        answer(std::move(done), false);
        return;
    }
    StoreChanges out;
    const Chat was = chatOf(*it);
    if (changes.lastMessage && !changes.lastMessage->id.isEmpty() && changes.lastMessage->chatId == chatId)
        putNoting(*changes.lastMessage, out);
    // The last message belongs to the timeline, so it is taken out before the remaining changes
    // are applied to the row.
    ChatChanges flags = changes;
    flags.lastMessage.reset();
    it->chat = it->chat.copyWith(flags);
    const Chat now = chatOf(*it);
    if (now != was)
        out.chatsUpdated << now;
    finish(std::move(out), std::move(done));
}

void MemoryMessageStore::loadForgotten(std::function<void(QHash<QString, QDateTime>)> done)
{
    answer(std::move(done), m_forgotten);
}

void MemoryMessageStore::removeChat(const QString &chatId, Done done)
{
    StoreChanges changes;
    if (const std::optional<Message> last = newest(chatId)) {
        // The newest message must be read before the timeline is erased. The mark only moves
        // forward: if it stands at 10:00 and the newest message is from 9:00, it stays at 10:00.
        QDateTime &upTo = m_forgotten[chatId];
        if (!upTo.isValid() || upTo < last->time)
            upTo = last->time;
    }
    const auto t = m_timelines.constFind(chatId);
    if (t != m_timelines.cend()) {
        for (const Entry &e : t->entries)
            changes.messagesRemoved << qMakePair(chatId, e.message.id);
        m_timelines.erase(t);
    }
    if (m_chats.remove(chatId)) {
        m_chatOrder.removeOne(chatId);
        changes.chatsRemoved << chatId;
    }
    finish(std::move(changes), std::move(done));
}

void MemoryMessageStore::putMessages(const QList<Message> &messages, Done done)
{
    StoreChanges changes;
    QHash<QString, std::optional<Message>> before;
    for (const Message &m : messages) {
        // Taken once per chat, before its first message of the batch is stored, so a batch causes
        // at most one update for each chat.
        if (!before.contains(m.chatId))
            before.insert(m.chatId, newest(m.chatId));
        putNoting(m, changes);
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        noteNewest(it.key(), it.value(), changes);
    finish(std::move(changes), std::move(done));
}

void MemoryMessageStore::addNewMessages(const QList<Message> &messages, Added done)
{
    StoreChanges changes;
    QHash<QString, std::optional<Message>> before;
    for (const Message &m : messages) {
        if (!before.contains(m.chatId))
            before.insert(m.chatId, newest(m.chatId));
        const std::optional<Message> held = find(m.chatId, m.id);
        // A message already held is not overwritten; it can only gain a server id it lacked. Its
        // text and status stay as they are here.
        if (!held) {
            put(m);
            changes.messagesAdded << m;
        } else if (!held->serverId && m.serverId) {
            const Message now = held->copyWith({.serverId = m.serverId});
            put(now);
            changes.messagesUpdated << now;
        }
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        noteNewest(it.key(), it.value(), changes);
    // Copied before the changes are moved away. The caller receives only the messages that were
    // new, not those that merely gained a server id.
    const QList<Message> added = changes.messagesAdded;
    finish(std::move(changes), [done = std::move(done), added](bool stored) {
        if (done)
            done(stored, added);
    });
}

void MemoryMessageStore::updateMessage(const QString &chatId, const QString &id, const MessageChanges &changes,
                                       Done done)
{
    const auto t = m_timelines.find(chatId);
    const qsizetype at = t == m_timelines.end() ? -1 : position(*t, id);
    if (at < 0) {
        answer(std::move(done), false);
        return;
    }
    StoreChanges out;
    // A copy from before the edit, which noteNewest() compares with afterwards to tell whether the
    // chat's last message changed.
    const auto before = newest(chatId);
    Message &m = t->entries[size_t(at)].message;
    m = m.copyWith(changes);
    out.messagesUpdated << m;
    noteNewest(chatId, before, out);
    finish(std::move(out), std::move(done));
}

void MemoryMessageStore::removeMessage(const QString &chatId, const QString &id, Done done)
{
    const auto t = m_timelines.find(chatId);
    const qsizetype at = t == m_timelines.end() ? -1 : position(*t, id);
    if (at < 0) {
        answer(std::move(done), false);
        return;
    }
    StoreChanges out;
    const auto before = newest(chatId);
    // The entry and both index records go together, or the lookups would no longer match the
    // vector. Removing the last message makes the one before it the chat's newest, which
    // noteNewest() reports.
    t->entries.erase(t->entries.begin() + at);
    t->seqById.remove(id);
    t->msById.remove(id);
    out.messagesRemoved << qMakePair(chatId, id);
    noteNewest(chatId, before, out);
    finish(std::move(out), std::move(done));
}

void MemoryMessageStore::loadForgottenMessages(std::function<void(QList<ForgottenMessage>)> done)
{
    answer(std::move(done), m_forgottenMessages);
}

// Leaves a lasting mark in m_forgottenMessages besides removing the message, which removeMessage()
// alone does not do. The mark is made even when the message is not held, and that still counts as
// success.
void MemoryMessageStore::forgetMessage(const Message &message, Done done)
{
    if (message.chatId.isEmpty() || message.id.isEmpty()) {
        answer(std::move(done), false);
        return;
    }
    // Looked up before removal, since the held copy may supply the server id that the passed
    // message lacks.
    const std::optional<Message> held = find(message.chatId, message.id);
    ForgottenMessage mark{message.chatId, message.id,
                          message.serverId ? message.serverId
                          : held           ? held->serverId
                                           : std::nullopt};
    // One mark is kept per chat and message id. A repeated call can fill in or replace the server
    // id but never clears it.
    const auto known =
        std::find_if(m_forgottenMessages.begin(), m_forgottenMessages.end(),
                     [&](const ForgottenMessage &f) { return f.chatId == mark.chatId && f.id == mark.id; });
    if (known == m_forgottenMessages.end())
        m_forgottenMessages.append(mark);
    else if (mark.serverId)
        known->serverId = mark.serverId;
    if (!held) {
        answer(std::move(done), true);
        return;
    }
    removeMessage(message.chatId, message.id, std::move(done));
}

void MemoryMessageStore::putContacts(const QList<PvUser> &contacts, Done done)
{
    StoreChanges changes;
    for (const PvUser &u : contacts)
        putContact(u, changes);
    finish(std::move(changes), std::move(done));
}

// Chats keep the person's id, so they show the placeholder from contact() until that contact is
// stored again. An unknown id still finishes with success and no changes.
void MemoryMessageStore::removeContact(const QString &id, Done done)
{
    StoreChanges changes;
    if (m_contacts.remove(id)) {
        m_contactOrder.removeOne(id);
        changes.contactsRemoved << id;
    }
    finish(std::move(changes), std::move(done));
}

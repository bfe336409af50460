#include "features/chats/chat_list_model.h"

#include "core/components/avatar_face.h"
#include "core/i18n/translations.h"
#include "core/services/app_services.h"
#include "core/utils/bidi_isolate.h"
#include "core/utils/fmt.h"
#include "core/utils/message_words.h"
#include "platform/clock.h"
#include "state/chats_notifier.h"
#include "state/sorted_chats.h"
#include "state/typing_chats.h"

#include <QRegularExpression>

#include <QSet>
#include <algorithm>
#include <optional>
#include <vector>

namespace {
QString senderName(const Chat &chat, const Message &m)
{
    for (const PvUser &u : chat.members) {
        if (u.id == m.senderId)
            return u.firstName;
    }
    // Reached when the sender is not among the chat's members, so a group preview still has
    // something before its colon.
    return QStringLiteral("...");
}

// Decides both OwnRole and the "Siz: " prefix. The Saved chat is left out, so the user's own notes
// there are shown without either.
bool isOwn(const Chat &chat)
{
    return chat.lastMessage.isOwn() && chat.type != ChatType::Saved;
}

// Cheap test first: most rows of an update are the very same records.
bool sameShown(const Chat &a, const Chat &b)
{
    const Message &x = a.lastMessage;
    const Message &y = b.lastMessage;
    return a.unreadCount == b.unreadCount && a.pinned == b.pinned && a.muted == b.muted && a.title == b.title &&
           a.user.isOnline == b.user.isOnline && a.user.firstName == b.user.firstName &&
           a.user.lastName == b.user.lastName && a.user.avatar == b.user.avatar && x.id == y.id &&
           x.status == y.status && x.text == y.text && x.type == y.type && x.senderId == y.senderId && x.time == y.time;
}

// Marks the elements of `seq` that form one longest increasing subsequence;
// they keep their places while the others move around them.
std::vector<bool> longestIncreasing(const std::vector<qsizetype> &seq)
{
    // tailIdx[n] is the index of the smallest value that ends an increasing run of length n + 1,
    // so the values it points at stay sorted and lower_bound can search them. For 3 0 1 2 the 0
    // replaces the 3 as the tail of length 1, then 1 and 2 extend the run, and the elements 0 1 2
    // are kept.
    std::vector<qsizetype> tailIdx; // index into seq of the smallest tail of each length
    std::vector<qsizetype> prev(seq.size(), -1);
    for (size_t i = 0; i < seq.size(); ++i) {
        const auto it = std::lower_bound(tailIdx.begin(), tailIdx.end(), seq[i],
                                         [&](qsizetype t, qsizetype v) { return seq[size_t(t)] < v; });
        // The element extends the best run that is one shorter; the link is stored now because
        // that tail may be replaced later.
        if (it != tailIdx.begin())
            prev[i] = *(it - 1);
        if (it == tailIdx.end())
            tailIdx.push_back(qsizetype(i));
        else
            *it = qsizetype(i);
    }
    std::vector<bool> keep(seq.size(), false);
    // Walks the links back from the end of the longest run. The -1 stored for a run's first
    // element ends the loop, as does the -1 chosen for an empty input.
    for (qsizetype k = tailIdx.empty() ? -1 : tailIdx.back(); k >= 0; k = prev[size_t(k)])
        keep[size_t(k)] = true;
    return keep;
}
} // namespace

QString ChatListModel::previewText(const Chat &chat)
{
    const Message &m = chat.lastMessage;
    // Alone, the message is a line of its own; after a sender it is isolated
    // like the sender's name, so neither reorders the other or the colon.
    // Only its start: the line shows no more, and a long text would be laid
    // out whole (and spoken whole in the row's accessible name).
    const auto word = [&m] {
        return m.type == MessageType::Text ? BidiIsolate::wrap(messageTypeWord(m)) : messageTypeWord(m);
    };
    //: The preview of the user's own last message; %1 is the message.
    if (isOwn(chat))
        return tr("Siz: %1").arg(word());
    //: The preview of a group's last message: %1 is the sender's name, %2 the message.
    if (chat.type == ChatType::Group)
        return tr("%1: %2").arg(BidiIsolate::wrap(senderName(chat, m)), word());
    return messageTypeWord(m);
}

QString ChatListModel::accessibleText(const Chat &chat, bool typing, const QString &timeText)
{
    QStringList parts{chat.displayName()};
    if (chat.unreadCount > 0)
        parts << tr("%n ta o'qilmagan", "unread messages", chat.unreadCount);
    //: Read out for a chat: %1 is its last message, or that someone is typing.
    parts << tr("oxirgi xabar: %1").arg(typing ? tr("yozmoqda...") : previewText(chat));
    parts << timeText;
    // A reader speaks the isolate marks as unknown characters.
    static const QRegularExpression isolates(QStringLiteral("[\\x{2066}-\\x{2069}]"));
    return parts.join(QStringLiteral(", ")).remove(isolates);
}

ChatListModel::ChatListModel(QObject *parent) : QAbstractListModel(parent) {}

ChatListModel::ChatListModel(ChatsNotifier &chats, TypingChats &typing, const Clock &clock, QObject *parent)
    : QAbstractListModel(parent)
{
    attach(chats, typing, clock);
}

void ChatListModel::bind(AppServices &services)
{
    attach(*services.chats(), *services.typingChats(), services.clock());
    m_dayTimer = std::make_unique<DayTimer>(services.clock(), services.scheduler(), [this] { refreshTimes(); });
    connect(services.translations(), &Translations::changed, this, &ChatListModel::retranslate);
}

// Rows come into being only through the sync below or a later signal, so value() can rely on
// m_clock whenever there is a row to read. The clock is kept by address and must outlive the
// model.
void ChatListModel::attach(ChatsNotifier &chats, TypingChats &typing, const Clock &clock)
{
    m_chats = &chats;
    m_typing = &typing;
    m_clock = &clock;
    connect(m_chats, &ChatsNotifier::stateChanged, this, &ChatListModel::chatsChanged);
    connect(m_typing, &TypingChats::stateChanged, this, &ChatListModel::typingChanged);
    sync();
}

int ChatListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QHash<int, QByteArray> ChatListModel::roleNames() const
{
    return {
        {ChatIdRole, "chatId"},
        {DisplayNameRole, "displayName"},
        {ChatTypeRole, "chatType"},
        {AvatarKindRole, "avatarKind"},
        {AvatarColorIndexRole, "avatarColorIndex"},
        {AvatarTextRole, "avatarText"},
        {OnlineRole, "online"},
        {AvatarImageRole, "avatarImage"},
        {MutedRole, "muted"},
        {PinnedRole, "pinned"},
        {UnreadCountRole, "unreadCount"},
        {ShowBadgeRole, "showBadge"},
        {ShowPinRole, "showPin"},
        {TimeTextRole, "timeText"},
        {OwnRole, "own"},
        {StatusRole, "status"},
        {PreviewTextRole, "previewText"},
        {PreviewIconRole, "previewIcon"},
        {TypingRole, "typing"},
        {OneLineRole, "oneLine"},
        {LastMessageIdRole, "lastMessageId"},
        {AccessibleTextRole, "accessibleText"},
    };
}

QVariant ChatListModel::data(const QModelIndex &index, int role) const
{
    // The list is flat, so besides an out-of-range row an index that has a parent is refused too.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return value(m_rows.at(index.row()), role);
}

QVariant ChatListModel::value(const Row &row, int role) const
{
    const Chat &c = *row.chat;
    switch (Role(role)) {
    case ChatIdRole:
        return c.id;
    case DisplayNameRole:
        return c.displayName();
    case ChatTypeRole:
        return int(c.type);
    case AvatarKindRole:
        return int(AvatarFace::forChat(c).kind);
    case AvatarColorIndexRole:
        return AvatarFace::forChat(c).colorIndex;
    case AvatarTextRole:
        return AvatarFace::forChat(c).text;
    case OnlineRole:
        return AvatarFace::forChat(c).online;
    case AvatarImageRole:
        return AvatarFace::forChat(c).image;
    case MutedRole:
        return c.muted;
    case PinnedRole:
        return c.pinned;
    case UnreadCountRole:
        return c.unreadCount;
    case ShowBadgeRole:
        return c.unreadCount > 0;
    case ShowPinRole:
        return c.unreadCount <= 0 && c.pinned;
    case TimeTextRole:
        return Fmt::chatListTime(c.lastMessage.time, *m_clock);
    case OwnRole:
        return isOwn(c);
    case StatusRole:
        return int(c.lastMessage.status);
    case PreviewTextRole:
        return previewText(c);
    case PreviewIconRole:
        return messageTypeIcon(c.lastMessage);
    case TypingRole:
        return row.typing;
    case OneLineRole:
        // The pin mark and the badge sit on the second line, so they keep it.
        return !row.typing && c.lastMessage.id.isEmpty() && !c.pinned && c.unreadCount <= 0;
    case LastMessageIdRole:
        return c.lastMessage.id;
    case AccessibleTextRole:
        return accessibleText(c, row.typing, Fmt::chatListTime(c.lastMessage.time, *m_clock));
    }
    return {};
}

QList<int> ChatListModel::changedRoles(const Row &before, const Row &after) const
{
    QList<int> roles;
    const Chat &a = *before.chat;
    const Chat &b = *after.chat;
    if (before.typing == after.typing && sameShown(a, b))
        return roles;
    // Each group of roles is derived from a few fields; a group is compared
    // only when one of its fields changed, so the face and the texts of an
    // untouched chat are never worked out again.
    const bool identity = a.type != b.type || a.title != b.title || !(a.user == b.user) || a.members != b.members;
    const bool last = !(a.lastMessage == b.lastMessage);
    const auto candidate = [&](int role) {
        switch (Role(role)) {
        case ChatIdRole:
            return false;
        case DisplayNameRole:
        case ChatTypeRole:
        case AvatarKindRole:
        case AvatarColorIndexRole:
        case AvatarTextRole:
        case OnlineRole:
        case AvatarImageRole:
            return identity;
        case MutedRole:
            return a.muted != b.muted;
        case PinnedRole:
        case ShowPinRole:
            return a.pinned != b.pinned || a.unreadCount != b.unreadCount;
        case UnreadCountRole:
        case ShowBadgeRole:
            return a.unreadCount != b.unreadCount;
        case TimeTextRole:
            return a.lastMessage.time != b.lastMessage.time;
        case OwnRole:
        case StatusRole:
        case PreviewIconRole:
        case LastMessageIdRole:
            return last || a.type != b.type;
        case PreviewTextRole:
            return last || identity;
        case TypingRole:
            return before.typing != after.typing;
        case OneLineRole:
            return last || before.typing != after.typing || a.pinned != b.pinned || a.unreadCount != b.unreadCount;
        case AccessibleTextRole:
            return identity || last || a.unreadCount != b.unreadCount || before.typing != after.typing;
        }
        return true;
    };
    for (int role = ChatIdRole; role <= AccessibleTextRole; ++role) {
        if (candidate(role) && value(before, role) != value(after, role))
            roles.append(role);
    }
    return roles;
}

qsizetype ChatListModel::indexOf(const QString &id, qsizetype hint) const
{
    // Search outwards from where the row is expected: after a single change
    // almost every row is where the new order puts it.
    const qsizetype n = m_rows.size();
    // The hint may lie past the end, as when rows are still to be inserted, so it is clamped
    // first. With 8 rows and hint 5 the search visits 5, 6, 4, 7, 3, 2, 1, 0.
    hint = qBound<qsizetype>(0, hint, n);
    for (qsizetype d = 0; hint - d >= 0 || hint + d < n; ++d) {
        if (hint + d < n && m_rows.at(hint + d).chat->id == id)
            return hint + d;
        if (d > 0 && hint - d >= 0 && hint - d < n && m_rows.at(hint - d).chat->id == id)
            return hint - d;
    }
    return -1;
}

void ChatListModel::moveRow(qsizetype from, qsizetype to)
{
    // Qt refuses a move onto the same place, and endMoveRows must not follow a refused
    // beginMoveRows. For a real move down from 1 to 3 Qt is given 4, while QList::move takes the
    // final place 3.
    if (from == to)
        return;
    // Qt counts the destination before the row leaves its old place.
    beginMoveRows({}, int(from), int(from), {}, int(to > from ? to + 1 : to));
    m_rows.move(from, to);
    endMoveRows();
}

// The row owns a snapshot of the chat, not a reference into the notifier's list. That is what lets
// changedRoles compare old and new after the list has changed, and copying a Row shares the
// snapshot.
ChatListModel::Row ChatListModel::makeRow(const Chat &chat, const ChatOrderKey &key) const
{
    return Row{std::make_shared<const Chat>(chat), m_typing->contains(chat.id), key};
}

qint64 ChatListModel::instantOf(const Message &m)
{
    // Comparing two local times of one zone is cheap; turning one into an instant is not.
    auto it = m_instants.find(m.id);
    // The cache is keyed by message id but holds the time it was computed from, so a message whose
    // time changed is converted again.
    if (it == m_instants.end() || it->first != m.time)
        it = m_instants.insert(m.id, {m.time, m.time.toMSecsSinceEpoch()});
    return it->second;
}

const QString &ChatListModel::lowerNameOf(const Chat &c)
{
    const QString name = c.displayName();
    auto it = m_lowerNames.find(c.id);
    if (it == m_lowerNames.end() || it->first != name)
        it = m_lowerNames.insert(c.id, {name, name.toLower()});
    return it->second;
}

// Expects a name that is already lowercase, as m_needle is. An empty needle matches every name;
// otherwise it may stand anywhere in the name, so "li" finds "ali".
bool ChatListModel::matches(const QString &lowerName) const
{
    return m_needle.isEmpty() || lowerName.contains(m_needle);
}

// Full comparison, in steps that depend on each other: once the leaving rows are gone, each
// remaining row has a place in the new list; once they are in order, row i and next[i] are the
// same chat and the contents can be compared pairwise. An empty model skips this and takes one
// insert.
void ChatListModel::sync()
{
    if (!m_chats || !m_typing)
        return;
    const int countBefore = count();
    std::vector<ChatOrderKey> keys;
    const QList<Chat> next = shownChats(keys);
    if (m_rows.isEmpty()) {
        insertAll(next);
    } else {
        removeLeaving(next);
        placeInOrder(next);
        updateContents(next);
    }
    // insertAll, placeInOrder and updateContents build rows with an empty key. The real keys are
    // filled in here, in the order shownChats returned them, and rowOfKey finds no row reliably
    // before that.
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        m_rows[i].key = keys[size_t(i)];
    m_typingShown = m_typing->state();
    if (count() != countBefore)
        emit countChanged();
}

void ChatListModel::chatsChanged()
{
    const QString id = m_chats ? m_chats->changedChatId() : QString();
    // An empty id means that the change is not tied to one chat. Without a valid order there are
    // no keys to search by, so that case needs the full pass too.
    if (id.isEmpty() || !m_orderValid)
        sync();
    else
        updateOne(id);
}

void ChatListModel::typingChanged()
{
    if (!m_typing || !m_orderValid) {
        sync();
        return;
    }
    const QSet<QString> &now = m_typing->state();
    QSet<QString> changed = now;
    changed.unite(m_typingShown);
    for (const QString &id : std::as_const(changed)) {
        const bool typing = now.contains(id);
        if (typing == m_typingShown.contains(id))
            continue;
        const qsizetype row = rowOfKey(id);
        if (row < 0)
            continue;
        const QVariant oneLine = value(m_rows.at(row), OneLineRole);
        m_rows[row].typing = typing;
        const QModelIndex at = index(int(row));
        // An empty chat's typing line is its second line.
        if (value(m_rows.at(row), OneLineRole) != oneLine)
            emit dataChanged(at, at, {TypingRole, OneLineRole, AccessibleTextRole});
        else
            emit dataChanged(at, at, {TypingRole, AccessibleTextRole});
    }
    m_typingShown = now;
}

qsizetype ChatListModel::rowLowerBound(const ChatOrderKey &key) const
{
    return std::lower_bound(m_rows.cbegin(), m_rows.cend(), key,
                            [](const Row &r, const ChatOrderKey &k) { return r.key < k; }) -
           m_rows.cbegin();
}

qsizetype ChatListModel::orderLowerBound(const ChatOrderKey &key) const
{
    return std::lower_bound(m_order.cbegin(), m_order.cend(), key,
                            [](const Ordered &o, const ChatOrderKey &k) { return o.key < k; }) -
           m_order.cbegin();
}

qsizetype ChatListModel::rowOfKey(const QString &id) const
{
    const auto it = m_keys.constFind(id);
    if (it == m_keys.constEnd())
        return -1;
    const qsizetype row = rowLowerBound(*it);
    // A chat that the search hides has a key but no row, and the lower bound then lands on a
    // neighbour or the end. Comparing the keys tells the two cases apart.
    return row < m_rows.size() && m_rows.at(row).key == *it ? row : -1;
}

void ChatListModel::updateOne(const QString &id)
{
    const qsizetype at = m_chats->indexOf(id);
    if (at < 0) {
        sync();
        return;
    }
    const Chat &chat = m_chats->state().at(at);
    const int countBefore = count();

    // Its place in the order of every chat.
    const qsizetype from = rowOfKey(id);
    const QString lowerName = lowerNameOf(chat);
    if (const auto old = m_keys.constFind(id); old != m_keys.constEnd()) {
        m_order.erase(m_order.begin() + orderLowerBound(*old));
        m_keys.erase(old);
    }
    std::optional<ChatOrderKey> key;
    if (inChatList(chat)) {
        key = ChatOrderKey{chat.pinned, instantOf(chat.lastMessage), at};
        m_order.insert(m_order.begin() + orderLowerBound(*key), Ordered{*key, lowerName});
        m_keys.insert(id, *key);
    }

    // Its row, if it has or gets one.
    const bool shown = key && matches(lowerName);
    if (from >= 0 && !shown) {
        beginRemoveRows({}, int(from), int(from));
        m_rows.removeAt(from);
        endRemoveRows();
    } else if (from < 0 && shown) {
        const qsizetype to = rowLowerBound(*key);
        beginInsertRows({}, int(to), int(to));
        m_rows.insert(to, makeRow(chat, *key));
        endInsertRows();
    } else if (shown) {
        qsizetype to = rowLowerBound(*key);
        if (to > from)
            --to;
        moveRow(from, to);
        const Row updated = makeRow(chat, *key);
        const QList<int> roles = changedRoles(m_rows.at(to), updated);
        m_rows[to] = updated;
        if (!roles.isEmpty()) {
            const QModelIndex i = index(int(to));
            emit dataChanged(i, i, roles);
        }
    }
    if (count() != countBefore)
        emit countChanged();
}

// Needs m_needle already set and m_order valid. The order itself does not depend on the search, so
// nothing is sorted again; rows that stop matching leave first, then the missing matches are
// inserted.
void ChatListModel::applyQuery()
{
    const int countBefore = count();
    const QList<Chat> &state = m_chats->state();
    // Both the rows and the order are sorted by key: one walk marks the rows that leave.
    std::vector<bool> leaves(size_t(m_rows.size()), false);
    qsizetype o = 0;
    for (qsizetype r = 0; r < m_rows.size(); ++r) {
        while (o < qsizetype(m_order.size()) && m_order[size_t(o)].key < m_rows.at(r).key)
            ++o;
        // Every row should have an equal key in the order. If one has not, the marks made so far
        // cannot be trusted, and sync starts afresh before any row has been touched.
        if (o == qsizetype(m_order.size()) || !(m_order[size_t(o)].key == m_rows.at(r).key)) {
            sync(); // the rows and the order disagree: compare everything
            return;
        }
        leaves[size_t(r)] = !matches(m_order[size_t(o)].lowerName);
    }
    // Leaving rows go as contiguous blocks from the bottom up.
    for (qsizetype i = m_rows.size() - 1; i >= 0;) {
        if (!leaves[size_t(i)]) {
            --i;
            continue;
        }
        qsizetype first = i;
        while (first > 0 && leaves[size_t(first - 1)])
            --first;
        beginRemoveRows({}, int(first), int(i));
        m_rows.remove(first, i - first + 1);
        endRemoveRows();
        i = first - 1;
    }
    // Coming chats go in as contiguous blocks from the top down.
    qsizetype r = 0;
    // Walks the whole order with r at the next row that stays. For the order A B C D, all
    // matching, with only B shown, A goes in at row 0, B is passed at row 1, and C and D go in
    // together at rows 2 and 3.
    for (size_t j = 0; j < m_order.size();) {
        const Ordered &entry = m_order[j];
        if (r < m_rows.size() && m_rows.at(r).key == entry.key) {
            ++r;
            ++j;
            continue;
        }
        if (!matches(entry.lowerName)) {
            ++j;
            continue;
        }
        // A block ends at the next row that stays.
        QList<Row> block;
        while (j < m_order.size() && (r >= m_rows.size() || m_order[j].key < m_rows.at(r).key)) {
            if (matches(m_order[j].lowerName))
                block.append(makeRow(state.at(m_order[j].key.index), m_order[j].key));
            ++j;
        }
        beginInsertRows({}, int(r), int(r + block.size() - 1));
        // Room for the block is made in one step and filled by moving, so the rows behind it shift
        // once and not once per chat.
        m_rows.insert(r, block.size(), Row{});
        std::move(block.begin(), block.end(), m_rows.begin() + r);
        endInsertRows();
        r += block.size();
    }
    if (count() != countBefore)
        emit countChanged();
}

QList<Chat> ChatListModel::shownChats(std::vector<ChatOrderKey> &keys)
{
    const QList<Chat> &state = m_chats->state();
    m_order.clear();
    m_order.reserve(size_t(state.size()));
    m_keys.clear();
    m_keys.reserve(state.size());
    for (qsizetype i = 0; i < state.size(); ++i) {
        const Chat &c = state.at(i);
        if (!inChatList(c))
            continue;
        const ChatOrderKey key{c.pinned, instantOf(c.lastMessage), i};
        m_order.push_back(Ordered{key, lowerNameOf(c)});
        m_keys.insert(c.id, key);
    }
    std::sort(m_order.begin(), m_order.end(), [](const Ordered &a, const Ordered &b) { return a.key < b.key; });
    m_orderValid = true;

    QList<Chat> shown;
    for (const Ordered &o : m_order) {
        if (matches(o.lowerName)) {
            shown.append(state.at(o.key.index));
            keys.push_back(o.key);
        }
    }
    return shown;
}

void ChatListModel::insertAll(const QList<Chat> &next)
{
    // Without this, an empty list would announce the invalid range 0 to -1.
    if (next.isEmpty())
        return;
    beginInsertRows({}, 0, int(next.size()) - 1);
    for (const Chat &c : next)
        m_rows.append(makeRow(c, {}));
    endInsertRows();
}

// Rows that leave, as contiguous blocks from the bottom up.
void ChatListModel::removeLeaving(const QList<Chat> &next)
{
    QSet<QString> nextIds;
    nextIds.reserve(next.size());
    for (const Chat &c : next)
        nextIds.insert(c.id);

    for (qsizetype i = m_rows.size() - 1; i >= 0;) {
        if (nextIds.contains(m_rows.at(i).chat->id)) {
            --i;
            continue;
        }
        // Going upwards from the bottom keeps the indexes of the rows still to be checked valid.
        // With B and C leaving A B C D, row 3 stays, rows 1 to 2 go as one block, and the walk
        // goes on at row 0.
        qsizetype first = i;
        while (first > 0 && !nextIds.contains(m_rows.at(first - 1).chat->id))
            --first;
        beginRemoveRows({}, int(first), int(i));
        m_rows.remove(first, i - first + 1);
        endRemoveRows();
        i = first - 1;
    }
}

void ChatListModel::placeInOrder(const QList<Chat> &next)
{
    // 2. Rows that stay in place: the longest run already in the new order.
    QHash<QString, qsizetype> position;
    position.reserve(m_rows.size());
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        position.insert(m_rows.at(i).chat->id, i);
    // The present rows of the known chats, listed in the new order. If D of A B C D jumps to the
    // top, this is 3 0 1 2; A, B and C are kept, and D's move from row 3 to row 0 is the only one
    // reported.
    std::vector<qsizetype> seq;
    std::vector<qsizetype> seqOf(size_t(next.size()), -1);
    for (qsizetype j = 0; j < next.size(); ++j) {
        const auto it = position.constFind(next.at(j).id);
        if (it != position.constEnd()) {
            seqOf[size_t(j)] = qsizetype(seq.size());
            seq.push_back(*it);
        }
    }
    const std::vector<bool> keep = longestIncreasing(seq);

    // 3. Every other row is moved, and every new row inserted, right after its
    //    predecessor in the new order; the kept rows then fall into place.
    for (qsizetype j = 0; j < next.size(); ++j) {
        const qsizetype s = seqOf[size_t(j)];
        if (s >= 0 && keep[size_t(s)])
            continue;
        // The predecessor has already been placed, so its row is a firm anchor; the first chat has
        // none, and -1 makes its target row 0.
        const qsizetype after = j == 0 ? -1 : indexOf(next.at(j - 1).id, j - 1);
        if (s < 0) {
            // A run of new chats goes in as one block.
            qsizetype end = j + 1;
            while (end < next.size() && seqOf[size_t(end)] < 0)
                ++end;
            const int at = int(after + 1);
            beginInsertRows({}, at, at + int(end - j) - 1);
            for (qsizetype r = j; r < end; ++r)
                m_rows.insert(at + (r - j), makeRow(next.at(r), {}));
            endInsertRows();
            // The whole run is done; the loop's own increment moves on to the first chat after it.
            j = end - 1;
        } else {
            const qsizetype from = indexOf(next.at(j).id, j);
            // Taking out a row that stands above its predecessor shifts the predecessor up by one.
            // From row 1 with the predecessor at 4, the target is therefore 4; from row 6 it would
            // be 5.
            moveRow(from, from > after ? after + 1 : after);
        }
    }
}

// Contents, with only the roles whose values changed.
void ChatListModel::updateContents(const QList<Chat> &next)
{
    Q_ASSERT(m_rows.size() == next.size());
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        Q_ASSERT(m_rows.at(i).chat->id == next.at(i).id);
        const Row &row = m_rows.at(i);
        const bool typing = m_typing->contains(next.at(i).id);
        // Most rows of a full comparison are the very same chat: no copy for them.
        if (typing == row.typing && sameShown(*row.chat, next.at(i)) && *row.chat == next.at(i))
            continue;
        const Row updated = makeRow(next.at(i), {});
        // `row` refers into m_rows, so the roles have to be compared before the assignment below
        // overwrites the old contents.
        const QList<int> roles = changedRoles(row, updated);
        m_rows[i] = updated;
        if (!roles.isEmpty()) {
            const QModelIndex at = index(int(i));
            emit dataChanged(at, at, roles);
        }
    }
}

void ChatListModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    m_needle = query.toLower();
    // Goes out before the rows change, so a listener that reads the model at this point still sees
    // the rows of the previous search.
    emit queryChanged();
    // Before the model is attached no order exists; sync then returns at once, and the stored
    // needle is applied by the first real sync.
    if (m_orderValid)
        applyQuery();
    else
        sync();
}

QString ChatListModel::chatIdAt(int row) const
{
    // A row out of range, such as the -1 that rowOf gives for an unknown chat, yields an empty id.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).chat->id : QString();
}

int ChatListModel::rowOf(const QString &chatId) const
{
    // Binary search by key once the order exists, otherwise a walk over the rows; both give -1 for
    // a chat without a row.
    return m_orderValid ? int(rowOfKey(chatId)) : int(indexOf(chatId));
}

void ChatListModel::retranslate()
{
    // The saved messages' name is another word now: the query may match it, or no longer.
    m_lowerNames.clear();
    sync();
    if (!m_rows.isEmpty()) {
        emit dataChanged(index(0), index(int(m_rows.size()) - 1),
                         {DisplayNameRole, TimeTextRole, PreviewTextRole, AccessibleTextRole});
    }
}

void ChatListModel::refreshTimes()
{
    // Both texts are worked out when the view reads them, so announcing the roles is enough. An
    // empty model is skipped because it has no first or last index to name.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {TimeTextRole, AccessibleTextRole});
}

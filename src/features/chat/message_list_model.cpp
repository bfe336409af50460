/*
 * Mirrors one conversation's messages in a list model and reports each difference as row inserts,
 * row removals or role changes. The notifier's stateChanged leads to sync(), which loads an empty
 * model in one insert, follows a single described change, or walks both lists; announce() then
 * derives the affected rows again and emits what moved. m_msgs and m_derived run in parallel,
 * oldest first, while rows count from the newest, so positions are converted on the way in and
 * out. Edits and sends go to the notifier and come back through sync(). A model built without a
 * notifier needs bind(), then the chat id, then open() once it is on screen.
 */
#include "features/chat/message_list_model.h"

#include "core/components/avatar_face.h"
#include "core/i18n/translations.h"
#include "core/services/app_services.h"
#include "core/utils/fmt.h"
#include "core/utils/message_words.h"
#include "platform/clock.h"
#include "state/chats_notifier.h"
#include "state/contacts.h"
#include "state/messages_notifier.h"

#include <QSet>
#include <algorithm>

namespace {
// A run of bubbles breaks when the next message comes more than four whole
// minutes later, that is five minutes or more (4:59 still continues the run).
constexpr qint64 runBreakMinutes = 4;

// The roles of a message's own fields that differ between two versions of it.
QList<int> contentRoles(const Message &a, const Message &b)
{
    // An empty result tells the callers that the row has nothing to announce, and they leave it
    // untouched.
    QList<int> roles;
    // The file name and the spoken text are built from the text, so they move with it.
    if (a.text != b.text)
        roles << MessageListModel::TextRole << MessageListModel::FileNameRole << MessageListModel::AccessibleTextRole;
    // The spoken description names the delivery state and the edited mark, so it follows both;
    // when both change, the role is simply listed twice.
    if (a.status != b.status)
        roles << MessageListModel::StatusRole << MessageListModel::AccessibleDescriptionRole;
    if (a.edited != b.edited)
        roles << MessageListModel::EditedRole << MessageListModel::AccessibleDescriptionRole;
    return roles;
}
} // namespace

MessageListModel::MessageListModel(QObject *parent) : QAbstractListModel(parent) {}

void MessageListModel::bind(AppServices &services)
{
    m_services = &services;
}

void MessageListModel::setChatId(const QString &chatId)
{
    if (chatId == m_chatId)
        return;
    // A model serves one chat: the screen makes a new one for another chat.
    if (!m_chatId.isEmpty()) {
        qWarning("MessageListModel: chatId is set once");
        return;
    }
    // m_chatId is still empty here, so after bind() a second attempt with the same id goes
    // through.
    if (!m_services) {
        qWarning("MessageListModel: no services to take the chat from");
        return;
    }
    // Set before attach(), which already inserts rows: a view may read them at once, and
    // ShowSenderRole looks the chat up by this id.
    m_chatId = chatId;
    attach(*m_services->messages(chatId), *m_services->chats(), *m_services->contacts(), m_services->clock());
    // The callback captures this; the model owns the timer, so the two end together.
    m_dayTimer = std::make_unique<DayTimer>(m_services->clock(), m_services->scheduler(), [this] { refreshTimes(); });
    connect(m_services->translations(), &Translations::changed, this, &MessageListModel::retranslate);
    emit chatIdChanged();
}

// The chat id comes from the notifier, so a later setChatId() with another id is refused. This
// path starts no day timer and connects no language change; refreshTimes() and retranslate() are
// left to the caller.
MessageListModel::MessageListModel(MessagesNotifier &notifier, ChatsNotifier &chats, const Contacts &contacts,
                                   const Clock &clock, QObject *parent)
    : QAbstractListModel(parent), m_chatId(notifier.chatId())
{
    attach(notifier, chats, contacts, clock);
}

MessageListModel::~MessageListModel()
{
    // Takes back only what open() reported. m_chats is a QPointer, so a chat list destroyed
    // earlier reads as null.
    if (m_shown && m_chats)
        m_chats->setOnScreen(m_chatId, false);
}

void MessageListModel::attach(MessagesNotifier &notifier, ChatsNotifier &chats, const Contacts &contacts,
                              const Clock &clock)
{
    m_notifier = &notifier;
    m_chats = &chats;
    m_contacts = &contacts;
    m_clock = &clock;
    connect(m_notifier, &MessagesNotifier::stateChanged, this, &MessageListModel::sync);
    connect(m_notifier, &MessagesNotifier::messageSent, this, &MessageListModel::messageSent);
    // Comes last, because deriving rows needs the contacts and the clock set above.
    sync();
}

int MessageListModel::rowCount(const QModelIndex &parent) const
{
    // A list has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_msgs.size());
}

bool MessageListModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_notifier && m_notifier->canFetchOlder();
}

void MessageListModel::fetchMore(const QModelIndex &parent)
{
    // Only asks for the page. The rows come in through sync() when the notifier reports its new
    // state.
    if (canFetchMore(parent))
        m_notifier->fetchOlder();
}

PvUser MessageListModel::sender(const QString &id) const
{
    // Without contacts, before attach() or after they are destroyed, the id still gives a user
    // that can be shown.
    return m_contacts ? m_contacts->user(id) : Contacts::stranger(id);
}

QHash<int, QByteArray> MessageListModel::roleNames() const
{
    return {
        {MessageIdRole, "messageId"},
        {TextRole, "text"},
        {TimeTextRole, "timeText"},
        {OwnRole, "own"},
        {StatusRole, "status"},
        {MessageTypeRole, "messageType"},
        {EditedRole, "edited"},
        {ForwardedFromRole, "forwardedFrom"},
        {DateChipTextRole, "dateChipText"},
        {ShowUnreadDividerRole, "showUnreadDivider"},
        {IsTailRole, "isTail"},
        {HasReplyRole, "hasReply"},
        {ReplyToIdRole, "replyToId"},
        {ReplyTextRole, "replyText"},
        {ReplySenderNameRole, "replySenderName"},
        {SenderIdRole, "senderId"},
        {SenderNameRole, "senderName"},
        {SenderColorIndexRole, "senderColorIndex"},
        {SenderInitialsRole, "senderInitials"},
        {ShowSenderRole, "showSender"},
        {FileNameRole, "fileName"},
        {AccessibleTextRole, "accessibleText"},
        {AccessibleDescriptionRole, "accessibleDescription"},
    };
}

QVariant MessageListModel::data(const QModelIndex &index, int role) const
{
    // Refuses invalid indexes and rows out of range, so value() can take its position as given.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return value(rowToIndex(index.row()), role);
}

QVariant MessageListModel::value(qsizetype k, int role) const
{
    const Message &m = m_msgs.at(k);
    // Reading any role derives the row and marks it valid. From then on announce() compares its
    // derived fields and reports their changes.
    const Derived &d = derived(k);
    switch (Role(role)) {
    case MessageIdRole:
        return m.id;
    case TextRole:
        return m.text;
    case TimeTextRole:
        return Fmt::hm(m.time);
    case OwnRole:
        return m.isOwn();
    case StatusRole:
        return int(m.status);
    case MessageTypeRole:
        return int(m.type);
    case EditedRole:
        return m.edited;
    case ForwardedFromRole:
        return m.forwardedFrom.value_or(QString());
    case DateChipTextRole:
        return d.dateChip;
    case ShowUnreadDividerRole:
        return d.divider;
    case IsTailRole:
        return d.isTail;
    case HasReplyRole:
        return d.hasReply;
    case ReplyToIdRole:
        return m.replyToId.value_or(QString());
    case ReplyTextRole:
        return d.replyText;
    case ReplySenderNameRole:
        return d.replySender;
    case SenderIdRole:
        return m.senderId;
    case SenderNameRole:
        return sender(m.senderId).firstName;
    case SenderColorIndexRole:
        return AvatarFace::forUser(sender(m.senderId)).colorIndex;
    case SenderInitialsRole:
        return sender(m.senderId).initials();
    case ShowSenderRole: {
        // Read from the chat list at each call and not cached; a chat that is not found gives
        // false.
        const Chat *chat = m_chats ? m_chats->find(m_chatId) : nullptr;
        return chat && chat->type == ChatType::Group && !m.isOwn();
    }
    case FileNameRole:
        return fileName(m);
    case AccessibleTextRole:
        return accessibleText(m);
    case AccessibleDescriptionRole: {
        const PvUser who = sender(m.senderId);
        return accessibleDescription(m, who.isMe ? tr("Siz", "the user, as the author of a message") : who.firstName);
    }
    }
    // Reached by roles outside the enum, such as Qt::DisplayRole.
    return {};
}

QString MessageListModel::fileName(const Message &m)
{
    //: The file name of a file message that came without one.
    return m.text.isEmpty() ? tr("hujjat.pdf") : m.text;
}

QString MessageListModel::accessibleText(const Message &m)
{
    // With no default label, the compiler can point out a message type added later. A photo with
    // the text "Sea" gives "Rasm: Sea".
    switch (m.type) {
    case MessageType::Photo:
        //: A photo read out with its caption (%1).
        return m.text.isEmpty() ? tr("Rasm") : tr("Rasm: %1").arg(m.text);
    case MessageType::Voice:
        return tr("Ovozli xabar");
    case MessageType::File:
        //: A file read out with its name (%1).
        return tr("Fayl: %1").arg(fileName(m));
    case MessageType::Text:
        break;
    }
    return m.text;
}

QString MessageListModel::accessibleDescription(const Message &m, const QString &senderName)
{
    // An own, edited message that was read gives the name, the time, "tahrirlangan" and "o'qildi",
    // joined by commas. An incoming one ends before the delivery state.
    QStringList parts{senderName, Fmt::hm(m.time)};
    if (m.edited)
        parts << tr("tahrirlangan", "message");
    if (m.isOwn()) {
        switch (m.status) {
        case MessageStatus::Sending:
            parts << tr("yuborilmoqda", "message status");
            break;
        case MessageStatus::Sent:
            parts << tr("yuborildi", "message status");
            break;
        case MessageStatus::Delivered:
            parts << tr("yetkazildi", "message status");
            break;
        case MessageStatus::Read:
            parts << tr("o'qildi", "message status");
            break;
        case MessageStatus::Failed:
            parts << tr("yuborilmadi", "message status");
            break;
        }
    }
    return parts.join(QStringLiteral(", "));
}

QString MessageListModel::newestOwnTextId() const
{
    for (qsizetype k = m_msgs.size() - 1; k >= 0; --k) {
        const Message &m = m_msgs.at(k);
        // Photos and files are passed over even when they carry text.
        if (m.isOwn() && m.type == MessageType::Text)
            return m.id;
    }
    return {};
}

qsizetype MessageListModel::findMessage(const QString &id) const
{
    // The newest messages are the ones looked for most: start there.
    for (qsizetype k = m_msgs.size() - 1; k >= 0; --k) {
        if (m_msgs.at(k).id == id)
            return k;
    }
    return -1;
}

const MessageListModel::Derived &MessageListModel::derived(qsizetype k) const
{
    Derived &d = m_derived[size_t(k)];
    if (!d.valid) {
        // derive() may fill the cached instant of this very row, so the two instant fields are
        // copied after the call; copying them earlier could lose that work. The reference d stays
        // good because derive() never resizes m_derived.
        Derived fresh = derive(k, m_clock->now());
        fresh.instant = d.instant;
        fresh.haveInstant = d.haveInstant;
        d = std::move(fresh);
    }
    return d;
}

qint64 MessageListModel::instant(qsizetype k) const
{
    // A message's time never changes, so the cache lives as long as its row.
    const Derived &d = m_derived.at(size_t(k));
    // The two fields are mutable, so they can be filled through the const reference.
    if (!d.haveInstant) {
        d.instant = m_msgs.at(k).time.toMSecsSinceEpoch();
        d.haveInstant = true;
    }
    return d.instant;
}

// Searches outwards from the quoting message: back to the oldest, then forward to the newest. The
// message itself is skipped, so one that names its own id finds nothing.
qsizetype MessageListModel::findNear(const QString &id, qsizetype from) const
{
    // A quote nearly always points a little way back: look there first.
    for (qsizetype k = from - 1; k >= 0; --k) {
        if (m_msgs.at(k).id == id)
            return k;
    }
    for (qsizetype k = from + 1; k < m_msgs.size(); ++k) {
        if (m_msgs.at(k).id == id)
            return k;
    }
    return -1;
}

MessageListModel::Derived MessageListModel::derive(qsizetype k, const QDateTime &now) const
{
    const Message &m = m_msgs.at(k);
    Derived d;
    d.valid = true;
    // Chip texts differ exactly when calendar dates differ, so the date
    // decides and the text is made only where a chip stands.
    if (k == 0 || m_msgs.at(k - 1).time.date() != m.time.date())
        d.dateChip = Fmt::dateChip(m.time, now);
    // The newest message has nothing after it and so ends its run.
    if (k + 1 == m_msgs.size()) {
        d.isTail = true;
    } else {
        const Message &n = m_msgs.at(k + 1);
        // Whole minutes, rounded towards zero: 299000 ms / 60000 is 4 and the run goes on, 300000
        // ms gives 5 and breaks it. A next message with an earlier time gives zero or less and
        // does not break it.
        const qint64 minutes = (instant(k + 1) - instant(k)) / 60000;
        d.isTail = n.senderId != m.senderId || minutes > runBreakMinutes;
    }
    d.divider = !m_firstUnreadId.isEmpty() && m.id == m_firstUnreadId;
    if (m.replyToId) {
        // When the quoted message is not among the rows held, hasReply stays false although
        // ReplyToIdRole still gives the id. Once an older page brings that message, prependOlder()
        // has this row derived again.
        const qsizetype q = findNear(*m.replyToId, k);
        if (q >= 0) {
            const Message &quoted = m_msgs.at(q);
            const PvUser who = sender(quoted.senderId);
            d.hasReply = true;
            d.replyText = messageTypeWord(quoted);
            d.replySender = who.isMe ? tr("Siz", "the user, as the author of a message") : who.firstName;
        }
    }
    return d;
}

void MessageListModel::updateFirstUnread(std::vector<qsizetype> &dirty)
{
    // The last `unreadAtOpen` messages count as unread; once placed, the
    // divider stays with its message.
    if (m_unreadAtOpen <= 0 || !m_firstUnreadId.isEmpty() || m_msgs.isEmpty())
        return;
    // With 10 messages and 3 unread, k is 7, so positions 7, 8 and 9 stand below the divider.
    const qsizetype k = m_msgs.size() - m_unreadAtOpen;
    // With 50 unread and 30 held, k is -20 and nothing is placed yet. Later syncs try again: once
    // 30 older messages are added, 60 - 50 gives position 10.
    if (k < 0 || k >= m_msgs.size())
        return;
    m_firstUnreadId = m_msgs.at(k).id;
    dirty.push_back(k);
    emit unreadChanged();
}

void MessageListModel::sync()
{
    if (!m_notifier)
        return;
    const QList<Message> &next = m_notifier->state();
    const int countBefore = count();
    Changes changes;
    if (m_msgs.isEmpty() && !next.isEmpty())
        insertAll(next);
    else if (!applyOne(next, changes)) {
        // The order matters: merge() moves positions, indexQuotes() records the new ones, and only
        // then can markQuotesOf() name the right rows.
        const QSet<QString> touched = merge(next, changes);
        indexQuotes();
        markQuotesOf(touched, changes);
    }
    // Before announce(), so that the row taking the divider is derived with the new id. This also
    // places the divider when the messages load after open().
    updateFirstUnread(changes.dirty);
    announce(changes);
    // Sent last, when the rows and their roles are already up to date.
    if (count() != countBefore)
        emit countChanged();
}

// Each case checks that the described change fits both lists before touching anything, so false
// leaves the model as it was and merge() can start from it.
bool MessageListModel::applyOne(const QList<Message> &next, Changes &changes)
{
    using Kind = MessagesNotifier::Change::Kind;
    const MessagesNotifier::Change &change = m_notifier->lastChange();
    // What the index means depends on the kind: the new message's position when appended, the
    // position in the old list when removed, and the number of older messages added when
    // prepended.
    const qsizetype k = change.index;
    std::vector<qsizetype> &dirty = changes.dirty;
    switch (change.kind) {
    case Kind::Any:
        return false;
    case Kind::Appended: {
        if (next.size() != m_msgs.size() + 1 || k != m_msgs.size())
            return false;
        // The newest message is row 0, so an append to the list is an insert at the top of the
        // model.
        beginInsertRows({}, 0, 0);
        m_msgs.append(next.at(k));
        m_derived.push_back(Derived{});
        endInsertRows();
        // An append moves no other position, so the index only gains one entry.
        if (next.at(k).replyToId)
            m_quoters[*next.at(k).replyToId].push_back(k);
        // The message before may stop being the end of its run.
        dirty.push_back(k - 1);
        dirty.push_back(k);
        return true;
    }
    case Kind::Replaced: {
        if (next.size() != m_msgs.size() || k < 0 || k >= m_msgs.size() || m_msgs.at(k).id != next.at(k).id)
            return false;
        const QList<int> roles = contentRoles(m_msgs.at(k), next.at(k));
        if (roles.isEmpty())
            return true;
        // A quote shows the quoted text (or kind) and sender; a new status
        // changes no quote, so the conversation is not searched for them.
        const bool quotedChanged = m_msgs.at(k).text != next.at(k).text || m_msgs.at(k).type != next.at(k).type;
        changes.ownRoles.insert(k, roles);
        // Compared before the next line overwrites the old message.
        const bool retargeted = m_msgs.at(k).replyToId != next.at(k).replyToId;
        m_msgs[k] = next.at(k);
        if (retargeted)
            indexQuotes();
        // The whole message was replaced, its time included, so the instant is worked out again
        // when needed.
        m_derived[size_t(k)].haveInstant = false;
        dirty.push_back(k);
        if (quotedChanged)
            markQuotesOf({next.at(k).id}, changes);
        return true;
    }
    case Kind::Removed: {
        if (next.size() + 1 != m_msgs.size() || k < 0 || k >= m_msgs.size() || m_msgs.at(k).id != change.id)
            return false;
        // Worked out while the message still counts: of 5 messages, position 1 is row 3.
        const int row = indexToRow(k);
        beginRemoveRows({}, row, row);
        m_msgs.removeAt(k);
        m_derived.erase(m_derived.begin() + k);
        endRemoveRows();
        // Positions after the removed message moved down by one, so the old index would point at
        // the wrong rows.
        indexQuotes();
        // The two former neighbours now meet: k - 1 may end a run or stop ending it, and k, which
        // was k + 1, may gain or lose its date chip.
        dirty.push_back(k - 1);
        dirty.push_back(k);
        markQuotesOf({change.id}, changes);
        return true;
    }
    case Kind::Prepended:
        // The message right after the added ones has to be the oldest one held; otherwise the
        // lists differ in some other way.
        if (k <= 0 || next.size() != m_msgs.size() + k || (!m_msgs.isEmpty() && next.at(k).id != m_msgs.at(0).id))
            return false;
        prependOlder(next, k, changes);
        return true;
    }
    return false;
}

void MessageListModel::prependOlder(const QList<Message> &next, qsizetype added, Changes &changes)
{
    // Oldest rows are the last ones of the model: the view, laid out bottom
    // to top, grows upwards and what is on screen stays where it is.
    const int first = int(m_msgs.size());
    // With 30 messages held and 20 arriving, the new rows are 30 to 49.
    beginInsertRows({}, first, first + int(added) - 1);
    m_msgs = next;
    m_msgs.detach();
    // Empty entries go in front, so the held messages keep their derived fields at their new
    // positions.
    m_derived.insert(m_derived.begin(), size_t(added), Derived{});
    endInsertRows();
    indexQuotes();
    // The message that was oldest may lose its date chip; quotes of the new
    // messages now find them.
    changes.dirty.push_back(added);
    QSet<QString> arrived;
    for (qsizetype k = 0; k < added; ++k)
        arrived.insert(m_msgs.at(k).id);
    markQuotesOf(arrived, changes);
}

void MessageListModel::insertAll(const QList<Message> &next)
{
    // Expects an empty model and at least one message, which sync() checks; an empty list would
    // give a last row of -1.
    beginInsertRows({}, 0, int(next.size()) - 1);
    // A copy of its own with room to grow, so that the conversation appends
    // and changes its list in place instead of copying all of it on its next
    // change, and the next messages go in without moving every row.
    const qsizetype room = next.size() + next.size() / 8 + 16;
    m_msgs = next;
    // A list the conversation reserved room in keeps it when copied; reserve()
    // alone would share that list.
    m_msgs.detach();
    // 800 messages get room for 800 + 100 + 16 = 916.
    m_msgs.reserve(room);
    m_derived.reserve(size_t(room));
    // Has to match m_msgs before endInsertRows(), since a view may read rows as soon as that is
    // signalled.
    m_derived.assign(size_t(next.size()), Derived{});
    endInsertRows();
    indexQuotes();
    // The newest screenfuls are read at once; older rows wait until scrolled to.
    for (qsizetype k = qMax<qsizetype>(0, m_msgs.size() - eagerRows); k < m_msgs.size(); ++k)
        derived(k);
}

QSet<QString> MessageListModel::merge(const QList<Message> &next, Changes &changes)
{
    // Collects the ids of changed and removed messages; inserted ones are not added.
    QSet<QString> touched;
    // Built only when the lists part ways: an append or an in-place change never needs it.
    QSet<QString> nextIds;
    bool haveNextIds = false;
    const auto inNext = [&](const QString &id) {
        if (!haveNextIds) {
            nextIds.reserve(next.size());
            for (const Message &m : next)
                nextIds.insert(m.id);
            haveNextIds = true;
        }
        return nextIds.contains(id);
    };
    std::vector<qsizetype> &dirty = changes.dirty;

    // Messages never change places, so one walk finds removals, insertions
    // and changes; k is the same position in both lists.
    qsizetype k = 0;
    // Held A B C against next A C D: A matches, B is not in next and is removed, C matches at
    // position 1, and D is inserted at position 2, row 0.
    while (k < m_msgs.size() || k < next.size()) {
        if (k < m_msgs.size() && k < next.size() && m_msgs.at(k).id == next.at(k).id) {
            const QList<int> roles = contentRoles(m_msgs.at(k), next.at(k));
            if (!roles.isEmpty()) {
                touched.insert(next.at(k).id);
                changes.ownRoles.insert(k, roles);
                m_msgs[k] = next.at(k);
                m_derived[size_t(k)].haveInstant = false;
                dirty.push_back(k);
            }
            ++k;
        } else if (k < m_msgs.size() && (k >= next.size() || !inNext(m_msgs.at(k).id))) {
            const int row = indexToRow(k);
            touched.insert(m_msgs.at(k).id);
            beginRemoveRows({}, row, row);
            m_msgs.removeAt(k);
            m_derived.erase(m_derived.begin() + k);
            endRemoveRows();
            // Later steps work at k or beyond, so positions noted earlier in the walk, here and in
            // ownRoles, stay right.
            dirty.push_back(k - 1);
            dirty.push_back(k);
        } else {
            // The insert adds one to the size, so the new message's row is the old size minus k.
            // next has an entry at k here, because a shorter next takes the removal branch.
            const int row = int(m_msgs.size() - k);
            beginInsertRows({}, row, row);
            m_msgs.insert(k, next.at(k));
            m_derived.insert(m_derived.begin() + k, Derived{});
            endInsertRows();
            dirty.push_back(k - 1);
            dirty.push_back(k);
            dirty.push_back(k + 1);
            ++k;
        }
    }
    return touched;
}

void MessageListModel::markQuotesOf(const QSet<QString> &touched, Changes &changes) const
{
    for (const QString &id : touched) {
        // Positions may repeat ones already listed; announce() drops the duplicates.
        const auto it = m_quoters.constFind(id);
        if (it != m_quoters.cend())
            changes.dirty.insert(changes.dirty.end(), it->begin(), it->end());
    }
}

void MessageListModel::indexQuotes()
{
    m_quoters.clear();
    // Quotes whose target is not held are indexed as well, which lets a page that brings the
    // target find them.
    for (qsizetype q = 0; q < m_msgs.size(); ++q) {
        if (const auto &target = m_msgs.at(q).replyToId)
            m_quoters[*target].push_back(q);
    }
}

void MessageListModel::announce(Changes &changes)
{
    std::vector<qsizetype> &dirty = changes.dirty;
    // One row can be marked several times, as a neighbour and as a quote; it is derived and
    // announced once.
    std::sort(dirty.begin(), dirty.end());
    dirty.erase(std::unique(dirty.begin(), dirty.end()), dirty.end());
    // One reading of the clock for the whole batch, so its date chips agree on the day.
    const QDateTime now = m_clock->now();
    for (const qsizetype k : dirty) {
        // Neighbours are marked without a range check, so -1 and the position past the end turn up
        // here.
        if (k < 0 || k >= m_msgs.size())
            continue;
        Derived &old = m_derived[size_t(k)];
        // Own fields were compared in the walk. A row inserted in this sync
        // has none and nothing to announce; a row nobody has read yet is
        // derived when it is first read.
        QList<int> roles = changes.ownRoles.value(k);
        if (!old.valid) {
            if (!roles.isEmpty()) {
                const QModelIndex at = index(indexToRow(k));
                emit dataChanged(at, at, roles);
            }
            continue;
        }
        Derived fresh = derive(k, now);
        // Copied after derive(), which may just have filled the old entry's instant.
        fresh.instant = old.instant;
        fresh.haveInstant = old.haveInstant;
        if (old.dateChip != fresh.dateChip)
            roles << DateChipTextRole;
        if (old.isTail != fresh.isTail)
            roles << IsTailRole;
        if (old.divider != fresh.divider)
            roles << ShowUnreadDividerRole;
        if (old.hasReply != fresh.hasReply)
            roles << HasReplyRole;
        if (old.replyText != fresh.replyText)
            roles << ReplyTextRole;
        if (old.replySender != fresh.replySender)
            roles << ReplySenderNameRole;
        // Stored before the signal, because a view answering dataChanged reads the new values back
        // through data().
        old = std::move(fresh);
        if (!roles.isEmpty()) {
            const QModelIndex at = index(indexToRow(k));
            emit dataChanged(at, at, roles);
        }
    }
}

void MessageListModel::open()
{
    if (!m_chats)
        return;
    // A repeated call does not report the chat as on screen again.
    if (!m_shown) {
        m_shown = true;
        m_chats->setOnScreen(m_chatId, true);
    }
    const Chat *chat = m_chats->find(m_chatId);
    if (!chat || chat->unreadCount <= 0)
        return;
    // Copied before markRead(), after which the chat's own count can no longer be relied on.
    m_unreadAtOpen = chat->unreadCount;
    emit unreadChanged();
    m_chats->markRead(m_chatId);
    std::vector<qsizetype> dirty;
    updateFirstUnread(dirty);
    for (const qsizetype k : dirty) {
        // A row already derived is patched in place; any other gets its divider from
        // m_firstUnreadId when it is first read.
        if (m_derived[size_t(k)].valid)
            m_derived[size_t(k)].divider = true;
        const QModelIndex at = index(indexToRow(k));
        emit dataChanged(at, at, {ShowUnreadDividerRole});
    }
}

void MessageListModel::send(const QString &text, const QString &replyToId)
{
    // An empty id becomes nullopt, so the notifier gets no reply target instead of an empty one.
    if (m_notifier)
        m_notifier->send(text, replyToId.isEmpty() ? std::nullopt : std::optional<QString>(replyToId));
}

void MessageListModel::edit(const QString &messageId, const QString &text)
{
    if (m_notifier)
        m_notifier->edit(messageId, text);
}

void MessageListModel::remove(const QString &messageId)
{
    if (m_notifier)
        m_notifier->deleteMessage(messageId);
}

void MessageListModel::resend(const QString &messageId)
{
    if (m_notifier)
        m_notifier->resend(messageId);
}

int MessageListModel::rowOf(const QString &messageId) const
{
    const qsizetype k = findMessage(messageId);
    // The oldest of 5 messages is position 0 and gives row 4.
    return k < 0 ? -1 : indexToRow(k);
}

void MessageListModel::retranslate()
{
    // Every row is made anew when next read; a message's instant stays.
    for (Derived &d : m_derived)
        d.valid = false;
    // An empty model has no first or last index to name. File names and spoken texts are not
    // cached, so announcing them is enough to have them built again.
    if (!m_msgs.isEmpty()) {
        emit dataChanged(index(0), index(int(m_msgs.size()) - 1),
                         {DateChipTextRole, ReplyTextRole, ReplySenderNameRole, FileNameRole, AccessibleTextRole,
                          AccessibleDescriptionRole});
    }
}

void MessageListModel::refreshTimes()
{
    // Only the wording of a chip depends on the clock. Whether a row has one depends on its
    // neighbour's date, so rows without a chip are passed over.
    const QDateTime now = m_clock->now();
    for (qsizetype k = 0; k < m_msgs.size(); ++k) {
        Derived &d = m_derived[size_t(k)];
        // Rows nobody has read take the new day when they are first read.
        if (!d.valid || d.dateChip.isEmpty())
            continue;
        QString chip = Fmt::dateChip(m_msgs.at(k).time, now);
        if (chip != d.dateChip) {
            d.dateChip = std::move(chip);
            const QModelIndex at = index(indexToRow(k));
            emit dataChanged(at, at, {DateChipTextRole});
        }
    }
}

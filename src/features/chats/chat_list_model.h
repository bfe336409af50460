#pragma once

#include "core/services/services_bound.h"
#include "models/chat.h"
#include "platform/day_timer.h"
#include "state/sorted_chats.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QSet>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

class ChatsNotifier;
class TypingChats;
class Clock;

// The chat list as QML shows it: the display order, filtered by `query`, one
// row per chat with everything its tile shows. Updates arrive as inserts,
// removes, moves and dataChanged with the roles that changed, never as a
// reset, so delegates keep their identity and swipe state when a chat moves.
class ChatListModel : public QAbstractListModel, public ServicesBound
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // Case-insensitive substring of the display name; not trimmed.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        ChatIdRole = Qt::UserRole + 1,
        DisplayNameRole,
        ChatTypeRole,         // ChatType
        AvatarKindRole,       // AvatarKind
        AvatarColorIndexRole, // 0..7
        AvatarTextRole,       // initials, group letter, "👥", "?"; empty for saved
        OnlineRole,           // show the online dot
        AvatarImageRole,      // the person's own picture (a local file), or empty
        MutedRole,
        PinnedRole,
        UnreadCountRole,
        ShowBadgeRole, // unread count above 0
        ShowPinRole,   // pinned and no badge
        TimeTextRole,  // Fmt.chatListTime of the last message
        OwnRole,       // own last message outside saved messages: status icon and "Siz: "
        StatusRole,    // MessageStatus of the last message
        PreviewTextRole,
        PreviewIconRole, // "photo", "voice", "file" or ""
        TypingRole,
        OneLineRole, // nothing for the second line (an empty chat): the name alone, centred
        LastMessageIdRole,
        AccessibleTextRole, // the whole row as one line for a screen reader
    };
    Q_ENUM(Role)

    explicit ChatListModel(QObject *parent = nullptr);
    ChatListModel(ChatsNotifier &chats, TypingChats &typing, const Clock &clock, QObject *parent = nullptr);

    // The preview line of a row: the last message, after "Siz: " or a group
    // member's name.
    static QString previewText(const Chat &chat);
    // The row read as one item: name, unread count, last message (or the
    // typing note) and time, without the isolate marks of the shown texts.
    static QString accessibleText(const Chat &chat, bool typing, const QString &timeText);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    // Also follows the day: time texts change at midnight.
    void bind(AppServices &services) override;

    QString query() const { return m_query; }
    void setQuery(const QString &query);
    int count() const { return int(m_rows.size()); }

    Q_INVOKABLE QString chatIdAt(int row) const;
    Q_INVOKABLE int rowOf(const QString &chatId) const;
    // Re-reads the clock for the time column (after midnight the day words shift).
    Q_INVOKABLE void refreshTimes();
    // Another language's texts are in force: names, previews and times are
    // shown anew, and the query filters by the new names.
    void retranslate();

signals:
    void queryChanged();
    void countChanged();

private:
    struct Row
    {
        // Shared, so moving and removing rows of a long list moves pointers.
        std::shared_ptr<const Chat> chat;
        bool typing = false;
        ChatOrderKey key;
    };
    // A chat of the display order (shown or filtered out).
    struct Ordered
    {
        ChatOrderKey key;
        QString lowerName;
    };

    void attach(ChatsNotifier &chats, TypingChats &typing, const Clock &clock);
    QVariant value(const Row &row, int role) const;
    QList<int> changedRoles(const Row &before, const Row &after) const;
    // Compares every row with the state: after a load, a deletion, anything
    // whose extent is unknown.
    void sync();
    void chatsChanged();
    void typingChanged();
    // One chat changed in place: moves, inserts, removes or updates one row.
    void updateOne(const QString &id);
    // Only the query changed: rows leave and come, nothing moves.
    void applyQuery();
    bool matches(const QString &lowerName) const;
    qint64 instantOf(const Message &m);
    const QString &lowerNameOf(const Chat &c);
    // Rebuilds the display order of every chat and returns the shown ones.
    QList<Chat> shownChats(std::vector<ChatOrderKey> &keys);
    void insertAll(const QList<Chat> &next);
    void removeLeaving(const QList<Chat> &next);
    // Moves rows and inserts new ones until the order is the one of `next`.
    void placeInOrder(const QList<Chat> &next);
    void updateContents(const QList<Chat> &next);
    qsizetype indexOf(const QString &id, qsizetype hint = 0) const;
    // The row of a shown chat, found by its key: -1 when it is not shown.
    qsizetype rowOfKey(const QString &id) const;
    qsizetype rowLowerBound(const ChatOrderKey &key) const;
    qsizetype orderLowerBound(const ChatOrderKey &key) const;
    void moveRow(qsizetype from, qsizetype to);
    Row makeRow(const Chat &chat, const ChatOrderKey &key) const;

    QPointer<ChatsNotifier> m_chats;
    QPointer<TypingChats> m_typing;
    const Clock *m_clock = nullptr;
    // Time texts name the day; they change at midnight.
    std::unique_ptr<DayTimer> m_dayTimer;
    QString m_query;
    QString m_needle;
    QList<Row> m_rows;
    // Every chat that is not archived, in display order, and each one's key by
    // id; valid after the first sync.
    std::vector<Ordered> m_order;
    QHash<QString, ChatOrderKey> m_keys;
    bool m_orderValid = false;
    // The typing set the rows show.
    QSet<QString> m_typingShown;
    // Instants of last messages by message id (with the time they were made
    // from), and lower-cased names by chat id (with the name they were made
    // from: a contact may be renamed).
    QHash<QString, std::pair<QDateTime, qint64>> m_instants;
    QHash<QString, std::pair<QString, QString>> m_lowerNames;
};

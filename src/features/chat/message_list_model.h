#pragma once

#include "core/services/services_bound.h"
#include "models/message.h"
#include "models/pv_user.h"
#include "platform/day_timer.h"

#include <QAbstractListModel>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

class ChatsNotifier;
class MessagesNotifier;
class Contacts;
class Clock;

// One conversation as the chat screen shows it, newest message first (row 0),
// for a ListView laid out bottom to top. Each row carries what the screen
// derives from a message's neighbours: the date chip above it, the unread
// divider, whether it ends a run, and the quoted message. A new message is one
// insert at row 0 plus dataChanged of the neighbour whose derived roles moved;
// nothing ever resets the model.
//
// The unread divider belongs to one visit of the chat: create one model per
// chat screen and call open() once the screen is shown.
class MessageListModel : public QAbstractListModel, public ServicesBound
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString chatId READ chatId WRITE setChatId NOTIFY chatIdChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int unreadAtOpen READ unreadAtOpen NOTIFY unreadChanged)
    Q_PROPERTY(QString firstUnreadId READ firstUnreadId NOTIFY unreadChanged)

public:
    enum Role {
        MessageIdRole = Qt::UserRole + 1,
        TextRole,
        TimeTextRole,    // Fmt.hm
        OwnRole,         // sender is "me"
        StatusRole,      // MessageStatus
        MessageTypeRole, // MessageType
        EditedRole,
        ForwardedFromRole, // "" when not forwarded
        DateChipTextRole,  // chip above this message, or ""
        ShowUnreadDividerRole,
        IsTailRole,          // last of a run: next is another sender or 5+ minutes later
        HasReplyRole,        // the quoted message is in this conversation
        ReplyToIdRole,       // "" when the message replies to nothing
        ReplyTextRole,       // "Rasm", "Ovozli xabar", "Fayl" or the quoted text
        ReplySenderNameRole, // "Siz" for an own quoted message, else the sender's first name
        SenderIdRole,
        SenderNameRole,       // first name
        SenderColorIndexRole, // 0..7
        SenderInitialsRole,
        ShowSenderRole,            // incoming message in a group chat
        FileNameRole,              // a file message's text, or "hujjat.pdf" when it has none
        AccessibleTextRole,        // what a screen reader says first: the text, or the kind of media
        AccessibleDescriptionRole, // sender, time and, for own messages, the delivery state
    };
    Q_ENUM(Role)

    explicit MessageListModel(QObject *parent = nullptr);
    MessageListModel(MessagesNotifier &notifier, ChatsNotifier &chats, const Contacts &contacts, const Clock &clock,
                     QObject *parent = nullptr);
    ~MessageListModel() override;

    // Before `chatId` is set.
    void bind(AppServices &services) override;

    static QString fileName(const Message &m);
    static QString accessibleText(const Message &m);
    static QString accessibleDescription(const Message &m, const QString &senderName);

    int rowCount(const QModelIndex &parent = {}) const override;
    // Older messages come a page at a time as the view reaches the oldest row.
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString chatId() const { return m_chatId; }
    void setChatId(const QString &chatId);
    int count() const { return int(m_msgs.size()); }
    int unreadAtOpen() const { return m_unreadAtOpen; }
    QString firstUnreadId() const { return m_firstUnreadId; }

    // Once per visit: takes the chat's unread count for the divider and marks
    // the chat read, so the list badge clears while the divider stays. From
    // then on, messages arriving in this chat do not count as unread.
    Q_INVOKABLE void open();
    // replyToId "" means no reply. messageSent(id) follows when stored.
    Q_INVOKABLE void send(const QString &text, const QString &replyToId = {});
    Q_INVOKABLE void edit(const QString &messageId, const QString &text);
    Q_INVOKABLE void remove(const QString &messageId);
    // Sends a failed message again.
    Q_INVOKABLE void resend(const QString &messageId);
    // Row of the message with this id, or -1.
    Q_INVOKABLE int rowOf(const QString &messageId) const;
    // The user's newest own text message, which Up in an empty composer edits; "" when none.
    Q_INVOKABLE QString newestOwnTextId() const;
    // Re-reads the clock for the date chips (after midnight "Bugun" turns "Kecha").
    Q_INVOKABLE void refreshTimes();
    // Another language's texts are in force: date chips, quotes and the
    // texts read out are made anew.
    void retranslate();

signals:
    void chatIdChanged();
    void countChanged();
    void unreadChanged();
    void messageSent(const QString &id);

private:
    struct Derived
    {
        QString dateChip;
        bool isTail = false;
        bool divider = false;
        bool hasReply = false;
        QString replyText;
        QString replySender;
        // Derived and possibly shown; a row nobody has read yet is derived when first read.
        bool valid = false;
        // The message time as an instant, once: converting a local time is costly.
        mutable qint64 instant = 0;
        mutable bool haveInstant = false;
    };

    void attach(MessagesNotifier &notifier, ChatsNotifier &chats, const Contacts &contacts, const Clock &clock);
    PvUser sender(const QString &id) const;
    // How many of the newest rows are derived when a conversation loads.
    static constexpr qsizetype eagerRows = 200;

    // Rows whose own or derived roles may have changed, and the own roles that did.
    struct Changes
    {
        std::vector<qsizetype> dirty;
        QHash<qsizetype, QList<int>> ownRoles;
    };

    void sync();
    void insertAll(const QList<Message> &next);
    // Follows a change of one message that the conversation described;
    // false when it described none (the rows are then compared).
    bool applyOne(const QList<Message> &next, Changes &changes);
    // Older rows the conversation put before the ones held.
    void prependOlder(const QList<Message> &next, qsizetype added, Changes &changes);
    // Walks the model and the notifier's list side by side: removals,
    // insertions and in-place changes. Returns the ids changed or removed.
    QSet<QString> merge(const QList<Message> &next, Changes &changes);
    // Quotes of changed or removed messages are derived again.
    void markQuotesOf(const QSet<QString> &touched, Changes &changes) const;
    void indexQuotes();
    // Derives the dirty rows again and reports the roles that changed.
    void announce(Changes &changes);
    void updateFirstUnread(std::vector<qsizetype> &dirty);
    Derived derive(qsizetype k, const QDateTime &now) const;
    // The derived fields of row k, derived now if nobody has read them yet.
    const Derived &derived(qsizetype k) const;
    qsizetype findMessage(const QString &id) const;
    qsizetype findNear(const QString &id, qsizetype from) const;
    qint64 instant(qsizetype k) const;
    qsizetype rowToIndex(int row) const { return m_msgs.size() - 1 - row; }
    int indexToRow(qsizetype k) const { return int(m_msgs.size() - 1 - k); }
    QVariant value(qsizetype k, int role) const;

    AppServices *m_services = nullptr;
    QPointer<MessagesNotifier> m_notifier;
    QPointer<ChatsNotifier> m_chats;
    QPointer<const Contacts> m_contacts;
    // open() told the chat list this chat is on screen.
    bool m_shown = false;
    const Clock *m_clock = nullptr;
    // Date chips name the day; they change at midnight.
    std::unique_ptr<DayTimer> m_dayTimer;
    QString m_chatId;
    // Oldest first, mirroring the conversation; rows are counted from the end.
    QList<Message> m_msgs;
    // Filled lazily: opening a long conversation derives only the rows the view reads.
    mutable std::vector<Derived> m_derived;
    // Where the quotes of each message stand, so an edit finds them without
    // a walk. Built when a conversation loads, extended by a send, and built
    // again whenever positions move (a removal) or a quote changes its target.
    QHash<QString, std::vector<qsizetype>> m_quoters;
    int m_unreadAtOpen = 0;
    QString m_firstUnreadId;
};

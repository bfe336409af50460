#pragma once

#include "models/message.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <vector>

class AppServices;
class ChatsNotifier;
class MessagesNotifier;
class MockData;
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
class MessageListModel : public QAbstractListModel, public QQmlParserStatus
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
        ShowSenderRole, // incoming message in a group chat
    };
    Q_ENUM(Role)

    // QML: takes its state from the services of the engine that creates it.
    explicit MessageListModel(QObject *parent = nullptr);
    MessageListModel(AppServices &services, const QString &chatId, QObject *parent = nullptr);
    MessageListModel(MessagesNotifier &notifier, ChatsNotifier &chats, const MockData &seed, const Clock &clock,
                     QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void classBegin() override;
    void componentComplete() override {}

    QString chatId() const { return m_chatId; }
    void setChatId(const QString &chatId);
    int count() const { return int(m_msgs.size()); }
    int unreadAtOpen() const { return m_unreadAtOpen; }
    QString firstUnreadId() const { return m_firstUnreadId; }

    // Once per visit: takes the chat's unread count for the divider and marks
    // the chat read, so the list badge clears while the divider stays.
    Q_INVOKABLE void open();
    // replyToId "" means no reply. messageSent(id) follows when stored.
    Q_INVOKABLE void send(const QString &text, const QString &replyToId = {});
    Q_INVOKABLE void edit(const QString &messageId, const QString &text);
    Q_INVOKABLE void remove(const QString &messageId);
    // Row of the message with this id, or -1.
    Q_INVOKABLE int rowOf(const QString &messageId) const;
    // The message for the reply bar, the edit field and the menu: found, id,
    // text, own, type, senderId, senderName (as the quote title reads it), preview.
    Q_INVOKABLE QVariantMap messageInfo(const QString &messageId) const;
    // Re-reads the clock for the date chips (after midnight "Bugun" turns "Kecha").
    Q_INVOKABLE void refreshTimes();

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
        bool fresh = true; // inserted in this sync: its row is new, nothing to announce
        // The message time as an instant, once: converting a local time is costly.
        mutable qint64 instant = 0;
        mutable bool haveInstant = false;
    };

    void attach(MessagesNotifier &notifier, ChatsNotifier &chats, const MockData &seed, const Clock &clock);
    void sync();
    void updateFirstUnread(std::vector<qsizetype> &dirty);
    Derived derive(qsizetype k, const QDateTime &now) const;
    qsizetype findMessage(const QString &id) const;
    qsizetype findNear(const QString &id, qsizetype from) const;
    qint64 instant(qsizetype k) const;
    qsizetype rowToIndex(int row) const { return m_msgs.size() - 1 - row; }
    int indexToRow(qsizetype k) const { return int(m_msgs.size() - 1 - k); }
    QVariant value(qsizetype k, int role) const;

    AppServices *m_services = nullptr;
    QPointer<MessagesNotifier> m_notifier;
    QPointer<ChatsNotifier> m_chats;
    const MockData *m_seed = nullptr;
    const Clock *m_clock = nullptr;
    QString m_chatId;
    // Oldest first, mirroring the conversation; rows are counted from the end.
    QList<Message> m_msgs;
    std::vector<Derived> m_derived;
    int m_unreadAtOpen = 0;
    QString m_firstUnreadId;
};

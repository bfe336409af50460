#pragma once

#include "data/store/message_store.h"

#include <QHash>
#include <vector>

// The demonstration's store: everything lives in this object and is gone at
// exit, so every start shows the seed again. It answers like the lasting
// store does (later, in order), so nothing above can tell them apart.
class MemoryMessageStore : public MessageStore
{
    Q_OBJECT

public:
    explicit MemoryMessageStore(QObject *parent = nullptr);

    void loadChats(std::function<void(QList<Chat>)> done) override;
    void loadFirstChats(int limit, std::function<void(QList<Chat>)> done) override;
    void loadContacts(std::function<void(QList<PvUser>)> done) override;
    void loadNewest(const QString &chatId, int limit, std::function<void(MessagePage)> done) override;
    void loadBefore(const QString &chatId, const QString &beforeId, int limit,
                    std::function<void(MessagePage)> done) override;
    void loadMessage(const QString &chatId, const QString &id,
                     std::function<void(std::optional<Message>)> done) override;
    void loadForgotten(std::function<void(QHash<QString, QDateTime>)> done) override;
    void loadForgottenMessages(std::function<void(QList<ForgottenMessage>)> done) override;
    void loadSending(std::function<void(QList<Message>)> done) override;
    void loadNewestServerId(std::function<void(QString)> done) override;
    bool appliesAtOnce() const override { return true; }

    void putChats(const QList<Chat> &chats, Done done = {}) override;
    void updateChat(const QString &chatId, const ChatChanges &changes, Done done = {}) override;
    void removeChat(const QString &chatId, Done done = {}) override;
    void putMessages(const QList<Message> &messages, Done done = {}) override;
    void addNewMessages(const QList<Message> &messages, Added done) override;
    void updateMessage(const QString &chatId, const QString &id, const MessageChanges &changes,
                       Done done = {}) override;
    void removeMessage(const QString &chatId, const QString &id, Done done = {}) override;
    void forgetMessage(const Message &message, Done done = {}) override;
    void putContacts(const QList<PvUser> &contacts, Done done = {}) override;
    void removeContact(const QString &id, Done done = {}) override;

private:
    // A chat as kept: its people by id, so a changed contact shows everywhere.
    struct ChatRow
    {
        Chat chat; // user, members and last message are filled in when read
        QString userId;
        QStringList memberIds;
    };
    struct Entry
    {
        qint64 ms = 0;
        qint64 seq = 0;
        Message message;
    };
    // One chat's messages in order of time, then of arrival.
    struct Timeline
    {
        std::vector<Entry> entries;
        QHash<QString, qint64> seqById;
        QHash<QString, qint64> msById;
    };

    template <typename T> void answer(std::function<void(T)> done, T value);
    void finish(StoreChanges changes, Done done);

    PvUser contact(const QString &id) const;
    Chat chatOf(const ChatRow &row) const;
    std::optional<Message> newest(const QString &chatId) const;
    qsizetype position(const Timeline &t, const QString &id) const;
    // Adds or replaces; true when it was added.
    bool put(const Message &m);
    // Puts the message and notes it in `changes` when it was new or different.
    void putNoting(const Message &m, StoreChanges &changes);
    std::optional<Message> find(const QString &chatId, const QString &id) const;
    // Notes the chat in `changes` when its last message is no longer `before`.
    void noteNewest(const QString &chatId, const std::optional<Message> &before, StoreChanges &changes) const;
    void putContact(const PvUser &u, StoreChanges &changes);
    MessagePage page(const QString &chatId, qsizetype end, int limit) const;

    QHash<QString, PvUser> m_contacts;
    QStringList m_contactOrder;
    QHash<QString, ChatRow> m_chats;
    QStringList m_chatOrder;
    QHash<QString, Timeline> m_timelines;
    QHash<QString, QDateTime> m_forgotten;
    QList<ForgottenMessage> m_forgottenMessages;
    qint64 m_nextSeq = 1;
};

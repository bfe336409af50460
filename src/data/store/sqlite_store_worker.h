#pragma once

#include "data/store/message_store.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <map>
#include <memory>

// The SQLite side of SqliteMessageStore: owns the one connection and does
// every query and write, always on the store's worker thread. Each write is
// one transaction, so a write is in the file whole or not at all.
class SqliteStoreWorker
{
public:
    static constexpr int schemaVersion = 5;

    SqliteStoreWorker(QString path, int busyTimeoutMs);
    ~SqliteStoreWorker();
    SqliteStoreWorker(const SqliteStoreWorker &) = delete;
    SqliteStoreWorker &operator=(const SqliteStoreWorker &) = delete;

    // Opens the file, or sets it aside and opens a new one, or runs in memory;
    // returns what was wrong on the way.
    MessageStore::Problem open();
    // Where a damaged or read-only file was moved to, if it was.
    QString asidePath() const { return m_asidePath; }
    // Why the last write failed; None after a write that was stored.
    MessageStore::Problem lastWriteProblem() const { return m_writeProblem; }

    // Statements are parsed once per connection. A statement left reading
    // holds its snapshot, so every one is finished after a read (and before a write).
    void finishAll();

    // Every chat in the order put; or, given a limit, the first chats in the list's display order.
    QList<Chat> chats(int limit = -1);
    QList<PvUser> contacts();
    QHash<QString, QDateTime> forgotten();
    QList<ForgottenMessage> forgottenMessages();
    MessagePage newest(const QString &chatId, int limit);
    MessagePage before(const QString &chatId, const QString &beforeId, int limit);
    std::optional<Message> message(const QString &chatId, const QString &id);
    QList<Message> sending();
    QString newestServerId();

    // Each returns nothing when the write was not stored.
    std::optional<StoreChanges> putChats(const QList<Chat> &chats);
    std::optional<StoreChanges> updateChat(const QString &chatId, const ChatChanges &changes);
    std::optional<StoreChanges> removeChat(const QString &chatId);
    std::optional<StoreChanges> putMessages(const QList<Message> &messages);
    std::optional<StoreChanges> addNewMessages(const QList<Message> &messages);
    std::optional<StoreChanges> updateMessage(const QString &chatId, const QString &id, const MessageChanges &changes);
    std::optional<StoreChanges> removeMessage(const QString &chatId, const QString &id);
    std::optional<StoreChanges> forgetMessage(const Message &message);
    std::optional<StoreChanges> putContacts(const QList<PvUser> &contacts);
    std::optional<StoreChanges> removeContact(const QString &id);

private:
    enum class Opened { Ok, NotOurs, Newer, Busy, Full, Failed };

    Opened openAt(const QString &file);
    Opened migrate();
    Opened classify(const QSqlError &e) const;
    // Sets whatever is at the path aside and opens a new file there.
    MessageStore::Problem startFresh(MessageStore::Problem problem);
    void openInMemory();
    void close();
    bool setAside();

    // Runs `body` inside one immediate transaction; false (rolled back) when
    // any statement failed or `body` said no.
    bool write(const std::function<bool()> &body);
    QSqlQuery &cached(const QString &sql);
    bool exec(QSqlQuery &q);
    void noteFailure(const QSqlQuery &q);

    std::optional<Chat> chat(const QString &chatId);
    std::optional<Message> newestOf(const QString &chatId);
    bool chatExists(const QString &chatId);
    PvUser contact(const QString &id);
    bool putContact(const PvUser &u, StoreChanges &changes);
    // Adds or replaces; `was` is what it replaced.
    bool putMessage(const Message &m, std::optional<Message> *was);
    // The row as `m` has it, whatever the file held; or, `onlyIfNew`, only
    // when the file has none under its id (`added` tells whether it had none).
    bool writeMessage(const Message &m, bool onlyIfNew = false, bool *added = nullptr);
    void noteNewest(const QString &chatId, const std::optional<Message> &before, StoreChanges &changes);
    // Within a write: the one stored message, and what that changes of its chat.
    bool deleteMessage(const QString &chatId, const QString &id, StoreChanges &changes);
    std::optional<StoreChanges> writeMessages(const QList<Message> &messages,
                                              const std::function<bool(const Message &, StoreChanges &)> &each);
    MessagePage pageEndingAt(const QString &chatId, std::optional<std::pair<qint64, qint64>> end, int limit);

    QString m_path;
    QString m_connection;
    QSqlDatabase m_db;
    std::map<QString, std::unique_ptr<QSqlQuery>> m_statements; // stay put while others are added
    int m_busyTimeoutMs;
    QString m_asidePath;
    MessageStore::Problem m_writeProblem = MessageStore::Problem::None;
    bool m_failed = false; // a statement of the current write failed
    QSqlError m_lastError;
};

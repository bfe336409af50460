#pragma once

#include "data/store/message_store.h"

#include <QThread>
#include <memory>

class SqliteStoreWorker;

// An account's store in an SQLite file (write-ahead log, versioned schema).
//
// All work happens on the store's own thread, which owns the connection; the
// caller's thread only posts commands and receives answers. The file is
// opened there too: until `ready`, commands wait in line behind the opening.
// A file that cannot be used is never deleted: it is set aside (see
// `problem`), and the store goes on in a new file or, when not even that is
// possible, in memory for this run.
class SqliteMessageStore : public MessageStore
{
    Q_OBJECT

public:
    // How long a write waits for another process that holds the file.
    static constexpr int defaultBusyTimeoutMs = 5000;

    explicit SqliteMessageStore(const QString &path, int busyTimeoutMs = defaultBusyTimeoutMs,
                                QObject *parent = nullptr);
    // Finishes every command made so far before it returns.
    ~SqliteMessageStore() override;

    QString path() const { return m_path; }
    bool isReady() const { return m_ready; }
    // Where an unusable file was moved, once ready; empty when none was.
    QString asidePath() const { return m_asidePath; }

    // Blocks until every command made so far has reached the file (its
    // answer still comes through the event loop): for a caller that must know.
    void waitForWrites();

    void loadChats(std::function<void(QList<Chat>)> done) override;
    void loadFirstChats(int limit, std::function<void(QList<Chat>)> done) override;
    void loadContacts(std::function<void(QList<PvUser>)> done) override;
    void loadNewest(const QString &chatId, int limit, std::function<void(MessagePage)> done) override;
    void loadBefore(const QString &chatId, const QString &beforeId, int limit,
                    std::function<void(MessagePage)> done) override;
    void loadMessage(const QString &chatId, const QString &id,
                     std::function<void(std::optional<Message>)> done) override;
    void loadSending(std::function<void(QList<Message>)> done) override;
    void loadNewestServerId(std::function<void(QString)> done) override;

    void putChats(const QList<Chat> &chats, Done done = {}) override;
    void updateChat(const QString &chatId, const ChatChanges &changes, Done done = {}) override;
    void removeChat(const QString &chatId, Done done = {}) override;
    void loadForgotten(std::function<void(QHash<QString, QDateTime>)> done) override;
    void loadForgottenMessages(std::function<void(QList<ForgottenMessage>)> done) override;
    void putMessages(const QList<Message> &messages, Done done = {}) override;
    void addNewMessages(const QList<Message> &messages, Added done) override;
    void updateMessage(const QString &chatId, const QString &id, const MessageChanges &changes,
                       Done done = {}) override;
    void removeMessage(const QString &chatId, const QString &id, Done done = {}) override;
    void forgetMessage(const Message &message, Done done = {}) override;
    void putContacts(const QList<PvUser> &contacts, Done done = {}) override;
    void removeContact(const QString &id, Done done = {}) override;

signals:
    // The file is open (or set aside, see `problem`).
    void ready();

private:
    using Write = std::function<std::optional<StoreChanges>(SqliteStoreWorker &)>;

    void onWorker(std::function<void()> work);
    template <typename T> void query(std::function<T(SqliteStoreWorker &)> read, std::function<void(T)> done);
    void command(Write change, Done done);

    QString m_path;
    QString m_asidePath;
    bool m_ready = false;
    QThread m_thread;
    QObject *m_workerContext = nullptr;          // lives on m_thread
    std::unique_ptr<SqliteStoreWorker> m_worker; // touched on m_thread only
};

/*
 * Runs an SQLite store behind a thread of its own and brings the results back to the thread of
 * this object. Queries and commands are functions posted to one event queue, so they run one at a
 * time in call order, after the opening that the constructor posts first. Answers are posted back
 * the same way. The members are split by thread: m_worker is used over there, while m_ready,
 * m_asidePath and the signals are handled here.
 */
#include "data/store/sqlite_message_store.h"

#include "data/store/sqlite_store_worker.h"

#include <QMetaObject>

SqliteMessageStore::SqliteMessageStore(const QString &path, int busyTimeoutMs, QObject *parent)
    : MessageStore(parent), m_path(path), m_workerContext(new QObject)
{
    m_thread.setObjectName(QStringLiteral("parlavo-store"));
    // Functions invoked on this object run on m_thread. It has no parent, since an object with a
    // parent cannot be moved to another thread.
    m_workerContext->moveToThread(&m_thread);
    m_thread.start();
    onWorker([this, path, busyTimeoutMs] {
        // Made here, so that the connection belongs to this thread.
        m_worker = std::make_unique<SqliteStoreWorker>(path, busyTimeoutMs);
        const Problem problem = m_worker->open();
        const QString aside = m_worker->asidePath();
        // The members are set in a function posted back to this object, not in the worker's, so
        // one thread alone touches them. They are set before ready() is sent, so a slot already
        // sees isReady() as true.
        QMetaObject::invokeMethod(
            this,
            [this, problem, aside] {
                m_asidePath = aside;
                m_ready = true;
                report(problem);
                emit ready();
            },
            Qt::QueuedConnection);
    });
}

SqliteMessageStore::~SqliteMessageStore()
{
    // Queued last, so the work posted before it runs first. The worker is destroyed on the thread
    // that made its connection, as Qt's SQL classes require, and only then is the event loop
    // stopped. Answers still waiting for this object are dropped with it, so their callbacks do
    // not run.
    QMetaObject::invokeMethod(
        m_workerContext, [this] { m_worker.reset(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_workerContext;
}

void SqliteMessageStore::waitForWrites()
{
    // An empty function that blocks until its turn comes: whatever was posted earlier has run by
    // then. Called from the store's own thread, it would wait for itself forever.
    QMetaObject::invokeMethod(
        m_workerContext, [] {}, Qt::BlockingQueuedConnection);
}

void SqliteMessageStore::onWorker(std::function<void()> work)
{
    QMetaObject::invokeMethod(m_workerContext, std::move(work), Qt::QueuedConnection);
}

template <typename T>
void SqliteMessageStore::query(std::function<T(SqliteStoreWorker &)> read, std::function<void(T)> done)
{
    onWorker([this, read = std::move(read), done = std::move(done)]() mutable {
        T value = read(*m_worker);
        // The value already holds the rows, so the statements are reset here; one left open would
        // keep its read snapshot while the store sits idle.
        m_worker->finishAll();
        if (!done)
            return;
        QMetaObject::invokeMethod(
            this, [done = std::move(done), value = std::move(value)] { done(value); }, Qt::QueuedConnection);
    });
}

void SqliteMessageStore::command(Write change, Done done)
{
    onWorker([this, change = std::move(change), done = std::move(done)]() mutable {
        std::optional<StoreChanges> changes = change(*m_worker);
        // Read right after the change, because the next command on this thread may overwrite it.
        const Problem problem = m_worker->lastWriteProblem();
        QMetaObject::invokeMethod(
            this,
            [this, changes = std::move(changes), problem, done = std::move(done)] {
                // Problem, then events, then callback: when done runs, listeners have already been
                // told. An empty optional means nothing was stored, so nothing is announced and
                // done gets false.
                report(problem);
                if (changes)
                    announce(*changes);
                if (done)
                    done(changes.has_value());
            },
            Qt::QueuedConnection);
    });
}

void SqliteMessageStore::loadChats(std::function<void(QList<Chat>)> done)
{
    query<QList<Chat>>([](SqliteStoreWorker &w) { return w.chats(); }, std::move(done));
}

void SqliteMessageStore::loadFirstChats(int limit, std::function<void(QList<Chat>)> done)
{
    // chats() takes a negative limit to mean the whole list, so a limit of -5 becomes 0 here and
    // gives an empty list.
    query<QList<Chat>>([limit](SqliteStoreWorker &w) { return w.chats(qMax(0, limit)); }, std::move(done));
}

void SqliteMessageStore::loadContacts(std::function<void(QList<PvUser>)> done)
{
    query<QList<PvUser>>([](SqliteStoreWorker &w) { return w.contacts(); }, std::move(done));
}

void SqliteMessageStore::loadNewest(const QString &chatId, int limit, std::function<void(MessagePage)> done)
{
    query<MessagePage>([chatId, limit](SqliteStoreWorker &w) { return w.newest(chatId, limit); }, std::move(done));
}

void SqliteMessageStore::loadBefore(const QString &chatId, const QString &beforeId, int limit,
                                    std::function<void(MessagePage)> done)
{
    query<MessagePage>([chatId, beforeId, limit](SqliteStoreWorker &w) { return w.before(chatId, beforeId, limit); },
                       std::move(done));
}

void SqliteMessageStore::loadMessage(const QString &chatId, const QString &id,
                                     std::function<void(std::optional<Message>)> done)
{
    query<std::optional<Message>>([chatId, id](SqliteStoreWorker &w) { return w.message(chatId, id); },
                                  std::move(done));
}

void SqliteMessageStore::loadSending(std::function<void(QList<Message>)> done)
{
    query<QList<Message>>([](SqliteStoreWorker &w) { return w.sending(); }, std::move(done));
}

void SqliteMessageStore::loadNewestServerId(std::function<void(QString)> done)
{
    query<QString>([](SqliteStoreWorker &w) { return w.newestServerId(); }, std::move(done));
}

void SqliteMessageStore::putChats(const QList<Chat> &chats, Done done)
{
    command([chats](SqliteStoreWorker &w) { return w.putChats(chats); }, std::move(done));
}

void SqliteMessageStore::updateChat(const QString &chatId, const ChatChanges &changes, Done done)
{
    command([chatId, changes](SqliteStoreWorker &w) { return w.updateChat(chatId, changes); }, std::move(done));
}

void SqliteMessageStore::loadForgotten(std::function<void(QHash<QString, QDateTime>)> done)
{
    query<QHash<QString, QDateTime>>([](SqliteStoreWorker &w) { return w.forgotten(); }, std::move(done));
}

void SqliteMessageStore::loadForgottenMessages(std::function<void(QList<ForgottenMessage>)> done)
{
    query<QList<ForgottenMessage>>([](SqliteStoreWorker &w) { return w.forgottenMessages(); }, std::move(done));
}

void SqliteMessageStore::removeChat(const QString &chatId, Done done)
{
    command([chatId](SqliteStoreWorker &w) { return w.removeChat(chatId); }, std::move(done));
}

void SqliteMessageStore::putMessages(const QList<Message> &messages, Done done)
{
    command([messages](SqliteStoreWorker &w) { return w.putMessages(messages); }, std::move(done));
}

void SqliteMessageStore::addNewMessages(const QList<Message> &messages, Added done)
{
    // Filled on the store's thread before the answer is posted back.
    auto added = std::make_shared<QList<Message>>();
    // A command's Done carries only a bool, so the new messages travel beside it in a list that
    // both functions share.
    command(
        [messages, added](SqliteStoreWorker &w) {
            std::optional<StoreChanges> changes = w.addNewMessages(messages);
            if (changes)
                *added = changes->messagesAdded;
            return changes;
        },
        [added, done = std::move(done)](bool stored) {
            if (done)
                done(stored, stored ? *added : QList<Message>{});
        });
}

void SqliteMessageStore::updateMessage(const QString &chatId, const QString &id, const MessageChanges &changes,
                                       Done done)
{
    command([chatId, id, changes](SqliteStoreWorker &w) { return w.updateMessage(chatId, id, changes); },
            std::move(done));
}

void SqliteMessageStore::removeMessage(const QString &chatId, const QString &id, Done done)
{
    command([chatId, id](SqliteStoreWorker &w) { return w.removeMessage(chatId, id); }, std::move(done));
}

void SqliteMessageStore::forgetMessage(const Message &message, Done done)
{
    command([message](SqliteStoreWorker &w) { return w.forgetMessage(message); }, std::move(done));
}

void SqliteMessageStore::putContacts(const QList<PvUser> &contacts, Done done)
{
    command([contacts](SqliteStoreWorker &w) { return w.putContacts(contacts); }, std::move(done));
}

void SqliteMessageStore::removeContact(const QString &id, Done done)
{
    command([id](SqliteStoreWorker &w) { return w.removeContact(id); }, std::move(done));
}

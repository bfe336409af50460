/*
 * Keeps chats, messages and contacts in one SQLite connection and decides what to do when the file
 * cannot be used. open() checks the folder and the file before SQLite sees them; then openAt() and
 * migrate() bring the schema up to date, or the file is moved aside, or memory takes its place.
 * Many reads and writes use statements prepared once and kept by their SQL text. Each change runs
 * inside write() and collects a StoreChanges that is returned only after the commit; an empty
 * optional means nothing was kept. It must all run on the thread that made the object.
 */
#include "data/store/sqlite_store_worker.h"

#include <QAtomicInteger>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Problem = MessageStore::Problem;

// SQLite's primary result codes that decide what to do with a file.
constexpr int sqliteBusy = 5, sqliteLocked = 6, sqliteReadOnly = 8, sqliteCorrupt = 11, sqliteFull = 13,
              sqliteNotADb = 26;

// Each step takes the schema one version up; a step runs in the same
// transaction as the version it writes, so a killed migration leaves the old
// version whole.
const QList<QStringList> migrations = {
    {
        QStringLiteral("CREATE TABLE contacts(id TEXT PRIMARY KEY NOT NULL, first_name TEXT NOT NULL, last_name TEXT, "
                       "phone TEXT NOT NULL, username TEXT, bio TEXT, color_index INTEGER NOT NULL, "
                       "online INTEGER NOT NULL, last_seen INTEGER, is_me INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE chats(id TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, user_id TEXT NOT NULL, "
                       "title TEXT, unread INTEGER NOT NULL DEFAULT 0, pinned INTEGER NOT NULL DEFAULT 0, "
                       "muted INTEGER NOT NULL DEFAULT 0, archived INTEGER NOT NULL DEFAULT 0, "
                       "draft TEXT NOT NULL DEFAULT '')"),
        QStringLiteral("CREATE TABLE chat_members(chat_id TEXT NOT NULL, position INTEGER NOT NULL, "
                       "user_id TEXT NOT NULL, PRIMARY KEY(chat_id, position))"),
        QStringLiteral("CREATE TABLE messages(seq INTEGER PRIMARY KEY, chat_id TEXT NOT NULL, id TEXT NOT NULL, "
                       "server_id TEXT, sender_id TEXT NOT NULL, text TEXT NOT NULL, time INTEGER NOT NULL, "
                       "status INTEGER NOT NULL, kind INTEGER NOT NULL, reply_to TEXT, edited INTEGER NOT NULL, "
                       "forwarded_from TEXT, UNIQUE(chat_id, id))"),
        QStringLiteral("CREATE INDEX messages_by_time ON messages(chat_id, time, seq)"),
        QStringLiteral("CREATE INDEX messages_by_server_id ON messages(chat_id, server_id) "
                       "WHERE server_id IS NOT NULL"),
    },
    // Each chat keeps the time of its newest message, kept right by triggers
    // whoever writes, so that the list's first screenful is read through an
    // index in list order instead of by finding every chat's newest message.
    {
        QStringLiteral("ALTER TABLE chats ADD COLUMN last_time INTEGER"),
        QStringLiteral("UPDATE chats SET last_time = (SELECT max(time) FROM messages WHERE chat_id = chats.id)"),
        QStringLiteral("CREATE INDEX chats_in_list_order ON chats(archived, pinned DESC, last_time DESC)"),
        QStringLiteral("CREATE TRIGGER chat_newest_on_insert AFTER INSERT ON messages BEGIN "
                       "UPDATE chats SET last_time = NEW.time WHERE id = NEW.chat_id "
                       "AND (last_time IS NULL OR last_time < NEW.time); END"),
        QStringLiteral("CREATE TRIGGER chat_newest_on_delete AFTER DELETE ON messages BEGIN "
                       "UPDATE chats SET last_time = (SELECT max(time) FROM messages WHERE chat_id = OLD.chat_id) "
                       "WHERE id = OLD.chat_id AND last_time <= OLD.time; END"),
        QStringLiteral("CREATE TRIGGER chat_newest_on_update AFTER UPDATE OF time, chat_id ON messages "
                       "WHEN NEW.time IS NOT OLD.time OR NEW.chat_id IS NOT OLD.chat_id BEGIN "
                       "UPDATE chats SET last_time = (SELECT max(time) FROM messages WHERE chat_id = chats.id) "
                       "WHERE id IN (OLD.chat_id, NEW.chat_id); END"),
        QStringLiteral("CREATE TRIGGER chat_newest_on_new_chat AFTER INSERT ON chats BEGIN "
                       "UPDATE chats SET last_time = (SELECT max(time) FROM messages WHERE chat_id = NEW.id) "
                       "WHERE id = NEW.id; END"),
    },
    // People on a chat server have an address instead of a phone number, and
    // may have published a picture (the path of its safe copy); a chat removed
    // here stays forgotten though the server keeps its messages.
    {
        QStringLiteral("ALTER TABLE contacts ADD COLUMN address TEXT"),
        QStringLiteral("ALTER TABLE contacts ADD COLUMN avatar TEXT"),
        // A chat removed here, with the time of its newest message then.
        QStringLiteral("CREATE TABLE forgotten_chats(id TEXT PRIMARY KEY NOT NULL, up_to INTEGER NOT NULL)"),
    },
    // What goes out again after a restart, and where the server's history
    // ends, found without reading every message.
    {
        QStringLiteral("CREATE INDEX IF NOT EXISTS messages_sending ON messages(time, seq) WHERE status = 0"),
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS messages_with_server_id ON messages(time, seq) WHERE server_id IS NOT NULL"),
    },
    // A message deleted here stays deleted though the server keeps it: known
    // by the id it is stored under and by the server's, either of which a
    // later copy may carry.
    {
        QStringLiteral("CREATE TABLE IF NOT EXISTS forgotten_messages(chat_id TEXT NOT NULL, id TEXT NOT NULL, "
                       "server_id TEXT, PRIMARY KEY(chat_id, id))"),
    },
};
// The list is built at run time, so its length is not checked here: a new step needs schemaVersion
// and this number raised together. migrate() reads migrations.at(version) for each version below
// schemaVersion, so a missing step would be an index past the end. A step that files have already
// run must stay as it is, since they will not run it again.
static_assert(SqliteStoreWorker::schemaVersion == 5, "one migration per version");

// The order is a contract with messageOf(), which reads by position; seq comes last and is not
// read there. chats() puts a table prefix on each name by replacing comma and space, so that
// separator must stay exactly as it is.
const QString messageColumns = QStringLiteral(
    "chat_id, id, server_id, sender_id, text, time, status, kind, reply_to, edited, forwarded_from, seq");
// contactOf() reads these by position and putContact() binds twelve values in the same order, so a
// new column has to be added in all three places.
const QString contactColumns = QStringLiteral(
    "id, first_name, last_name, phone, username, bio, color_index, online, last_seen, is_me, address, avatar");

// Codes written to the file, kept apart from the enums' positions so that a
// reordered enum never changes what an old file means.
int statusCode(MessageStatus s)
{
    // Sending must stay 0: the partial index messages_sending and the query in sending() both have
    // that number written out.
    switch (s) {
    case MessageStatus::Sending:
        return 0;
    case MessageStatus::Sent:
        return 1;
    case MessageStatus::Delivered:
        return 2;
    case MessageStatus::Read:
        return 3;
    case MessageStatus::Failed:
        return 4;
    }
    return 1;
}

MessageStatus statusOf(int code)
{
    switch (code) {
    case 0:
        return MessageStatus::Sending;
    case 2:
        return MessageStatus::Delivered;
    case 3:
        return MessageStatus::Read;
    case 4:
        return MessageStatus::Failed;
    default:
        return MessageStatus::Sent;
    }
}

int kindCode(MessageType t)
{
    switch (t) {
    case MessageType::Text:
        return 0;
    case MessageType::Photo:
        return 1;
    case MessageType::Voice:
        return 2;
    case MessageType::File:
        return 3;
    }
    return 0;
}

MessageType kindOf(int code)
{
    switch (code) {
    case 1:
        return MessageType::Photo;
    case 2:
        return MessageType::Voice;
    case 3:
        return MessageType::File;
    default:
        return MessageType::Text;
    }
}

int chatTypeCode(ChatType t)
{
    switch (t) {
    case ChatType::Private:
        return 0;
    case ChatType::Group:
        return 1;
    case ChatType::Saved:
        return 2;
    }
    return 0;
}

ChatType chatTypeOf(int code)
{
    return code == 1 ? ChatType::Group : code == 2 ? ChatType::Saved : ChatType::Private;
}

// A NOT NULL text column must never get a null QString, which binds as NULL.
QVariant text(const QString &s)
{
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

QVariant optionalText(const std::optional<QString> &s)
{
    // No value becomes NULL, while a value holding a null QString becomes an empty string. The
    // column keeps the two apart, and coalesce() in updateChat() relies on it.
    return s ? text(*s) : QVariant();
}

std::optional<QString> optionalText(const QSqlQuery &q, int column)
{
    return q.isNull(column) ? std::nullopt : std::optional<QString>(q.value(column).toString());
}

qint64 msOf(const QDateTime &t)
{
    return t.isValid() ? t.toMSecsSinceEpoch() : 0;
}

// The message columns of a row, from column `at` on.
Message messageOf(const QSqlQuery &q, int at = 0)
{
    // The offset lets a joined row carry other columns first: chats() passes 9, so the chat id is
    // read from column 9 and the server id from column 11.
    Message m;
    m.chatId = q.value(at + 0).toString();
    m.id = q.value(at + 1).toString();
    m.serverId = optionalText(q, at + 2);
    m.senderId = q.value(at + 3).toString();
    m.text = q.value(at + 4).toString();
    m.time = QDateTime::fromMSecsSinceEpoch(q.value(at + 5).toLongLong());
    m.status = statusOf(q.value(at + 6).toInt());
    m.type = kindOf(q.value(at + 7).toInt());
    m.replyToId = optionalText(q, at + 8);
    m.edited = q.value(at + 9).toBool();
    m.forwardedFrom = optionalText(q, at + 10);
    return m;
}

PvUser contactOf(const QSqlQuery &q)
{
    PvUser u;
    u.id = q.value(0).toString();
    u.firstName = q.value(1).toString();
    u.lastName = optionalText(q, 2);
    u.phone = q.value(3).toString();
    u.username = optionalText(q, 4);
    u.bio = optionalText(q, 5);
    u.colorIndex = q.value(6).toInt();
    u.isOnline = q.value(7).toBool();
    if (!q.isNull(8))
        u.lastSeen = QDateTime::fromMSecsSinceEpoch(q.value(8).toLongLong());
    u.isMe = q.value(9).toBool();
    u.address = optionalText(q, 10);
    u.avatar = optionalText(q, 11);
    return u;
}

// Stands in for a person whose row is not there, for instance after removeContact() while a chat
// still names them. The id serves as the name, so the chat still has something to show.
PvUser stranger(const QString &id)
{
    PvUser u;
    u.id = id;
    u.firstName = id;
    return u;
}

int primaryCode(const QSqlError &e)
{
    // SQLite's extended codes keep the primary one in the low byte: 261 & 0xff is 5, the busy
    // code. Text that is not a number gives -1, which matches none of the constants.
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok ? code & 0xff : -1;
}

// What lies at a path, looked at without opening it (opening a FIFO blocks).
// The owner's bits count even for a superuser, whom access() lets through.
enum class Found { Nothing, Usable, ReadOnly, Unusable };

Found inspect(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st
    {
    };
    // lstat looks at the link itself, so a link whose target is gone is still something in the way
    // and not Nothing.
    if (::lstat(native.constData(), &st) != 0)
        return Found::Nothing;
    if (S_ISLNK(st.st_mode) && ::stat(native.constData(), &st) != 0)
        return Found::Unusable;
    // Folders, pipes, sockets and unreadable files end here. The mode bits and access() must both
    // agree, as either alone can say yes when the other says no.
    if (!S_ISREG(st.st_mode) || !(st.st_mode & S_IRUSR) || ::access(native.constData(), R_OK) != 0)
        return Found::Unusable;
    if (!(st.st_mode & S_IWUSR) || ::access(native.constData(), W_OK) != 0)
        return Found::ReadOnly;
    return Found::Usable;
}

bool writableFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st
    {
    };
    return ::stat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_IWUSR) &&
           ::access(native.constData(), W_OK | X_OK) == 0;
}

quint32 bigEndian(const QByteArray &b, int at, int bytes)
{
    // Each byte is pushed in from the right: 0x10 0x00 gives 16, then 16 * 256 + 0 = 4096. The
    // quint8 cast keeps bytes from 0x80 up from being widened as negative numbers.
    quint32 v = 0;
    for (int k = 0; k < bytes; ++k)
        v = (v << 8) | quint8(b.at(at + k));
    return v;
}

// A file cut short: shorter than its own header says, with no write-ahead
// log that could hold the rest. SQLite itself would only notice on reading
// the missing pages, perhaps long after start.
bool cutShort(const QString &path)
{
    if (QFileInfo(path + QStringLiteral("-wal")).size() > 0)
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = f.size();
    // SQLite takes an empty file for a new database, so it is not damage; a file of 1 to 99 bytes
    // cannot hold the header and is.
    if (size == 0)
        return false;
    const QByteArray header = f.read(100);
    if (header.size() < 100)
        return true;
    if (!header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return false; // not a database at all: SQLite says so itself
    // The two-byte field cannot hold 65536, so the format writes 1 for it.
    quint32 pageSize = bigEndian(header, 16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    // Without a current page count only the shape can be checked: the size must be a whole number
    // of pages. Taking at least 512 as the divisor avoids a division by zero when the header gives
    // a page size of 0.
    const quint32 pages = bigEndian(header, 28, 4);
    // The page count is only meant when the file says it is current.
    if (pages == 0 || bigEndian(header, 24, 4) != bigEndian(header, 92, 4))
        return size % qMax<quint32>(pageSize, 512) != 0;
    // With 10 pages of 4096 bytes the file should have 40960; at 36864 it lacks a page and counts
    // as cut short. A longer file passes. The 64-bit cast comes before the product, which no
    // longer fits 32 bits from 4 GiB on.
    return qint64(pages) * pageSize > size;
}

QString newConnectionName()
{
    // Connection names are shared by the whole process, and adding a name twice replaces the first
    // connection. The counter is atomic because each store makes its worker on its own thread.
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("parlavo-store-%1").arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

SqliteStoreWorker::SqliteStoreWorker(QString path, int busyTimeoutMs)
    : m_path(std::move(path)), m_connection(newConnectionName()), m_busyTimeoutMs(busyTimeoutMs)
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
}

SqliteStoreWorker::~SqliteStoreWorker()
{
    m_db.close();
    // Qt warns when a connection is removed while a handle to it is still alive, so the member is
    // emptied before the name is given up.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

// Answers with the reason the store is not on its usual file, or None. A run ends up on the file
// at m_path, on a writable copy of it, on a new file there, or in memory. The checks before
// openAt() matter because a pipe would block the opening and a short file could pass unnoticed.
MessageStore::Problem SqliteStoreWorker::open()
{
    const QString folder = QFileInfo(m_path).absolutePath();
    QDir().mkpath(folder);
    if (!writableFolder(folder)) {
        openInMemory();
        return Problem::Unwritable;
    }

    const Found found = inspect(m_path);
    if (found == Found::Unusable || (found == Found::Usable && cutShort(m_path)))
        return startFresh(Problem::Damaged);
    if (found == Found::ReadOnly) {
        if (!setAside()) {
            openInMemory();
            return Problem::Unwritable;
        }
        // Go on in a writable copy, so nothing the file held goes missing.
        for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
            // The log is copied too, since it may hold writes that are not yet in the main file.
            // The copy takes over the read-only mode of its source, so its permissions have to be
            // widened before SQLite uses it.
            if (QFileInfo::exists(m_asidePath + suffix) && QFile::copy(m_asidePath + suffix, m_path + suffix))
                QFile::setPermissions(m_path + suffix, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        const Opened copy = openAt(m_path);
        if (copy == Opened::Ok)
            return Problem::ReadOnly;
        // The connection has to let go before its files are removed. With nothing left at m_path,
        // startFresh() has nothing to move, and m_asidePath still names the original.
        close();
        // The copy is ours to drop: the file it came from is set aside.
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(m_path + suffix);
        return startFresh(copy == Opened::Newer ? Problem::NewerSchema : Problem::Damaged);
    }

    switch (openAt(m_path)) {
    case Opened::Ok:
        return Problem::None;
    // Another program holds the file, which says nothing against its content: it stays where it
    // is, and only this run goes to memory. A full disk is handled the same way.
    case Opened::Busy:
        close();
        openInMemory();
        return Problem::Locked;
    case Opened::Full:
        close();
        openInMemory();
        return Problem::DiskFull;
    case Opened::Newer:
        return startFresh(Problem::NewerSchema);
    case Opened::NotOurs:
    case Opened::Failed:
        break;
    }
    return startFresh(Problem::Damaged);
}

MessageStore::Problem SqliteStoreWorker::startFresh(Problem problem)
{
    // Closing first keeps the connection from holding on to the file being moved. If the file
    // cannot be moved it is left in place, and memory is used so that nothing is written over it.
    close();
    if (inspect(m_path) != Found::Nothing && !setAside()) {
        openInMemory();
        return Problem::Unwritable;
    }
    if (openAt(m_path) != Opened::Ok) {
        close();
        openInMemory();
    }
    return problem;
}

bool SqliteStoreWorker::setAside()
{
    QString aside = m_path + QStringLiteral(".damaged");
    // Looks for a free name: .damaged, then .damaged-2, .damaged-3 and so on to .damaged-1000,
    // after which it gives up. ::rename replaces an existing file without asking, so using a taken
    // name would lose an earlier one. A leftover log also makes a name taken, because SQLite would
    // read it as part of the file moved there.
    for (int n = 2; inspect(aside) != Found::Nothing || QFileInfo::exists(aside + QStringLiteral("-wal")); ++n) {
        if (n > 1000)
            return false;
        aside = m_path + QStringLiteral(".damaged-%1").arg(n);
    }
    if (::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(aside).constData()) != 0)
        return false;
    // The log and index belong to the file: left here, they would be read
    // into the new one.
    for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (QFileInfo::exists(m_path + suffix))
            QFile::rename(m_path + suffix, aside + suffix);
    }
    m_asidePath = aside;
    return true;
}

SqliteStoreWorker::Opened SqliteStoreWorker::classify(const QSqlError &e) const
{
    switch (primaryCode(e)) {
    case sqliteBusy:
    case sqliteLocked:
        return Opened::Busy;
    case sqliteFull:
        return Opened::Full;
    case sqliteNotADb:
    case sqliteCorrupt:
        return Opened::NotOurs;
    default:
        return Opened::Failed;
    }
}

SqliteStoreWorker::Opened SqliteStoreWorker::openAt(const QString &file)
{
    if (inspect(file) == Found::Nothing) {
        // Made here first so that it, and the log SQLite makes beside it with
        // the same mode, are readable by their owner only.
        // Only ever a new file: another process may have made it a moment ago.
        QFile f(file);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    m_db.setDatabaseName(file);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyTimeoutMs));
    if (!m_db.open())
        return classify(m_db.lastError());
    // Looked at before anything is written, so a file that is not ours is
    // set aside exactly as it was found.
    // One statement, so both come from one moment: another process may be
    // making the tables right now.
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT (SELECT user_version FROM pragma_user_version), "
                               "(SELECT count(*) FROM sqlite_master)")) ||
        !q.next())
        return classify(q.lastError());
    // user_version is 0 in a file that was never numbered. Together with an empty sqlite_master
    // that is a new file to fill; with tables in it, the file belongs to some other program. A
    // number above schemaVersion is left alone, since its tables may differ from what this code
    // writes.
    const int version = q.value(0).toInt();
    if (version > schemaVersion)
        return Opened::Newer;
    if (version == 0 && q.value(1).toInt() != 0)
        return Opened::NotOurs;
    // The journal mode cannot change while a statement on this connection is still reading.
    q.finish();
    // The switch to the write-ahead log takes a new file whole, and SQLite
    // answers it at once, without its busy handler, while another copy opens
    // the same new file: wait for it as that handler would.
    const QDeadlineTimer deadline(m_busyTimeoutMs);
    // Tries again about every 5 ms until the busy timeout is used up. Errors other than busy or
    // locked end the wait at once.
    while (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
        if (classify(q.lastError()) != Opened::Busy || deadline.hasExpired())
            return classify(q.lastError());
        q.finish();
        QThread::msleep(5);
    }
    if (!q.next() || q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return Opened::Failed;
    // In WAL mode NORMAL loses nothing when the app is killed, only perhaps
    // the last writes on a power cut, and saves a flush per write.
    if (!q.exec(QStringLiteral("PRAGMA synchronous=NORMAL")))
        return classify(q.lastError());
    return migrate();
}

SqliteStoreWorker::Opened SqliteStoreWorker::migrate()
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return classify(q.lastError());
    int version = q.value(0).toInt();
    // A statement left open would hold this moment's snapshot, and the
    // write below could then never take the lock.
    q.finish();
    if (version > schemaVersion)
        return Opened::Newer;
    if (version < schemaVersion) {
        QSqlError error;
        const bool done = write([&] {
            // Another process may have migrated while this one waited.
            QSqlQuery v(m_db);
            if (!v.exec(QStringLiteral("PRAGMA user_version")) || !v.next())
                return false;
            version = v.value(0).toInt();
            // A file at version 3 runs migrations.at(3) and is marked 4, then at(4) and is marked
            // 5, all in one write: after an error it is at 3 again.
            for (; version < schemaVersion; ++version) {
                for (const QString &sql : migrations.at(version)) {
                    QSqlQuery step(m_db);
                    if (!step.exec(sql)) {
                        error = step.lastError();
                        return false;
                    }
                }
                // A number of ours, not data: nothing to bind.
                if (!v.exec(QStringLiteral("PRAGMA user_version = %1").arg(version + 1)))
                    return false;
            }
            return true;
        });
        // Opening answers through its return value; a problem left here could be reported with a
        // later command as if that had caused it.
        m_writeProblem = Problem::None;
        if (!done) {
            const Opened why = classify(error.isValid() ? error : m_lastError);
            // A table of another program in the way is a file that is not ours.
            return why == Opened::Failed ? Opened::NotOurs : why;
        }
        // Possible when another process brought the file to a later version during the wait for
        // the lock; the loop above then had no step to run.
        if (version > schemaVersion)
            return Opened::Newer;
    }
    // The version number alone proves little, as another program may use the same numbers. The
    // four tables made by the first step must be there, or the file is not taken as a store.
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                               "('contacts', 'chats', 'chat_members', 'messages')")) ||
        !q.next())
        return classify(q.lastError());
    return q.value(0).toInt() == 4 ? Opened::Ok : Opened::NotOurs;
}

// Skips openAt(), because a memory database cannot use the write-ahead log that openAt() insists
// on. The schema is built from version 0 by the same steps. The connection options are cleared,
// and the data is gone once the connection closes.
void SqliteStoreWorker::openInMemory()
{
    close();
    m_db.setDatabaseName(QStringLiteral(":memory:"));
    m_db.setConnectOptions();
    if (m_db.open())
        migrate();
}

void SqliteStoreWorker::close()
{
    // The prepared statements belong to the open connection, so they go first; cached() prepares
    // them again after the next open. References it gave out earlier end here.
    m_statements.clear();
    m_db.close();
}

// Returns the one statement kept for this SQL text, so two uses of the same text share its
// position and bindings. A caller must copy what it needs before calling anything that runs the
// same SQL. Values are bound in the order of the question marks, then the statement is run. It is
// held by pointer, so the reference survives later additions to the map.
QSqlQuery &SqliteStoreWorker::cached(const QString &sql)
{
    std::unique_ptr<QSqlQuery> &q = m_statements[sql];
    if (!q) {
        q = std::make_unique<QSqlQuery>(m_db);
        q->setForwardOnly(true);
        q->prepare(sql);
    }
    return *q;
}

void SqliteStoreWorker::finishAll()
{
    for (const auto &[sql, q] : m_statements)
        q->finish();
}

// Runs body as one transaction: committed when it returns true and no failure was noted, rolled
// back otherwise. It cannot be nested, since SQLite refuses a second BEGIN, so helpers such as
// putContact() and deleteMessage() expect to be called from inside one. What body collected must
// not be used unless this returns true.
bool SqliteStoreWorker::write(const std::function<bool()> &body)
{
    m_failed = false;
    // An unfinished read would keep its older snapshot, and a write started from that is refused
    // once another process has written.
    finishAll();
    QSqlQuery begin(m_db);
    // Immediate: the write lock is taken (or waited for) up front, so a second
    // process never fails half-way through a write it already started.
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        noteFailure(begin);
        return false;
    }
    // m_failed catches an error that exec() noted even if body went on and returned true.
    const bool ok = body() && !m_failed;
    QSqlQuery end(m_db);
    finishAll();
    if (ok && end.exec(QStringLiteral("COMMIT"))) {
        m_writeProblem = Problem::None;
        return true;
    }
    // The commit can fail as well, for instance on a full disk; the error is noted before the
    // rollback runs.
    if (ok)
        noteFailure(end);
    end.exec(QStringLiteral("ROLLBACK"));
    return false;
}

bool SqliteStoreWorker::exec(QSqlQuery &q)
{
    if (q.exec())
        return true;
    noteFailure(q);
    return false;
}

void SqliteStoreWorker::noteFailure(const QSqlQuery &q)
{
    m_failed = true;
    m_lastError = q.lastError();
    switch (primaryCode(q.lastError())) {
    case sqliteFull:
        m_writeProblem = Problem::DiskFull;
        return;
    case sqliteBusy:
    case sqliteLocked:
        m_writeProblem = Problem::Locked;
        return;
    case sqliteReadOnly:
        m_writeProblem = Problem::Unwritable;
        return;
    default:
        m_writeProblem = Problem::WriteFailed;
        return;
    }
}

// ---- reads

std::optional<Message> SqliteStoreWorker::message(const QString &chatId, const QString &id)
{
    static const QString sql =
        QStringLiteral("SELECT %1 FROM messages WHERE chat_id = ? AND id = ?").arg(messageColumns);
    QSqlQuery &q = cached(sql);
    q.addBindValue(chatId);
    q.addBindValue(id);
    if (q.exec() && q.next())
        return messageOf(q);
    return std::nullopt;
}

QList<Message> SqliteStoreWorker::sending()
{
    // The status is written out, not bound, so that the partial index applies.
    QSqlQuery &q = cached(QStringLiteral("SELECT %1 FROM messages WHERE status = 0 AND sender_id = 'me' "
                                         "ORDER BY time, seq")
                              .arg(messageColumns));
    QList<Message> out;
    if (q.exec()) {
        while (q.next())
            out << messageOf(q);
    }
    return out;
}

QString SqliteStoreWorker::newestServerId()
{
    QSqlQuery &q = cached(QStringLiteral(
        "SELECT server_id FROM messages WHERE server_id IS NOT NULL ORDER BY time DESC, seq DESC LIMIT 1"));
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

// Newest by time, then by seq: of two messages at time 1000 with seq 7 and 9, the second wins.
// Replacing a message keeps its seq, so an edit does not count as a new arrival. The index
// messages_by_time has the same order.
std::optional<Message> SqliteStoreWorker::newestOf(const QString &chatId)
{
    QSqlQuery &q =
        cached(QStringLiteral("SELECT %1 FROM messages WHERE chat_id = ? ORDER BY time DESC, seq DESC LIMIT 1")
                   .arg(messageColumns));
    q.addBindValue(chatId);
    if (q.exec() && q.next())
        return messageOf(q);
    return std::nullopt;
}

MessagePage SqliteStoreWorker::pageEndingAt(const QString &chatId, std::optional<std::pair<qint64, qint64>> end,
                                            int limit)
{
    MessagePage page{chatId, {}, false};
    if (limit <= 0)
        return page;
    // (time, seq) < (?, ?) compares the pair: rows of an earlier time, or of the same time with a
    // smaller seq. Without seq, messages sharing a millisecond could be skipped or repeated at a
    // page border. The two forms of the SQL are two cached statements.
    QSqlQuery &q =
        cached(QStringLiteral("SELECT %1 FROM messages WHERE chat_id = ? %2 ORDER BY time DESC, seq DESC LIMIT ?")
                   .arg(messageColumns, end ? QStringLiteral("AND (time, seq) < (?, ?)") : QString()));
    q.addBindValue(chatId);
    if (end) {
        q.addBindValue(end->first);
        q.addBindValue(end->second);
    }
    // One row more than asked for shows whether older messages exist: with limit 20, 21 rows are
    // requested, and the 21st only sets moreBefore.
    q.addBindValue(limit + 1);
    if (!q.exec())
        return page;
    while (q.next()) {
        if (page.messages.size() == limit) {
            page.moreBefore = true;
            break;
        }
        page.messages << messageOf(q);
    }
    // LIMIT has to keep the newest rows, so they come newest first and are turned round for the
    // page.
    std::reverse(page.messages.begin(), page.messages.end());
    return page;
}

MessagePage SqliteStoreWorker::newest(const QString &chatId, int limit)
{
    return pageEndingAt(chatId, std::nullopt, limit);
}

MessagePage SqliteStoreWorker::before(const QString &chatId, const QString &beforeId, int limit)
{
    QSqlQuery &q = cached(QStringLiteral("SELECT time, seq FROM messages WHERE chat_id = ? AND id = ?"));
    q.addBindValue(chatId);
    q.addBindValue(beforeId);
    if (!q.exec() || !q.next())
        return MessagePage{chatId, {}, false};
    // The strict comparison in pageEndingAt() leaves the message named by beforeId out of the
    // page, so joined pages do not repeat it.
    return pageEndingAt(chatId, std::pair(q.value(0).toLongLong(), q.value(1).toLongLong()), limit);
}

QList<PvUser> SqliteStoreWorker::contacts()
{
    QList<PvUser> out;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    // rowid follows the order of first insertion, and the update in putContact() leaves it as it
    // is.
    if (!q.exec(QStringLiteral("SELECT %1 FROM contacts ORDER BY rowid").arg(contactColumns)))
        return out;
    while (q.next())
        out << contactOf(q);
    return out;
}

QHash<QString, QDateTime> SqliteStoreWorker::forgotten()
{
    QHash<QString, QDateTime> out;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT id, up_to FROM forgotten_chats")))
        return out;
    while (q.next())
        out.insert(q.value(0).toString(), QDateTime::fromMSecsSinceEpoch(q.value(1).toLongLong()));
    return out;
}

QList<ForgottenMessage> SqliteStoreWorker::forgottenMessages()
{
    QList<ForgottenMessage> out;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT chat_id, id, server_id FROM forgotten_messages ORDER BY rowid")))
        return out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), optionalText(q, 2)});
    return out;
}

PvUser SqliteStoreWorker::contact(const QString &id)
{
    QSqlQuery &q = cached(QStringLiteral("SELECT %1 FROM contacts WHERE id = ?").arg(contactColumns));
    q.addBindValue(id);
    if (q.exec() && q.next())
        return contactOf(q);
    return stranger(id);
}

// A negative limit gives all chats in the order they were put in; zero or more gives the first
// ones in list order, without archived chats. Both fill the same fields and differ in how people
// and members are fetched.
QList<Chat> SqliteStoreWorker::chats(int limit)
{
    // The whole list reads every person and membership at once; a first
    // screenful reads only the people it shows.
    const bool all = limit < 0;
    QHash<QString, PvUser> people;
    if (all) {
        for (const PvUser &u : contacts())
            people.insert(u.id, u);
    }
    // Finds each person once and remembers the result. For the whole list the table is already in
    // people, so an id not found there needs no second query.
    const auto person = [&](const QString &id) {
        auto it = people.constFind(id);
        if (it == people.cend())
            it = people.insert(id, all ? stranger(id) : contact(id));
        return *it;
    };
    QHash<QString, QList<PvUser>> members;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (all && q.exec(QStringLiteral("SELECT chat_id, user_id FROM chat_members ORDER BY chat_id, position"))) {
        while (q.next())
            members[q.value(0).toString()] << person(q.value(1).toString());
    }

    // Each chat with its newest message, found through the index in the same statement.
    QList<Chat> out;
    // In descending order SQLite puts NULL last, so chats without messages follow those that have
    // some, within the pinned and the unpinned group. The limit is a number, so it can go into the
    // text.
    const QString order = all ? QStringLiteral("ORDER BY c.rowid")
                              : QStringLiteral("WHERE c.archived = 0 ORDER BY c.pinned DESC, c.last_time DESC, c.rowid "
                                               "LIMIT %1")
                                    .arg(limit);
    // LEFT JOIN keeps chats that have no message. The subquery picks one seq per chat, so a chat
    // gives one row. The replace() turns the column list into m.chat_id, m.id and so on, because
    // chats has an id column as well.
    if (!q.exec(QStringLiteral("SELECT c.id, c.type, c.user_id, c.title, c.unread, c.pinned, c.muted, c.archived, "
                               "c.draft, m.%1 FROM chats c LEFT JOIN messages m ON m.seq = (SELECT seq FROM "
                               "messages WHERE chat_id = c.id ORDER BY time DESC, seq DESC LIMIT 1) %2")
                    .arg(QString(messageColumns).replace(QStringLiteral(", "), QStringLiteral(", m.")), order)))
        return out;
    while (q.next()) {
        Chat c;
        c.id = q.value(0).toString();
        c.type = chatTypeOf(q.value(1).toInt());
        c.user = person(q.value(2).toString());
        c.title = optionalText(q, 3);
        c.unreadCount = qMax(0, q.value(4).toInt());
        c.pinned = q.value(5).toBool();
        c.muted = q.value(6).toBool();
        c.archived = q.value(7).toBool();
        c.draft = q.value(8).toString();
        // Columns 0 to 8 are the chat's and the message starts at 9, so 10 is its id: NULL means
        // no message was joined, and lastMessage keeps its default.
        if (!q.isNull(10))
            c.lastMessage = messageOf(q, 9);
        out << c;
    }
    for (Chat &c : out) {
        if (all) {
            c.members = members.value(c.id);
            continue;
        }
        QSqlQuery &m = cached(QStringLiteral("SELECT user_id FROM chat_members WHERE chat_id = ? ORDER BY position"));
        m.addBindValue(c.id);
        QStringList ids;
        if (m.exec()) {
            while (m.next())
                ids << m.value(0).toString();
        }
        for (const QString &id : std::as_const(ids))
            c.members << person(id);
    }
    return out;
}

// Builds one chat as stored, with its people and newest message. putChats() and updateChat() call
// it before and after a change and compare the two, so a field left out here could change without
// chatUpdated being sent.
std::optional<Chat> SqliteStoreWorker::chat(const QString &chatId)
{
    QSqlQuery &q = cached(QStringLiteral(
        "SELECT id, type, user_id, title, unread, pinned, muted, archived, draft FROM chats WHERE id = ?"));
    q.addBindValue(chatId);
    if (!q.exec() || !q.next())
        return std::nullopt;
    Chat c;
    c.id = q.value(0).toString();
    c.type = chatTypeOf(q.value(1).toInt());
    c.user = contact(q.value(2).toString());
    c.title = optionalText(q, 3);
    c.unreadCount = qMax(0, q.value(4).toInt());
    c.pinned = q.value(5).toBool();
    c.muted = q.value(6).toBool();
    c.archived = q.value(7).toBool();
    c.draft = q.value(8).toString();
    QSqlQuery &m = cached(QStringLiteral("SELECT user_id FROM chat_members WHERE chat_id = ? ORDER BY position"));
    m.addBindValue(chatId);
    if (m.exec()) {
        while (m.next())
            c.members << contact(m.value(0).toString());
    }
    c.lastMessage = newestOf(chatId).value_or(Message{});
    return c;
}

bool SqliteStoreWorker::chatExists(const QString &chatId)
{
    QSqlQuery &q = cached(QStringLiteral("SELECT 1 FROM chats WHERE id = ?"));
    q.addBindValue(chatId);
    return q.exec() && q.next();
}

// ---- writes

bool SqliteStoreWorker::putContact(const PvUser &u, StoreChanges &changes)
{
    // The old row decides between added, updated and nothing. A contact equal to what is stored is
    // not written, so a list fetched again sends no signals for people who did not change.
    QSqlQuery &old = cached(QStringLiteral("SELECT %1 FROM contacts WHERE id = ?").arg(contactColumns));
    old.addBindValue(u.id);
    if (!exec(old))
        return false;
    const std::optional<PvUser> was = old.next() ? std::optional(contactOf(old)) : std::nullopt;
    if (was == u)
        return true;
    // The upsert changes the row in place; deleting and inserting would give it a new rowid and
    // move the person to the end of contacts().
    QSqlQuery &q =
        cached(QStringLiteral("INSERT INTO contacts(%1) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(id) DO "
                              "UPDATE SET first_name = excluded.first_name, last_name = excluded.last_name, "
                              "phone = excluded.phone, username = excluded.username, bio = excluded.bio, "
                              "color_index = excluded.color_index, online = excluded.online, "
                              "last_seen = excluded.last_seen, is_me = excluded.is_me, "
                              "address = excluded.address, avatar = excluded.avatar")
                   .arg(contactColumns));
    q.addBindValue(text(u.id));
    q.addBindValue(text(u.firstName));
    q.addBindValue(optionalText(u.lastName));
    q.addBindValue(text(u.phone));
    q.addBindValue(optionalText(u.username));
    q.addBindValue(optionalText(u.bio));
    q.addBindValue(u.colorIndex);
    q.addBindValue(u.isOnline);
    q.addBindValue(u.lastSeen ? QVariant(msOf(*u.lastSeen)) : QVariant());
    q.addBindValue(u.isMe);
    q.addBindValue(optionalText(u.address));
    q.addBindValue(optionalText(u.avatar));
    if (!exec(q))
        return false;
    (was ? changes.contactsUpdated : changes.contactsAdded) << u;
    return true;
}

bool SqliteStoreWorker::putMessage(const Message &m, std::optional<Message> *was)
{
    *was = message(m.chatId, m.id);
    // Equal content needs no write. Callers learn the outcome from was: empty means added,
    // different from m means updated, equal means nothing to announce.
    return *was == m || writeMessage(m);
}

// Two forms of one insert. By default a message with the same chat and id is overwritten but keeps
// its seq; with onlyIfNew it is left untouched, and added tells which happened. Without onlyIfNew,
// added cannot tell new from old, as an overwrite counts as an affected row too.
bool SqliteStoreWorker::writeMessage(const Message &m, bool onlyIfNew, bool *added)
{
    static const QString insert = QStringLiteral(
        "INSERT INTO messages(chat_id, id, server_id, sender_id, text, time, status, kind, reply_to, edited, "
        "forwarded_from) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(chat_id, id) ");
    static const QString replace =
        insert +
        QStringLiteral(
            "DO UPDATE SET server_id = excluded.server_id, sender_id = excluded.sender_id, text = excluded.text, "
            "time = excluded.time, status = excluded.status, kind = excluded.kind, reply_to = excluded.reply_to, "
            "edited = excluded.edited, forwarded_from = excluded.forwarded_from");
    static const QString keep = insert + QStringLiteral("DO NOTHING");
    QSqlQuery &q = cached(onlyIfNew ? keep : replace);
    q.addBindValue(text(m.chatId));
    q.addBindValue(text(m.id));
    q.addBindValue(optionalText(m.serverId));
    q.addBindValue(text(m.senderId));
    q.addBindValue(text(m.text));
    q.addBindValue(msOf(m.time));
    q.addBindValue(statusCode(m.status));
    q.addBindValue(kindCode(m.type));
    q.addBindValue(optionalText(m.replyToId));
    q.addBindValue(m.edited);
    q.addBindValue(optionalText(m.forwardedFrom));
    if (!exec(q))
        return false;
    if (added)
        *added = q.numRowsAffected() > 0;
    return true;
}

void SqliteStoreWorker::noteNewest(const QString &chatId, const std::optional<Message> &before, StoreChanges &changes)
{
    for (const Chat &c : std::as_const(changes.chatsAdded)) {
        if (c.id == chatId)
            return;
    }
    // Messages may be stored for a chat that is not, and then there is no chat to announce. The
    // comparison covers the whole message, so an edited text of the newest one counts, not only a
    // change of which one is newest.
    if (!chatExists(chatId) || newestOf(chatId) == before)
        return;
    changes.chatsUpdated.removeIf([&](const Chat &c) { return c.id == chatId; });
    if (const auto c = chat(chatId))
        changes.chatsUpdated << *c;
}

std::optional<StoreChanges> SqliteStoreWorker::putChats(const QList<Chat> &chats)
{
    StoreChanges changes;
    const bool ok = write([&] {
        for (const Chat &c : chats) {
            // People go in before the chat is read, so chat() sees the same person before and
            // after: a new name is announced as contactUpdated and does not by itself make the
            // chat look changed.
            if (!putContact(c.user, changes))
                return false;
            for (const PvUser &u : c.members) {
                if (!putContact(u, changes))
                    return false;
            }
            const std::optional<Chat> was = chat(c.id);
            // The update part names only type, person and title. Unread count, pin, mute, archive
            // and draft take effect when the chat is new; for a stored one the bound values are
            // ignored.
            QSqlQuery &q = cached(
                QStringLiteral("INSERT INTO chats(id, type, user_id, title, unread, pinned, muted, archived, draft) "
                               "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(id) DO UPDATE SET type = excluded.type, "
                               "user_id = excluded.user_id, title = excluded.title"));
            q.addBindValue(text(c.id));
            q.addBindValue(chatTypeCode(c.type));
            q.addBindValue(text(c.user.id));
            q.addBindValue(optionalText(c.title));
            q.addBindValue(c.unreadCount);
            q.addBindValue(c.pinned);
            q.addBindValue(c.muted);
            q.addBindValue(c.archived);
            q.addBindValue(text(c.draft));
            if (!exec(q))
                return false;
            // Members are replaced as a whole. The position is the index in the list, and the tail
            // of a longer old list would stay if the new rows were only written over it.
            QSqlQuery &drop = cached(QStringLiteral("DELETE FROM chat_members WHERE chat_id = ?"));
            drop.addBindValue(c.id);
            if (!exec(drop))
                return false;
            for (int k = 0; k < c.members.size(); ++k) {
                QSqlQuery &add =
                    cached(QStringLiteral("INSERT INTO chat_members(chat_id, position, user_id) VALUES(?, ?, ?)"));
                add.addBindValue(c.id);
                add.addBindValue(k);
                add.addBindValue(text(c.members.at(k).id));
                if (!exec(add))
                    return false;
            }
            if (!c.lastMessage.id.isEmpty()) {
                std::optional<Message> old;
                if (!putMessage(c.lastMessage, &old))
                    return false;
                if (!old)
                    changes.messagesAdded << c.lastMessage;
                else if (*old != c.lastMessage)
                    changes.messagesUpdated << c.lastMessage;
            }
            // Read back instead of using c: the stored chat may have other flags, and its newest
            // message may be later than the one given.
            const std::optional<Chat> now = chat(c.id);
            if (!now)
                return false;
            if (!was)
                changes.chatsAdded << *now;
            else if (*now != *was)
                changes.chatsUpdated << *now;
        }
        return true;
    });
    return ok ? std::optional(changes) : std::nullopt;
}

std::optional<StoreChanges> SqliteStoreWorker::updateChat(const QString &chatId, const ChatChanges &changes)
{
    StoreChanges out;
    const bool ok = write([&] {
        const std::optional<Chat> was = chat(chatId);
        if (!was)
            return false;
        // A last message that belongs to another chat is passed over, and the other changes still
        // apply.
        if (changes.lastMessage && !changes.lastMessage->id.isEmpty() && changes.lastMessage->chatId == chatId) {
            std::optional<Message> old;
            if (!putMessage(*changes.lastMessage, &old))
                return false;
            if (!old)
                out.messagesAdded << *changes.lastMessage;
            else if (*old != *changes.lastMessage)
                out.messagesUpdated << *changes.lastMessage;
        }
        const auto flag = [](const std::optional<bool> &b) { return b ? QVariant(*b) : QVariant(); };
        // NULL means keep: coalesce(NULL, pinned) gives back the stored value. With only pinned
        // set to true, the first five binds are NULL, true, NULL, NULL, NULL. A draft set to an
        // empty string is bound as '' and not NULL, so it clears the stored one.
        QSqlQuery &q =
            cached(QStringLiteral("UPDATE chats SET unread = coalesce(?, unread), pinned = coalesce(?, pinned), "
                                  "muted = coalesce(?, muted), archived = coalesce(?, archived), "
                                  "draft = coalesce(?, draft) WHERE id = ?"));
        q.addBindValue(changes.unreadCount ? QVariant(*changes.unreadCount) : QVariant());
        q.addBindValue(flag(changes.pinned));
        q.addBindValue(flag(changes.muted));
        q.addBindValue(flag(changes.archived));
        q.addBindValue(optionalText(changes.draft));
        q.addBindValue(chatId);
        if (!exec(q))
            return false;
        const std::optional<Chat> now = chat(chatId);
        if (now && *now != *was)
            out.chatsUpdated << *now;
        return true;
    });
    return ok ? std::optional(out) : std::nullopt;
}

std::optional<StoreChanges> SqliteStoreWorker::removeChat(const QString &chatId)
{
    StoreChanges out;
    const bool ok = write([&] {
        // The ids are collected first, because after the delete there is nothing left to announce
        // them from. Messages are removed even if the chat itself has no row.
        QSqlQuery &ids = cached(QStringLiteral("SELECT id FROM messages WHERE chat_id = ? ORDER BY time, seq"));
        ids.addBindValue(chatId);
        if (!exec(ids))
            return false;
        while (ids.next())
            out.messagesRemoved << qMakePair(chatId, ids.value(0).toString());
        const bool existed = chatExists(chatId);
        // Runs before the delete, as it reads the newest time from the messages. max() gives one
        // row with NULL for a chat without messages, and HAVING drops it, since up_to is NOT NULL.
        // On a second removal the later time stays: max(5000, 3000) is 5000.
        QSqlQuery &forget = cached(
            QStringLiteral("INSERT INTO forgotten_chats(id, up_to) SELECT ?, max(time) FROM messages WHERE chat_id = ? "
                           "HAVING max(time) IS NOT NULL ON CONFLICT(id) DO UPDATE SET "
                           "up_to = max(up_to, excluded.up_to)"));
        forget.addBindValue(chatId);
        forget.addBindValue(chatId);
        if (!exec(forget))
            return false;
        for (const QString &sql : {QStringLiteral("DELETE FROM messages WHERE chat_id = ?"),
                                   QStringLiteral("DELETE FROM chat_members WHERE chat_id = ?"),
                                   QStringLiteral("DELETE FROM chats WHERE id = ?")}) {
            QSqlQuery &q = cached(sql);
            q.addBindValue(chatId);
            if (!exec(q))
                return false;
        }
        if (existed)
            out.chatsRemoved << chatId;
        return true;
    });
    return ok ? std::optional(out) : std::nullopt;
}

// One write over `messages`: `each` stores one message and notes what it
// changed; each chat whose newest message moved is noted once at the end.
std::optional<StoreChanges>
SqliteStoreWorker::writeMessages(const QList<Message> &messages,
                                 const std::function<bool(const Message &, StoreChanges &)> &each)
{
    StoreChanges out;
    const bool ok = write([&] {
        // The map keeps each chat's newest message from before its first write here; read any
        // later, it could already be one from this batch. The order is kept beside it because a
        // QHash has no stable order.
        QHash<QString, std::optional<Message>> before;
        QStringList order;
        for (const Message &m : messages) {
            if (!before.contains(m.chatId)) {
                before.insert(m.chatId, newestOf(m.chatId));
                order << m.chatId;
            }
            if (!each(m, out))
                return false;
        }
        // Fifty new messages in one chat thus give one chatUpdated, with the final state.
        for (const QString &chatId : std::as_const(order))
            noteNewest(chatId, before.value(chatId), out);
        return true;
    });
    return ok ? std::optional(out) : std::nullopt;
}

std::optional<StoreChanges> SqliteStoreWorker::putMessages(const QList<Message> &messages)
{
    // A message that comes twice in the list is compared with its first copy: the same content is
    // passed over, other content is noted as an update.
    return writeMessages(messages, [this](const Message &m, StoreChanges &out) {
        std::optional<Message> old;
        if (!putMessage(m, &old))
            return false;
        if (!old)
            out.messagesAdded << m;
        else if (*old != m)
            out.messagesUpdated << m;
        return true;
    });
}

std::optional<StoreChanges> SqliteStoreWorker::addNewMessages(const QList<Message> &messages)
{
    return writeMessages(messages, [this](const Message &m, StoreChanges &out) {
        // Tried as new first: a catch-up brings mostly new ones, and a
        // message already held is read only then.
        bool added = false;
        // The insert itself is the test for new, and this also covers a message listed twice: the
        // second insert meets the first and adds nothing.
        if (!writeMessage(m, true, &added))
            return false;
        if (added) {
            out.messagesAdded << m;
            return true;
        }
        const std::optional<Message> held = message(m.chatId, m.id);
        if (held && !held->serverId && m.serverId) {
            // Known here without the server's id: it gains it, nothing else.
            const Message now = held->copyWith({.serverId = m.serverId});
            if (!writeMessage(now))
                return false;
            out.messagesUpdated << now;
        }
        return true;
    });
}

std::optional<StoreChanges> SqliteStoreWorker::updateMessage(const QString &chatId, const QString &id,
                                                             const MessageChanges &changes)
{
    StoreChanges out;
    const bool ok = write([&] {
        const std::optional<Message> was = message(chatId, id);
        if (!was)
            return false;
        // Taken before the edit, because a changed time can also move another message into the
        // newest place, which noteNewest() then finds.
        const auto before = newestOf(chatId);
        const Message now = was->copyWith(changes);
        std::optional<Message> old;
        if (!putMessage(now, &old))
            return false;
        out.messagesUpdated << now;
        noteNewest(chatId, before, out);
        return true;
    });
    return ok ? std::optional(out) : std::nullopt;
}

std::optional<StoreChanges> SqliteStoreWorker::removeMessage(const QString &chatId, const QString &id)
{
    StoreChanges out;
    const bool ok = write([&] { return deleteMessage(chatId, id, out); });
    return ok ? std::optional(out) : std::nullopt;
}

// Shared by removeMessage() and forgetMessage(), inside their write. The pair of chat and id is
// unique, so the count is 1 or 0, and 0 undoes the whole write.
bool SqliteStoreWorker::deleteMessage(const QString &chatId, const QString &id, StoreChanges &changes)
{
    const auto before = newestOf(chatId);
    QSqlQuery &q = cached(QStringLiteral("DELETE FROM messages WHERE chat_id = ? AND id = ?"));
    q.addBindValue(chatId);
    q.addBindValue(id);
    if (!exec(q) || q.numRowsAffected() != 1)
        return false;
    changes.messagesRemoved << qMakePair(chatId, id);
    noteNewest(chatId, before, changes);
    return true;
}

std::optional<StoreChanges> SqliteStoreWorker::forgetMessage(const Message &m)
{
    if (m.chatId.isEmpty() || m.id.isEmpty())
        return std::nullopt;
    StoreChanges out;
    const bool ok = write([&] {
        const std::optional<Message> held = message(m.chatId, m.id);
        // The id given wins over the stored one; with neither, the mark holds NULL. The stored id
        // has to be read before the message is deleted.
        const std::optional<QString> serverId = m.serverId ? m.serverId : held ? held->serverId : std::nullopt;
        // A second mark without a server id keeps the one known from the first, as coalesce(NULL,
        // server_id) returns the stored value.
        QSqlQuery &mark = cached(QStringLiteral(
            "INSERT INTO forgotten_messages(chat_id, id, server_id) VALUES(?, ?, ?) ON CONFLICT(chat_id, "
            "id) DO UPDATE SET server_id = coalesce(excluded.server_id, server_id)"));
        mark.addBindValue(m.chatId);
        mark.addBindValue(m.id);
        mark.addBindValue(optionalText(serverId));
        if (!exec(mark))
            return false;
        // When the message is not held, the mark alone is the success, with no event. When it is,
        // mark and deletion are kept together or not at all.
        return !held || deleteMessage(m.chatId, m.id, out);
    });
    return ok ? std::optional(out) : std::nullopt;
}

std::optional<StoreChanges> SqliteStoreWorker::putContacts(const QList<PvUser> &contacts)
{
    StoreChanges out;
    const bool ok = write([&] {
        for (const PvUser &u : contacts) {
            if (!putContact(u, out))
                return false;
        }
        return true;
    });
    return ok ? std::optional(out) : std::nullopt;
}

std::optional<StoreChanges> SqliteStoreWorker::removeContact(const QString &id)
{
    StoreChanges out;
    const bool ok = write([&] {
        QSqlQuery &q = cached(QStringLiteral("DELETE FROM contacts WHERE id = ?"));
        q.addBindValue(id);
        if (!exec(q))
            return false;
        // Unlike a missing message, a missing contact is not a failure: the command succeeds
        // without an event. Chats that name the person stay, and are then built with stranger().
        if (q.numRowsAffected() > 0)
            out.contactsRemoved << id;
        return true;
    });
    return ok ? std::optional(out) : std::nullopt;
}

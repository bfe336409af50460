/*
 * Prepares store files in a bad, old or contested state, opens them with SqliteMessageStore, and
 * checks the reported problem, the fate of the file and what can still be read. Old versions are
 * made by writing a current file, closing it, and taking away with plain SQL what later versions
 * added, with `user_version` set back. A lock and a full disk are played by a child process, for
 * which main() picks the role before QtTest sees the arguments. The child reports over standard
 * output, and numbered() lets the parent work out exactly what the child wrote. File modes,
 * signals and resource limits make these tests POSIX ones.
 */
#include "data/store/sqlite_message_store.h"
#include "store_test_util.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

// A message file that cannot be used as it is: the store still opens, says
// so in one sentence, keeps the file aside byte for byte and goes on; a write
// that does not reach the disk is answered as not stored.
//
// Some cases need a second process: this same executable started with
// `--lock PATH` (holds the file locked until killed) or `--fill PATH LIMIT`
// (stores messages under a file size limit until one fails).

using namespace StoreTest;

namespace {

// Used by the parent and the --fill child alike, since the parent reads back what the child stored
// in this chat.
const QString chatId = QStringLiteral("c1");

// The same k gives an equal message in either process. The time grows with k, so history order is
// number order; the repeated text gives each message some size.
Message numbered(int k)
{
    return message(chatId, QStringLiteral("m%1").arg(k), 1'700'000'000'000 + k,
                   QStringLiteral("xabar %1 ").arg(k).repeated(8));
}

// A healthy store file with `count` messages, closed.
void makeStore(const QString &path, int count)
{
    // Local to the function, so the file is closed on return and can then be damaged or opened by
    // others.
    SqliteMessageStore store(path);
    QList<Message> ms;
    for (int k = 0; k < count; ++k)
        ms << numbered(k);
    // A failed QVERIFY returns from this helper and marks the test failed, but the calling test
    // itself runs on.
    QVERIFY(stored([&](auto done) { store.putMessages(ms, done); }));
}

// Changes a file behind the store's back; the store must be closed first. Statements run in the
// given order, and that matters: SQLite refuses to drop a column that an index or trigger uses, so
// those are dropped before it.
void runSql(const QString &path, const QStringList &statements)
{
    {
        // The inner block makes sure that the connection and its queries are destroyed before
        // removeDatabase(), which expects the name to be out of use. The name is then free for the
        // next call.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        for (const QString &sql : statements) {
            QSqlQuery q(db);
            QVERIFY2(q.exec(sql), qPrintable(sql));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

// Gives empty bytes if the file cannot be opened, which is also the result for a folder.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Child role: holds the file until killed. It returns just on failure, with 1.
int runLocker(int argc, char **argv, const QString &path)
{
    // Qt needs an application object to load its SQL driver plugins.
    QCoreApplication app(argc, argv);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(path);
    QSqlQuery q(db);
    // The table is created inside a transaction that is never committed, so the lock lasts and the
    // file's content stays as it was.
    if (!db.open() || !q.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")) ||
        !q.exec(QStringLiteral("BEGIN EXCLUSIVE")) || !q.exec(QStringLiteral("CREATE TABLE held(x)")))
        return 1;
    // Printed after the lock is held, so the parent can take this line as the sign to go on.
    // write() is used directly, as a buffered line might never leave this process.
    if (::write(STDOUT_FILENO, "locked\n", 7) != 7)
        return 1;
    // pause() returns after a handled signal, hence the loop.
    for (;;)
        ::pause();
}

// Child role: writes until the limit stops it. It exits with 0 after reporting, 1 if the report
// could not be written, 2 if the setup failed and 3 if no write ever failed.
int runFiller(int argc, char **argv, const QString &path, qint64 limit)
{
    QCoreApplication app(argc, argv);
    SqliteMessageStore store(path);
    // Opening has to be finished before the limit is set, or the limit could hit the opening and
    // not a message.
    if (!QTest::qWaitFor([&] { return store.isReady(); }))
        return 2;
    // The disk is full from here on: a write past the limit fails with EFBIG
    // instead of killing the process.
    std::signal(SIGXFSZ, SIG_IGN);
    // The limit holds for each file this process writes, so the database and its log are both
    // bound by it. It stays until the process ends, which is one reason for using a child.
    struct rlimit lim
    {
        rlim_t(limit), rlim_t(limit)
    };
    if (::setrlimit(RLIMIT_FSIZE, &lim) != 0)
        return 2;
    // Starts well above the numbers 0 to 49 the parent has stored, so no id is met twice.
    int k = 1000;
    for (;; ++k) {
        // Each answer is awaited before the next write, so at the break k is the first number that
        // failed and all numbers from 1000 to k - 1 were answered as stored.
        if (!stored([&](auto done) { store.putMessage(numbered(k), done); }))
            break;
        // Ends the child if the limit has no effect, instead of filling the real disk.
        if (k > 100000)
            return 3;
    }
    // One line with the failed number and the problem as an integer, separated by a space; the
    // parent splits it in the same way.
    const QByteArray line = QByteArray::number(k) + ' ' + QByteArray::number(int(store.problem())) + '\n';
    return ::write(STDOUT_FILENO, line.constData(), size_t(line.size())) == line.size() ? 0 : 1;
}

} // namespace

// Holds no state: each test has its own temporary folder, so files left in odd states do not meet.
class TestMessageStoreFaults : public QObject
{
    Q_OBJECT

private slots:
    // The list order was not kept in that version, so the upgrade has to work it out from the
    // messages.
    void aFileOfTheFirstVersionKeepsItsListOrder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("messages.db"));
        {
            // The block closes the store before the SQL below changes its file.
            SqliteMessageStore store(path);
            QList<Chat> list;
            for (const char *id : {"a", "b", "c"}) {
                Chat c;
                c.id = QString::fromLatin1(id);
                c.user = person(QStringLiteral("u1"), QStringLiteral("Aziz"));
                list << c;
            }
            QVERIFY(stored([&](auto done) { store.putChats(list, done); }));
            QVERIFY(stored([&](auto done) {
                // The times make the list order b, c, a, unlike the order of arrival a, b, c, so
                // an upgrade that left the times empty would be noticed.
                store.putMessages({message(QStringLiteral("a"), QStringLiteral("a1"), 1000, QStringLiteral("eski")),
                                   message(QStringLiteral("b"), QStringLiteral("b1"), 3000, QStringLiteral("yangi")),
                                   message(QStringLiteral("c"), QStringLiteral("c1"), 2000, QStringLiteral("o'rta"))},
                                  done);
            }));
        }
        // The file as the first version left it: no kept newest time.
        runSql(
            path,
            {QStringLiteral("DROP TRIGGER chat_newest_on_insert"), QStringLiteral("DROP TRIGGER chat_newest_on_delete"),
             QStringLiteral("DROP TRIGGER chat_newest_on_update"),
             QStringLiteral("DROP TRIGGER chat_newest_on_new_chat"), QStringLiteral("DROP INDEX chats_in_list_order"),
             QStringLiteral("ALTER TABLE chats DROP COLUMN last_time"),
             QStringLiteral("ALTER TABLE contacts DROP COLUMN address"),
             QStringLiteral("ALTER TABLE contacts DROP COLUMN avatar"), QStringLiteral("DROP TABLE forgotten_chats"),
             QStringLiteral("DROP TABLE forgotten_messages"), QStringLiteral("PRAGMA user_version = 1")});
        // Opening the file is what upgrades it.
        SqliteMessageStore store(path);
        QStringList ids;
        for (const Chat &c : await<QList<Chat>>([&](auto done) { store.loadFirstChats(3, done); }))
            ids << c.id;
        // b at 3000, c at 2000, a at 1000.
        QCOMPARE(ids, (QStringList{"b", "c", "a"}));
        // An older file is upgraded without a word to the user; it is not a problem to report.
        QCOMPARE(store.problem(), MessageStore::Problem::None);
    }

    // A file from before people had addresses and pictures keeps its people,
    // and takes both from then on.
    void aFileOfTheSecondVersionTakesAddressesAndPictures()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("messages.db"));
        {
            SqliteMessageStore store(path);
            QVERIFY(stored(
                [&](auto done) { store.putContacts({person(QStringLiteral("u1"), QStringLiteral("Aziz"))}, done); }));
        }
        // The version number is set back together with the columns, since the upgrade goes by it.
        runSql(path,
               {QStringLiteral("ALTER TABLE contacts DROP COLUMN address"),
                QStringLiteral("ALTER TABLE contacts DROP COLUMN avatar"), QStringLiteral("DROP TABLE forgotten_chats"),
                QStringLiteral("DROP TABLE forgotten_messages"), QStringLiteral("PRAGMA user_version = 2")});
        {
            SqliteMessageStore store(path);
            const QList<PvUser> known = contacts(store);
            QCOMPARE(known.size(), 1);
            QCOMPARE(known.first().firstName, QStringLiteral("Aziz"));
            // For a person stored earlier, the new fields are unset, not empty strings.
            QVERIFY(!known.first().address && !known.first().avatar);
            PvUser u = known.first();
            u.address = QStringLiteral("aziz@example.org");
            u.avatar = dir.filePath(QStringLiteral("aziz.png"));
            QVERIFY(stored([&](auto done) { store.putContacts({u}, done); }));
            QCOMPARE(store.problem(), MessageStore::Problem::None);
        }
        // Opened once more to show that the new values reached the file and not just the store's
        // memory.
        SqliteMessageStore again(path);
        const QList<PvUser> known = contacts(again);
        QCOMPARE(known.size(), 1);
        QCOMPARE(known.first().address, std::optional<QString>(QStringLiteral("aziz@example.org")));
        QCOMPARE(known.first().avatar, std::optional<QString>(dir.filePath(QStringLiteral("aziz.png"))));
    }

    // A file of the fourth version keeps everything it held, and from then
    // on remembers the messages deleted here.
    void aFileOfTheFourthVersionKeepsAllAndTakesForgottenMessages()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("messages.db"));
        Chat c;
        c.id = chatId;
        c.user = person(QStringLiteral("u1"), QStringLiteral("Aziz"));
        c.pinned = true;
        c.draft = QStringLiteral("qoralama");
        QList<Message> ms;
        for (int k = 0; k < 3; ++k) {
            Message m = numbered(k);
            m.serverId = QStringLiteral("arxiv-%1").arg(k);
            ms << m;
        }
        // The newest message, unsent and without a server id: it must be found as pending, while
        // the newest server id has to come from message 2.
        Message pending = numbered(3);
        pending.senderId = QStringLiteral("me");
        pending.status = MessageStatus::Sending;
        ms << pending;
        {
            SqliteMessageStore store(path);
            QVERIFY(stored([&](auto done) { store.putChats({c}, done); }));
            QVERIFY(stored([&](auto done) { store.putMessages(ms, done); }));
            // A second chat that is stored and removed again, to leave a mark among the forgotten
            // chats. That table existed in the fourth version, so the mark has to survive.
            Chat old = c;
            old.id = QStringLiteral("eski");
            QVERIFY(stored([&](auto done) { store.putChats({old}, done); }));
            QVERIFY(stored([&](auto done) {
                store.putMessage(message(old.id, QStringLiteral("e1"), 500, QStringLiteral("eski xabar")), done);
            }));
            QVERIFY(stored([&](auto done) { store.removeChat(old.id, done); }));
        }
        // Just the table of forgotten messages goes, which is the one difference from the current
        // file that this fixture makes.
        runSql(path, {QStringLiteral("DROP TABLE forgotten_messages"), QStringLiteral("PRAGMA user_version = 4")});

        {
            SqliteMessageStore store(path);
            QCOMPARE(history(store, chatId), ms);
            const QList<Chat> list = chats(store);
            QCOMPARE(list.size(), 1);
            QVERIFY(list.first().pinned);
            QCOMPARE(list.first().draft, c.draft);
            QCOMPARE(contacts(store).size(), 1);
            QCOMPARE(await<QList<Message>>([&](auto done) { store.loadSending(done); }), QList<Message>{pending});
            QCOMPARE(await<QString>([&](auto done) { store.loadNewestServerId(done); }), QStringLiteral("arxiv-2"));
            const auto forgotten = await<QHash<QString, QDateTime>>([&](auto done) { store.loadForgotten(done); });
            // The mark holds the time of the removed chat's one message.
            QCOMPARE(forgotten.value(QStringLiteral("eski")).toMSecsSinceEpoch(), 500);
            QVERIFY(await<QList<ForgottenMessage>>([&](auto done) { store.loadForgottenMessages(done); }).isEmpty());
            // Given without a server id. The mark is expected to carry arxiv-1, taken from the
            // message stored before the upgrade.
            Message gone;
            gone.chatId = chatId;
            gone.id = ms.at(1).id;
            QVERIFY(stored([&](auto done) { store.forgetMessage(gone, done); }));
            QCOMPARE(store.problem(), MessageStore::Problem::None);
        }
        SqliteMessageStore again(path);
        // Four messages were kept and one of them was forgotten.
        QCOMPARE(history(again, chatId).size(), 3);
        QCOMPARE(await<QList<ForgottenMessage>>([&](auto done) { again.loadForgottenMessages(done); }),
                 (QList<ForgottenMessage>{{chatId, ms.at(1).id, ms.at(1).serverId}}));
        // Reads the version through a connection of its own, as the store has no call for it in
        // these tests.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("version"));
        {
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
            // The number of the current schema. A new schema version needs this value raised.
            QCOMPARE(q.value(0).toInt(), 5);
        }
        // The last handle has to let go before the connection can be removed by name.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("version"));
    }

    // The `damage` words are matched one by one in the test below, so a new row needs a branch
    // there. The chmod and folder555 rows need an ordinary user, as mode bits do not hold back
    // root.
    void aFileThatCannotBeUsedIsSetAsideAndTheStoreGoesOn_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<MessageStore::Problem>("problem");
        QTest::addColumn<bool>("historyKept"); // what the file held is still shown

        using P = MessageStore::Problem;
        QTest::newRow("not a database") << "garbage" << P::Damaged << false;
        QTest::newRow("cut short") << "truncate" << P::Damaged << false;
        QTest::newRow("another program's database") << "foreign" << P::Damaged << false;
        QTest::newRow("unreadable") << "chmod000" << P::Damaged << false;
        QTest::newRow("a folder in its place") << "folder" << P::Damaged << false;
        QTest::newRow("from a newer version") << "newer" << P::NewerSchema << false;
        // The one case in which the old history is still shown: the file can be read, just not
        // written.
        QTest::newRow("read-only") << "chmod444" << P::ReadOnly << true;
        QTest::newRow("read-only folder") << "folder555" << P::Unwritable << false;
    }

    // Makes one kind of damage, opens the store on it, and checks the report, the kept file and a
    // new write.
    void aFileThatCannotBeUsedIsSetAsideAndTheStoreGoesOn()
    {
        QFETCH(QString, damage);
        QFETCH(MessageStore::Problem, problem);
        QFETCH(bool, historyKept);

        QTemporaryDir dir;
        // A folder inside the temporary one, so that its mode can be changed without touching the
        // outer folder.
        const QString folder = dir.filePath(QStringLiteral("Parlavo"));
        const QString path = folder + QStringLiteral("/messages.db");
        QVERIFY(QDir().mkpath(folder));
        const int count = 400;
        QByteArray before; // the file's bytes, taken before its mode changes
        if (damage == QLatin1String("garbage")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("Bu baza emas, shunchaki matn.\n").repeated(300));
        } else if (damage == QLatin1String("folder")) {
            // The inner folder serves as a mark to recognise the moved folder by.
            QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
        } else if (damage == QLatin1String("foreign")) {
            // A valid database with a table of the same name but other columns: the name alone
            // must not make it pass for a store file.
            runSql(path,
                   {QStringLiteral("CREATE TABLE messages(x)"), QStringLiteral("INSERT INTO messages VALUES(1)")});
        } else {
            makeStore(path, count);
            QVERIFY(!QFile::exists(path + QStringLiteral("-wal"))); // closed whole: nothing left in the log
            if (damage == QLatin1String("truncate"))
                QVERIFY(QFile::resize(path, QFileInfo(path).size() / 2));
            else if (damage == QLatin1String("newer"))
                runSql(path, {QStringLiteral("PRAGMA user_version = 99")});
        }
        // Taken after the damage, because the damaged bytes are what must be kept, and before
        // chmod000 makes them unreadable.
        before = contents(path);
        // folder555 leaves the file itself alone but allows no new names beside it, so neither a
        // log nor a copy set aside can be created there.
        if (damage == QLatin1String("chmod000"))
            QVERIFY(QFile::setPermissions(path, {}));
        else if (damage == QLatin1String("chmod444"))
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        else if (damage == QLatin1String("folder555"))
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

        {
            SqliteMessageStore store(path);
            // Attached before the event loop runs. The count of 1 below therefore also requires
            // that the problem is not announced from inside the constructor.
            QSignalSpy told(&store, &MessageStore::problemChanged);
            QVERIFY(QTest::qWaitFor([&] { return store.isReady(); }));
            QCOMPARE(store.problem(), problem);
            QCOMPARE(told.size(), 1);
            QVERIFY(!store.problemText().isEmpty());
            QVERIFY(!store.problemText().contains(QLatin1Char('\n')));

            // Kept aside exactly as it was, never deleted.
            const QString kept = problem == MessageStore::Problem::Unwritable ? path : store.asidePath();
            QVERIFY2(!kept.isEmpty(), "nothing was set aside");
            if (damage == QLatin1String("folder")) {
                QVERIFY(QFileInfo(kept + QStringLiteral("/inside")).isDir());
            } else {
                // The file may have kept its mode of no access at all, so reading is allowed again
                // before the bytes are compared.
                QFile::setPermissions(kept, QFileDevice::ReadOwner);
                QCOMPARE(contents(kept), before);
            }

            // The store works: what it had is there, and a new message lands.
            QCOMPARE(history(store, chatId).size(), historyKept ? count : 0);
            // Numbers 0 to 399 may be held, so 401 is a new id in each case. The history then has
            // 401 messages for the read-only file and 1 for the others.
            QVERIFY(stored([&](auto done) { store.putMessage(numbered(count + 1), done); }));
            QCOMPARE(history(store, chatId).size(), historyKept ? count + 1 : 1);
        }
        // Without write permission QTemporaryDir could not delete the folder's content. It is done
        // after the store is closed, so that the store sees the folder unwritable throughout.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void aFileLockedByAnotherProgramIsLeftAloneAndTheRunGoesOnInMemory()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("messages.db"));
        // Gives the locker an existing, valid database, so that the lock is all that stands in the
        // store's way.
        runSql(path, {QStringLiteral("CREATE TABLE other(x)")});
        QProcess locker;
        locker.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--lock"), path});
        // Waits for the child's line, or the store might open the file before it is locked.
        QVERIFY(locker.waitForReadyRead(10000));
        QCOMPARE(locker.readLine(), QByteArray("locked\n"));

        {
            SqliteMessageStore store(path, 200);
            QVERIFY(QTest::qWaitFor([&] { return store.isReady(); }, 10000));
            QCOMPARE(store.problem(), MessageStore::Problem::Locked);
            // Another program is using the file, so it must not be moved away; the check at the
            // end also looks for copies under another name.
            QVERIFY(store.asidePath().isEmpty());
            QVERIFY(stored([&](auto done) { store.putMessage(numbered(1), done); }));
            QCOMPARE(history(store, chatId).size(), 1);
        }
        // The child never ends by itself.
        locker.kill();
        QVERIFY(locker.waitForFinished());
        QVERIFY(QFile::exists(path));
        QVERIFY(QDir(dir.path()).entryList({QStringLiteral("*.damaged*")}).isEmpty());
    }

    // Two copies starting on a new file at once: the switch to the
    // write-ahead log takes the file whole, and SQLite does not wait for that
    // in its busy handler; a copy that met the other's switch must not take
    // the file for one held by another program.
    void twoCopiesOpeningANewFileAtOnceBothUseIt()
    {
        // The clash depends on timing, so one round proves little. Each round needs a new folder,
        // because just a new file has the switch still ahead of it.
        for (int round = 0; round < 100; ++round) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("messages.db"));
            // Both are constructed before either is waited for, so that their openings can
            // overlap.
            SqliteMessageStore a(path), b(path);
            QVERIFY(QTest::qWaitFor([&] { return a.isReady() && b.isReady(); }, 20000));
            QCOMPARE(a.problem(), MessageStore::Problem::None);
            QCOMPARE(b.problem(), MessageStore::Problem::None);
        }
    }

    // The child runs into the limit and names the first message that failed; the parent then opens
    // the file without a limit and counts.
    void aFullDiskFailsTheWriteAndKeepsEveryEarlierOne()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("messages.db"));
        makeStore(path, 50);
        // 64 KiB above the present size: enough for some messages to fit, and small enough to be
        // reached soon.
        const qint64 limit = QFileInfo(path).size() + 64 * 1024;

        QProcess filler;
        // Errors of the child appear in the test's own output, while standard output stays clear
        // for the result line.
        filler.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        filler.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--fill"), path, QString::number(limit)});
        QVERIFY(filler.waitForFinished(60000));
        QCOMPARE(filler.exitCode(), 0);
        const QList<QByteArray> out = filler.readAllStandardOutput().trimmed().split(' ');
        QCOMPARE(out.size(), 2);
        const int failedAt = out.at(0).toInt();
        // The child starts at 1000, so a failure at exactly 1000 would mean that no write was
        // tried with success.
        QVERIFY2(failedAt > 1000, "not one write fitted under the limit");
        const auto problem = MessageStore::Problem(out.at(1).toInt());
        // A file size limit is a different system error from a full disk, so either code is
        // accepted.
        QVERIFY2(problem == MessageStore::Problem::DiskFull || problem == MessageStore::Problem::WriteFailed,
                 qPrintable(QString::number(int(problem))));

        // Every write that was answered as stored is there, the failed one is not.
        SqliteMessageStore store(path);
        QVERIFY(QTest::qWaitFor([&] { return store.isReady(); }));
        QCOMPARE(store.problem(), MessageStore::Problem::None);
        const QList<Message> all = history(store, chatId);
        // If 1200 failed, 1000 to 1199 were stored: 50 + 1200 - 1000 = 250 messages, the last
        // being number 1199, and number 1200 must be absent.
        QCOMPARE(all.size(), 50 + failedAt - 1000);
        QCOMPARE(all.last(), numbered(failedAt - 1));
        QVERIFY(!message(store, chatId, numbered(failedAt).id));
    }
};

// The child roles are picked first because each makes its own QCoreApplication and a process may
// have just one. QtTest would also reject --lock and --fill as unknown options.
int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--lock") == 0)
        return runLocker(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc == 4 && qstrcmp(argv[1], "--fill") == 0)
        return runFiller(argc, argv, QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
    QCoreApplication app(argc, argv);
    TestMessageStoreFaults test;
    // Returns the number of failed tests, so the exit code is 0 when all pass.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_message_store_faults.moc"

/*
 * Checks what SqliteMessageStore leaves on disk when its process is killed in mid-write, and when
 * two processes write to one file. The writer prints a step number after the store has answered,
 * so a printed number is a promise that the test holds the file to. Messages are computed from the
 * step number alone, which lets the test rebuild the expected content without passing it between
 * processes. After the processes are gone, the file is read back through a new store and also
 * checked by SQLite itself.
 */
#include "data/store/sqlite_message_store.h"
#include "store_test_util.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <unistd.h>

// The store's file under a process killed (SIGKILL) at random moments while
// it writes, and under two processes writing at once: it always opens with
// every write that was answered as stored, each write whole or not at all.
//
// The writers are this same executable: `--writer PATH FIRST` stores steps
// FIRST, FIRST+1, ... and prints each step's number once it is stored;
// `--sharer PATH TAG COUNT` stores COUNT messages of its own into a chat that
// another sharer writes too.

using namespace StoreTest;

namespace {

// One step is one write of one to three messages, in one of four chats.
QList<Message> stepMessages(qint64 step)
{
    QList<Message> ms;
    const QString chatId = QStringLiteral("c%1").arg(step % 4);
    // Step 5 goes to chat c1 and, as 5 % 3 is 2, has three messages: s5-0, s5-1 and s5-2 at times
    // 50, 51 and 52. Since j stays below 10, no two messages of different steps share a time.
    for (int j = 0; j <= step % 3; ++j) {
        ms << message(chatId, QStringLiteral("s%1-%2").arg(step).arg(j), step * 10 + j,
                      QStringLiteral("qadam %1, qism %2. ").arg(step).arg(j).repeated(12));
    }
    return ms;
}

// Every message stored in the file, by id, read the way the app reads them.
QHash<QString, Message> everything(const QString &path)
{
    SqliteMessageStore store(path);
    // Trouble on opening is only warned about here; the caller notices it by the messages missing
    // from the result.
    if (!QTest::qWaitFor([&] { return store.isReady(); }))
        qWarning("the store did not open");
    if (store.problem() != MessageStore::Problem::None)
        qWarning("the store reopened with a problem: %s", qPrintable(store.problemText()));
    QHash<QString, Message> all;
    // These four chats match the step % 4 in stepMessages. A chat added there and not here would
    // look like lost messages.
    for (int c = 0; c < 4; ++c) {
        for (const Message &m : history(store, QStringLiteral("c%1").arg(c)))
            all.insert(m.id, m);
    }
    for (const Message &m : history(store, QStringLiteral("shared")))
        all.insert(m.id, m);
    return all;
}

// Asks SQLite over a connection separate from any store. The answer is "ok" for a sound file; a
// failed open or query leaves the string empty, which fails the caller's comparison too. The query
// is finished and the handles leave scope before the connection is removed.
QString integrity(const QString &path)
{
    QString result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(path);
        QSqlQuery q(db);
        if (db.open() && q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next())
            result = q.value(0).toString();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return result;
}

// Uses write() and no buffer, so a line handed over stays readable in the pipe even if the process
// is killed right after. A short write counts as a failure.
bool say(const QByteArray &line)
{
    return ::write(STDOUT_FILENO, line.constData(), size_t(line.size())) == line.size();
}

// Goes on until a write or a print fails, or the process is killed. Steps run one at a time, each
// printed before the next begins, so at a kill only the step after the last printed one is in
// doubt.
int runWriter(int argc, char **argv, const QString &path, qint64 first)
{
    QCoreApplication app(argc, argv);
    SqliteMessageStore store(path);
    for (qint64 step = first;; ++step) {
        if (!stored([&](auto done) { store.putMessages(stepMessages(step), done); }))
            return 1;
        if (!say(QByteArray::number(step) + '\n'))
            return 1;
    }
}

// The tag keeps the ids of two sharers apart, while their times k coincide. Exit code 1 means a
// failed write, 2 an empty read, 3 a problem reported by the store.
int runSharer(int argc, char **argv, const QString &path, const QString &tag, int count)
{
    QCoreApplication app(argc, argv);
    SqliteMessageStore store(path);
    for (int k = 0; k < count; ++k) {
        const Message m = message(QStringLiteral("shared"), QStringLiteral("%1-%2").arg(tag).arg(k), k,
                                  QStringLiteral("%1 yozdi: %2").arg(tag).arg(k));
        if (!stored([&](auto done) { store.putMessage(m, done); }))
            return 1;
        // Mixes reads into the writes, at k = 0, 20, 40 and so on. This process has just stored a
        // message in the chat, so an empty page is wrong.
        if (k % 20 == 0 && newest(store, QStringLiteral("shared"), 20).messages.isEmpty())
            return 2;
    }
    if (store.problem() != MessageStore::Problem::None) {
        qWarning("sharer %s: %s", qPrintable(tag), qPrintable(store.problemText()));
        return 3;
    }
    return 0;
}

} // namespace

class TestMessageStoreKill : public QObject
{
    Q_OBJECT

private slots:
    void aKilledWriterLeavesEveryStoredWriteWhole()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("messages.db"));
        // The fixed seed repeats the line counts and pauses from run to run; where exactly the
        // kill falls still depends on scheduling.
        QRandomGenerator rng(20261216);

        QSet<qint64> present; // steps found in the file at the last look
        qint64 next = 0;
        int reported = 0;
        const int kills = 25;
        // The file is carried from round to round, so each writer also has to open what the
        // previous kill left.
        for (int k = 0; k < kills; ++k) {
            QProcess writer;
            writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            writer.start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--writer"), path, QString::number(next)});
            QVERIFY2(writer.waitForStarted(), qPrintable(writer.errorString()));
            const int wantLines = 1 + int(rng.bounded(4));
            QByteArray out;
            // Also ends if the writer stops by itself, which the exit status check below then
            // reports.
            while (out.count('\n') < wantLines && writer.state() == QProcess::Running) {
                writer.waitForReadyRead(50);
                out += writer.readAllStandardOutput();
            }
            // A pause of up to 3 ms spreads the kills over different points of a write.
            QThread::usleep(rng.bounded(3000));
            writer.kill();
            QVERIFY(writer.waitForFinished(10000));
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
            // Numbers printed between the last read and the kill are promises as well and must be
            // counted.
            out += writer.readAllStandardOutput();

            // If nothing was printed, the step in doubt is the first one, next.
            qint64 last = next - 1;
            for (const QByteArray &line : out.split('\n')) {
                if (!line.isEmpty()) {
                    last = line.toLongLong();
                    present.insert(last);
                    ++reported;
                }
            }

            const QHash<QString, Message> all = everything(path);
            QCOMPARE(integrity(path), QStringLiteral("ok"));
            // The step in flight at the kill may have landed, but only whole.
            int whole = 0;
            for (const Message &m : stepMessages(last + 1))
                whole += all.contains(m.id);
            QVERIFY2(whole == 0 || whole == stepMessages(last + 1).size(),
                     qPrintable(QStringLiteral("kill %1: step %2 half written").arg(k).arg(last + 1)));
            if (whole)
                present.insert(last + 1);
            qsizetype expected = 0;
            // Covers the steps of all rounds so far, so a later kill that harms older messages is
            // caught. The size check after it catches messages that should not be there.
            for (qint64 step : std::as_const(present)) {
                for (const Message &m : stepMessages(step)) {
                    QVERIFY2(all.value(m.id) == m, qPrintable(QStringLiteral("kill %1: %2 lost").arg(k).arg(m.id)));
                    ++expected;
                }
            }
            QCOMPARE(all.size(), expected);
            // Skips the step that was in doubt, landed or not. If 12 was the last printed, 13 is
            // settled by now and the next writer starts at 14, so no id is written twice.
            next = last + 2;
        }
        QVERIFY2(reported >= kills, "the writers hardly completed a write: the kills tested little");
    }

    void twoProcessesWritingAtOnceLoseNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("messages.db"));
        const int count = 150;
        QProcess a, b;
        // Both are started before either is waited for, so that their writes overlap.
        for (QProcess *p : {&a, &b}) {
            p->setProcessChannelMode(QProcess::ForwardedChannels);
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--sharer"), path, p == &a ? QStringLiteral("a") : QStringLiteral("b"),
                      QString::number(count)});
        }
        for (QProcess *p : {&a, &b}) {
            QVERIFY(p->waitForFinished(120000));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
        }
        QCOMPARE(integrity(path), QStringLiteral("ok"));
        const QHash<QString, Message> all = everything(path);
        QCOMPARE(all.size(), 2 * count);
        for (int k = 0; k < count; ++k) {
            // A missing id yields a default Message, whose text does not match, so a lost message
            // fails here too.
            QCOMPARE(all.value(QStringLiteral("a-%1").arg(k)).text, QStringLiteral("a yozdi: %1").arg(k));
            QCOMPARE(all.value(QStringLiteral("b-%1").arg(k)).text, QStringLiteral("b yozdi: %1").arg(k));
        }
    }
};

// The helper modes return before the application object below is made, as each creates its own.
int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--writer") == 0)
        return runWriter(argc, argv, QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
    if (argc == 5 && qstrcmp(argv[1], "--sharer") == 0)
        return runSharer(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                         QByteArray(argv[4]).toInt());
    QCoreApplication app(argc, argv);
    TestMessageStoreKill test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_message_store_kill.moc"

#include "platform/settings_preferences_store.h"
#include "state/pref_keys.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <unistd.h>

// The app killed (SIGKILL) at random moments while it stores values: the file
// it leaves always reads back as the last completed write or the one after it
// that was in flight, never as a mix, an older value or garbage.
//
// The writer is this same executable started with `--writer PATH FIRST`: it
// writes steps FIRST, FIRST+1, ... through the real store and the event loop,
// waits until each step is in the file and only then prints its number.

namespace {

using Snapshot = QMap<QString, QString>;

// The keys one step writes, as the app's operations write them: a theme
// change, a slider step, a top-up, a sign-in (four keys in one burst).
Snapshot writesOf(qint64 step)
{
    switch (step % 4) {
    case 0:
        return {{PrefKeys::themeMode, QString::number(step % 3)}};
    case 1:
        return {{PrefKeys::msgTextSize, QString::number(12.0 + double(step % 9) * 0.5, 'g', 17)}};
    case 2:
        return {{PrefKeys::walletBalance, QString::number(1000 + step * 25000)}};
    default:
        return {{PrefKeys::loggedIn, QStringLiteral("true")},
                {PrefKeys::meName, QStringLiteral("Aziz %1").arg(step)},
                {PrefKeys::meLast, QStringLiteral("Karimov %1").arg(step)},
                {PrefKeys::mePhone, QStringLiteral("+998 90 %1").arg(step, 7, 10, QLatin1Char('0'))}};
    }
}

void apply(SettingsPreferencesStore &store, qint64 step)
{
    switch (step % 4) {
    case 0:
        store.setInt(PrefKeys::themeMode, step % 3);
        return;
    case 1:
        store.setDouble(PrefKeys::msgTextSize, 12.0 + double(step % 9) * 0.5);
        return;
    case 2:
        store.setInt(PrefKeys::walletBalance, 1000 + step * 25000);
        return;
    default:
        const Snapshot w = writesOf(step);
        store.setBool(PrefKeys::loggedIn, true);
        store.setString(PrefKeys::meName, w.value(PrefKeys::meName));
        store.setString(PrefKeys::meLast, w.value(PrefKeys::meLast));
        store.setString(PrefKeys::mePhone, w.value(PrefKeys::mePhone));
        return;
    }
}

const QStringList allKeys = {PrefKeys::themeMode, PrefKeys::msgTextSize, PrefKeys::walletBalance, PrefKeys::loggedIn,
                             PrefKeys::meName,    PrefKeys::meLast,      PrefKeys::mePhone};

// What the file says, read by the store the app opens at start.
Snapshot readBack(const QString &path, bool *usable)
{
    SettingsPreferencesStore store(path);
    *usable = store.persistence() == PreferencesStore::Persistence::Saved;
    Snapshot s;
    for (const QString &key : allKeys) {
        if (const auto v = store.getString(key))
            s.insert(key, *v);
    }
    return s;
}

QString show(const Snapshot &s)
{
    QStringList parts;
    for (auto it = s.cbegin(); it != s.cend(); ++it)
        parts << it.key() + QLatin1Char('=') + it.value();
    return parts.join(QLatin1String(", "));
}

int runWriter(int argc, char **argv, const QString &path, qint64 first)
{
    QCoreApplication app(argc, argv);
    SettingsPreferencesStore store(path);
    for (qint64 step = first;; ++step) {
        apply(store, step);
        QCoreApplication::processEvents(); // the store's queued save starts here
        store.waitForSaves();
        const QByteArray line = QByteArray::number(step) + '\n';
        if (::write(STDOUT_FILENO, line.constData(), size_t(line.size())) != line.size())
            return 1;
    }
}

} // namespace

class TestPreferencesKill : public QObject
{
    Q_OBJECT

private slots:
    void killedWriterLeavesTheLastOrTheNextWrite()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Parlavo/parlavo.ini"));
        QRandomGenerator rng(20240515);

        Snapshot onDisk; // what the file held when the writer started
        qint64 next = 0; // the first step of the next writer
        int reported = 0;
        const int kills = 30;
        for (int k = 0; k < kills; ++k) {
            QProcess writer;
            writer.setProgram(QCoreApplication::applicationFilePath());
            writer.setArguments({QStringLiteral("--writer"), path, QString::number(next)});
            writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            writer.start();
            QVERIFY2(writer.waitForStarted(), qPrintable(writer.errorString()));

            // Let it finish a few writes, then kill it somewhere inside the next ones.
            const int wantLines = int(rng.bounded(3));
            QByteArray out;
            while (out.count('\n') < wantLines && writer.state() == QProcess::Running) {
                writer.waitForReadyRead(50);
                out += writer.readAllStandardOutput();
            }
            QThread::usleep(rng.bounded(4000));
            writer.kill();
            QVERIFY(writer.waitForFinished(10000));
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
            out += writer.readAllStandardOutput();

            // The states the file may be in: after the last reported step,
            // or after the one that was being saved when the kill came.
            qint64 last = next - 1;
            for (const QByteArray &line : out.split('\n')) {
                if (!line.isEmpty()) {
                    last = line.toLongLong();
                    ++reported;
                }
            }
            Snapshot done = onDisk;
            for (qint64 step = next; step <= last; ++step)
                done.insert(writesOf(step));
            Snapshot inFlight = done;
            inFlight.insert(writesOf(last + 1));

            bool usable = false;
            const Snapshot now = readBack(path, &usable);
            QVERIFY2(usable, qPrintable(QStringLiteral("kill %1: the file is not usable").arg(k)));
            QVERIFY2(now == done || now == inFlight,
                     qPrintable(QStringLiteral("kill %1 after step %2:\n  file: %3\n  last: %4\n  next: %5")
                                    .arg(k)
                                    .arg(last)
                                    .arg(show(now), show(done), show(inFlight))));
            onDisk = now;
            next = last + 2;
        }
        QVERIFY2(reported >= kills, "the writers hardly completed a write: the kills tested little");
    }
};

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--writer") == 0)
        return runWriter(argc, argv, QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
    QCoreApplication app(argc, argv);
    TestPreferencesKill test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_preferences_kill.moc"

#include "platform/memory_preferences_store.h"
#include "platform/settings_preferences_store.h"
#include "state/pref_keys.h"
#include "state/session_notifier.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <sys/mount.h>
#include <unistd.h>

// Two writers of one preferences file (two copies of the app, or the app and
// a hand edit) never undo each other's keys; and a save that a full disk
// refuses is said once, kept, and tried again, and a sign-out that could not
// be written is refused rather than shown as done.

namespace {

const char *const inNamespace = "PARLAVO_TEST_IN_MOUNT_NS";

// A second process: writes `key` = 0, 1, ... rounds-1 through the real store,
// each landing in the file before the next.
int runWriter(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SettingsPreferencesStore store(QString::fromLocal8Bit(argv[2]));
    const QString key = QString::fromLocal8Bit(argv[3]);
    const int rounds = QByteArray(argv[4]).toInt();
    for (int i = 0; i < rounds; ++i) {
        store.setInt(key, i);
        QCoreApplication::processEvents();
        store.waitForSaves();
    }
    return 0;
}

QString fileValue(const QString &path, const QString &key)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<unreadable>");
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(key.toUtf8() + '='))
            return QString::fromUtf8(line.mid(key.size() + 1));
    }
    return QStringLiteral("<absent>");
}

// Fills the file system holding `dir` to the last byte.
void fill(const QString &dir)
{
    QFile filler(dir + QStringLiteral("/filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Append));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();
    // Whatever is left (less than a block) goes byte by byte.
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Append));
    while (filler.write("x", 1) == 1 && filler.flush()) {
    }
}

} // namespace

class TestPreferencesMerge : public QObject
{
    Q_OBJECT

private slots:
    void twoWritersAndAHandEditKeepEachOthersKeys()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("parlavo.ini"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[General]\nhand_edit=kept\ntheme_mode=1\n");
        }
        const int rounds = 60;
        QProcess a, b;
        for (auto [process, key] : {std::pair{&a, "writer_a"}, std::pair{&b, "writer_b"}}) {
            process->setProgram(QCoreApplication::applicationFilePath());
            process->setArguments({QStringLiteral("--writer"), path, QLatin1String(key), QString::number(rounds)});
            process->setProcessChannelMode(QProcess::ForwardedChannels);
            process->start();
        }
        for (QProcess *p : {&a, &b}) {
            QVERIFY(p->waitForFinished(60000));
            QCOMPARE(p->exitCode(), 0);
        }
        QCOMPARE(fileValue(path, "writer_a"), QString::number(rounds - 1));
        QCOMPARE(fileValue(path, "writer_b"), QString::number(rounds - 1));
        QCOMPARE(fileValue(path, "hand_edit"), QStringLiteral("kept"));
        QCOMPARE(fileValue(path, "theme_mode"), QStringLiteral("1"));
    }

    // A store opened before another writer changed a key does not write its
    // own older reading of that key back.
    void unchangedKeysAreNotWrittenBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("parlavo.ini"));
        SettingsPreferencesStore first(path);
        first.setInt(PrefKeys::themeMode, 0);
        first.waitForSaves();
        {
            SettingsPreferencesStore second(path);
            second.setInt(PrefKeys::themeMode, 2); // the dark theme, chosen in the other window
        }
        first.setInt(PrefKeys::chatListWidth, 400); // this window saves its layout
        first.waitForSaves();
        QCOMPARE(fileValue(path, PrefKeys::themeMode), QStringLiteral("2"));
        QCOMPARE(fileValue(path, PrefKeys::chatListWidth), QStringLiteral("400"));
    }

    void failedSignOutIsRefused()
    {
        MemoryPreferencesStore prefs({{PrefKeys::loggedIn, true}});
        SessionNotifier session(prefs);
        int told = 0;
        prefs.setSaveFailedHandler([&told] { ++told; });
        prefs.savesFail = true;
        QVERIFY(!session.logout());
        QVERIFY(session.loggedIn());
        QCOMPARE(prefs.getBool(PrefKeys::loggedIn), std::optional<bool>(true));
        QCOMPARE(told, 1);
        prefs.savesFail = false;
        QVERIFY(session.logout());
        QVERIFY(!session.loggedIn());
    }

    // On a small tmpfs of its own (in a private mount namespace, so nothing
    // outlives the test): run again inside one, or skip where that is not
    // allowed.
    void fullDisk()
    {
        if (qEnvironmentVariableIsSet(inNamespace)) {
            fullDiskInside();
            return;
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(inNamespace), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QStringLiteral("unshare"), {QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
                                                QCoreApplication::applicationFilePath(), QStringLiteral("fullDisk")});
        if (!child.waitForStarted())
            QSKIP("unshare is not available");
        QVERIFY(child.waitForFinished(60000));
        const QByteArray out = child.readAll();
        if (!out.contains("fullDisk"))
            QSKIP(qPrintable(QStringLiteral("no private mount namespace here: ") + QString::fromLocal8Bit(out)));
        if (out.contains("SKIP   : "))
            QSKIP(qPrintable(QString::fromLocal8Bit(out)));
        QVERIFY2(child.exitCode() == 0, out.constData());
    }

private:
    void fullDiskInside()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString root = dir.path();
        if (::mount("tmpfs", QFile::encodeName(root).constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("cannot mount a tmpfs here");
        const QString path = root + QStringLiteral("/Parlavo/parlavo.ini");
        int told = 0;
        {
            SettingsPreferencesStore store(path);
            store.setSaveFailedHandler([&told] { ++told; });
            store.setBool(PrefKeys::loggedIn, true);
            store.setInt(PrefKeys::themeMode, 1);
            store.waitForSaves();
            QCOMPARE(told, 0);
            QCOMPARE(fileValue(path, PrefKeys::themeMode), QStringLiteral("1"));

            fill(root);
            store.setInt(PrefKeys::themeMode, 2);
            QCoreApplication::processEvents();
            store.waitForSaves();
            QCOMPARE(told, 1);
            QCOMPARE(fileValue(path, PrefKeys::themeMode), QStringLiteral("1")); // the old file, whole
            store.setDouble(PrefKeys::msgTextSize, 18);
            store.waitForSaves();
            QCOMPARE(told, 1); // said once, not at every save

            // Signing out cannot be written: it is refused and the file still
            // says signed in, as does the app.
            {
                SessionNotifier session(store);
                QVERIFY(session.loggedIn());
                QVERIFY(!session.logout());
                QVERIFY(session.loggedIn());
            }
            QCOMPARE(fileValue(path, PrefKeys::loggedIn), QStringLiteral("true"));
            QVERIFY(QDir(root).entryList({QStringLiteral("parlavo.ini.*")}, QDir::Files).isEmpty());
            QVERIFY(QDir(root + QStringLiteral("/Parlavo"))
                        .entryList({QStringLiteral("parlavo.ini.*")}, QDir::Files | QDir::Hidden)
                        .isEmpty());

            // Space comes back: the next save carries what failed before.
            QVERIFY(QFile::remove(root + QStringLiteral("/filler")));
            store.setInt(PrefKeys::walletBalance, 5000);
            QCoreApplication::processEvents();
            store.waitForSaves();
            QCOMPARE(fileValue(path, PrefKeys::themeMode), QStringLiteral("2"));
            QCOMPARE(fileValue(path, PrefKeys::msgTextSize), QStringLiteral("18"));
            QCOMPARE(fileValue(path, PrefKeys::walletBalance), QStringLiteral("5000"));

            // Full again: a change fails, is told anew, and lands at exit.
            fill(root);
            store.setInt(PrefKeys::themeMode, 0);
            store.waitForSaves();
            QCOMPARE(told, 2);
            QVERIFY(QFile::remove(root + QStringLiteral("/filler")));
        }
        QCOMPARE(fileValue(path, PrefKeys::themeMode), QStringLiteral("0"));
        ::umount(QFile::encodeName(root).constData());
    }
};

int main(int argc, char **argv)
{
    if (argc == 5 && qstrcmp(argv[1], "--writer") == 0)
        return runWriter(argc, argv);
    QCoreApplication app(argc, argv);
    TestPreferencesMerge test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_preferences_merge.moc"

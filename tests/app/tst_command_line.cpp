/*
 * Checks the command line at two levels: CommandLine::early() and rest() are called directly with
 * argument lists, and the built program is run as a child process to see its output, its exit code
 * and how a second copy behaves. Program gives each child a small environment of its own, which
 * has to be complete before the process starts. The tests with two copies first wait until the
 * first one holds its bus name or lock file, then launch the second against the same bus or
 * runtime folder.
 */
#include "app/command_line.h"
#include "platform/single_instance.h"
#include "support/private_bus.h"

#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Action = CommandLine::Answer::Action;

// The real program in an empty home, with no display and no bus unless given.
struct Program
{
    // Declared before the process, so it is destroyed after it: the QProcess destructor ends a
    // child that still runs, and only then is its home folder removed.
    QTemporaryDir home;
    QProcess process;

    // The default address points at a socket path that is not there, so connecting to the session
    // bus fails.
    explicit Program(const QString &busAddress = QStringLiteral("unix:path=/nonexistent/bus"))
    {
        // Starts from an empty environment, not the system's, so the child sees just the five
        // variables set here and no display setting leaks in from the machine.
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        process.setProcessEnvironment(env);
        process.setProgram(QStringLiteral(PARLAVO_BINARY));
    }
    // Call before start(): the environment is read when the process starts. Qt's offscreen
    // platform lets the program create windows without a display.
    void withScreen()
    {
        QProcessEnvironment env = process.processEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
    }
    // Shares only the runtime folder; home and configuration stay separate. The other Program owns
    // that folder, so it must outlive this one's run.
    void shareRuntimeWith(const Program &other)
    {
        QProcessEnvironment env = process.processEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), other.home.path());
        process.setProcessEnvironment(env);
    }
    // Runs to the end; the exit code, or -1 when it did not end in time.
    int run(const QStringList &args, int ms = 30000)
    {
        process.setArguments(args);
        process.start();
        if (!process.waitForFinished(ms)) {
            process.kill();
            // Waits for the killed child to be gone, so that the process object is no longer
            // running when the caller gets -1. A program that could not be started ends up here
            // too.
            process.waitForFinished();
            return -1;
        }
        // A crash also gives -1, since the exit code means something only after a normal exit.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    // Reading drains the buffer, so a second call returns only what has arrived since; keep the
    // result if it is needed twice.
    QString out() { return QString::fromLocal8Bit(process.readAllStandardOutput()); }
    QString err() { return QString::fromLocal8Bit(process.readAllStandardError()); }
};

} // namespace

class TstCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void answers_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("contains");
        QTest::newRow("nothing") << QStringList{"parlavo"} << int(Action::Run) << "";
        QTest::newRow("--help") << QStringList{"parlavo", "--help"} << int(Action::Print) << "--version";
        QTest::newRow("-h") << QStringList{"parlavo", "-h"} << int(Action::Print) << "Ishlatish: parlavo";
        QTest::newRow("--version") << QStringList{"parlavo", "--version"} << int(Action::Print)
                                   << "parlavo " PARLAVO_VERSION;
        // The unknown word comes first here, so early() may not stop at it: a later --help still
        // has to be found.
        QTest::newRow("help wins over a typo")
            << QStringList{"parlavo", "--nope", "--help"} << int(Action::Print) << "--help";
        // Left for the application object, which knows Qt's own options.
        QTest::newRow("Qt's option") << QStringList{"parlavo", "-platform", "offscreen"} << int(Action::Run) << "";
        // Qt takes -reverse as one option, so it must not be split into single letters and
        // answered here.
        QTest::newRow("not -r -e -v") << QStringList{"parlavo", "-reverse"} << int(Action::Run) << "";
    }
    void answers()
    {
        QFETCH(QStringList, args);
        QFETCH(int, action);
        QFETCH(QString, contains);
        const CommandLine::Answer a = CommandLine::early(args);
        QCOMPARE(int(a.action), action);
        QVERIFY2(a.text.contains(contains), qPrintable(a.text));
    }

    void unknownArgumentsFailAfterQtTookItsOwn_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("says");
        QTest::newRow("option") << QStringList{"parlavo", "--frobnicate"} << "frobnicate";
        QTest::newRow("argument") << QStringList{"parlavo", "file.txt"} << "file.txt";
        // A known flag with a value attached is still a failure, because the flag takes none.
        QTest::newRow("value for a flag") << QStringList{"parlavo", "--version=2"} << "version";
    }
    void unknownArgumentsFailAfterQtTookItsOwn()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, says);
        const CommandLine::Answer a = CommandLine::rest(args);
        QCOMPARE(a.action, Action::Fail);
        // The message has to name the offending word and also point to --help.
        QVERIFY2(a.text.contains(says) && a.text.contains(QStringLiteral("--help")), qPrintable(a.text));
        // With nothing left but the program name, rest() lets the program run.
        QCOMPARE(CommandLine::rest({QStringLiteral("parlavo")}).action, Action::Run);
    }

    // No display, no bus: both answer and exit at once, without a window.
    void helpAndVersionNeedNoDisplay()
    {
        // withScreen() is not called for either program, so an answer that needed a window or the
        // bus first could not end with 0.
        Program help;
        QCOMPARE(help.run({QStringLiteral("--help")}), 0);
        const QString text = help.out();
        QVERIFY2(text.startsWith(QStringLiteral("Ishlatish: parlavo")) && text.contains(QStringLiteral("--version")),
                 qPrintable(text));
        Program version;
        QCOMPARE(version.run({QStringLiteral("--version")}), 0);
        QCOMPARE(version.out(), QStringLiteral("parlavo " PARLAVO_VERSION "\n"));
        // Even one warning line on the error stream fails this, so the answer has to come without
        // noise.
        QCOMPARE(version.err(), QString());
    }

    // The second launch on the same bus raises the first and exits 0; the
    // first one keeps running.
    void secondLaunchLeavesWithZero()
    {
        PrivateBus bus;
        QVERIFY(bus.isUp());
        Program first(bus.address());
        first.withScreen();
        first.process.start();
        QDBusConnection watcher = bus.connect(QStringLiteral("watcher"));
        // Launching the second copy before the name is taken could let it become the first one.
        QTRY_VERIFY_WITH_TIMEOUT(watcher.interface()->isServiceRegistered(QStringLiteral("uz.parlavo.Parlavo")), 20000);

        Program second(bus.address());
        second.withScreen();
        QCOMPARE(second.run({}), 0);
        QCOMPARE(first.process.state(), QProcess::Running);
        // Asks the program to quit and gives it five seconds; what still runs after that is ended
        // when the Program is destroyed.
        first.process.terminate();
        first.process.waitForFinished(5000);
    }

    // Without a bus, the lock file in the runtime folder refuses the second
    // copy with one line that says why.
    void withoutBusTheSecondCopyIsRefused()
    {
        Program first;
        first.withScreen();
        first.process.start();
        // The runtime folder of the first copy is its home, so the lock file is expected directly
        // inside it.
        const QString lock = first.home.filePath(SingleInstance::lockFileName(QStringLiteral("uz.parlavo.Parlavo")));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock), 20000);

        Program second;
        second.withScreen();
        // Neither copy has a bus, so the shared folder is the one thing through which the second
        // can notice the first.
        second.shareRuntimeWith(first);
        QCOMPARE(second.run({}), 0);
        // A refusal also exits with 0, so the line on the error stream is what shows that the copy
        // was turned away.
        QVERIFY2(second.err().contains(SingleInstance::refusedText()), "no refusal line");
        QCOMPARE(first.process.state(), QProcess::Running);
        first.process.terminate();
        first.process.waitForFinished(5000);
    }
};

QTEST_GUILESS_MAIN(TstCommandLine)
#include "tst_command_line.moc"

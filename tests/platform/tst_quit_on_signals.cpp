#include "platform/quit_on_signals.h"
#include "platform/settings_preferences_store.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

// TERM (a session logout), INT and HUP end the app as its own quit does:
// what was about to be saved is written, and the exit code is 0.
//
// The app is played by this executable started with `--app PATH`: it prints
// "ready" from its event loop and, like the window's place, saves one value
// only when the app quits.

namespace {

int runApp(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QuitOnSignals quitOnSignals;
    SettingsPreferencesStore store(QString::fromLocal8Bit(argv[2]));
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&store] { store.setString("last_words", "saved"); });
    QMetaObject::invokeMethod(
        &app, [] { std::fputs("ready\n", stdout), std::fflush(stdout); }, Qt::QueuedConnection);
    return QCoreApplication::exec();
}

} // namespace

class TestQuitOnSignals : public QObject
{
    Q_OBJECT

private slots:
    void quitsCleanly_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("TERM") << int(SIGTERM);
        QTest::newRow("INT") << int(SIGINT);
        QTest::newRow("HUP") << int(SIGHUP);
    }
    void quitsCleanly()
    {
        QFETCH(int, signalNumber);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("parlavo.ini"));
        QProcess app;
        app.setProgram(QCoreApplication::applicationFilePath());
        app.setArguments({QStringLiteral("--app"), path});
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.start();
        QVERIFY(app.waitForStarted());
        QVERIFY(app.waitForReadyRead(20000));
        QCOMPARE(app.readLine().trimmed(), QByteArray("ready"));
        ::kill(pid_t(app.processId()), signalNumber);
        QVERIFY(app.waitForFinished(20000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(f.readAll().contains("last_words=saved"), "the save made while quitting was lost");
    }
};

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--app") == 0)
        return runApp(argc, argv);
    QCoreApplication app(argc, argv);
    TestQuitOnSignals test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_quit_on_signals.moc"

// Start-up of Parlavo beside a bare Qt Quick Material window, each run a fresh
// process with a fresh home folder, interleaved: the time from the top of
// main() to the first frame swapped, and resident memory 5 s after that
// frame. Two starts of the app: a new user's (splash, then onboarding) and a
// signed-in user's, for which it also measures the hand-over: from the
// splash's timer firing to the first frame that shows the chat list's rows.
// Then the same signed-in start with an account on a chat server whose store
// holds 100 000 messages in 1 000 chats, beside the demonstration's: the
// time from main() to that first frame with the list. Once with its server
// running (a Prosody this bench starts on 127.0.0.1, its archive empty, so
// the connection is made during the start and brings nothing the store
// lacks) and once with nothing listening on its port (the connection is
// refused): either way the list must come from the store first. The password
// goes to the child on its standard input, into a secret service in memory.
// Run it through bench/startup.sh (Xvfb + Mesa OpenGL).
#include "app/account_files.h"
#include "app/app_bootstrap.h"
#include "app/app_container.h"
#include "app/desktop_integration.h"
#include "bench_support.h"
#include "core/router/router.h"
#include "platform/clock.h"
#include "platform/memory_secret_store.h"
#include "platform/qt_scheduler.h"
#include "platform/settings_preferences_store.h"
#include "platform/single_instance.h"
#include "platform/system_language.h"
#include "platform/wall_clock_watch.h"
#include "state/pref_keys.h"
#include "store_fixture.h"
#include "support/prosody_server.h"

#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QUuid>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(ParlavoPlugin)

namespace {

const char *bareQml = R"(
import QtQuick
import QtQuick.Controls
ApplicationWindow { width: 420; height: 820; visible: true; title: "bare"
    Label { anchors.centerIn: parent; text: "Parlavo" } }
)";

constexpr int rssDelayMs = 5000;

// Prints "first MS" at the first frame and "rss KIB" 5 s later, then quits.
int watchFirstFrame(QQuickWindow *window, const QElapsedTimer &sinceMain)
{
    if (!window)
        return 1;
    // frameSwapped comes from the render thread, so several may already be queued.
    auto reported = std::make_shared<bool>(false);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&sinceMain, reported] {
        if (std::exchange(*reported, true))
            return;
        std::printf("first %.1f\n", sinceMain.nsecsElapsed() / 1e6);
        std::fflush(stdout);
        QTimer::singleShot(rssDelayMs, [] {
            std::printf("rss %lld\n", residentKiB());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    });
    return QGuiApplication::exec();
}

// "phase NAME MS": where the time before the first frame goes.
void phase(const char *name, const QElapsedTimer &sinceMain)
{
    std::printf("phase %s %.1f\n", name, sinceMain.nsecsElapsed() / 1e6);
}

int runBare(int argc, char **argv, const QElapsedTimer &t)
{
    QGuiApplication app(argc, argv);
    phase("application", t);
    QQuickStyle::setStyle("Material");
    QQmlApplicationEngine engine;
    engine.loadData(bareQml);
    phase("loaded", t);
    return watchFirstFrame(qobject_cast<QQuickWindow *>(engine.rootObjects().value(0)), t);
}

// As main() does it, plus the hand-over watch; `withAccount`: the account's
// password is read from the standard input into the secret service.
int runApp(int argc, char **argv, const QElapsedTimer &t, bool withAccount)
{
    QGuiApplication app(argc, argv);
    phase("application", t);
    AppBootstrap::prepareApplication();
    phase("fonts", t);
    // The session bus and its one-copy name, as main() claims them.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    SingleInstance instance(bus, AppBootstrap::appId(),
                            QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    if (instance.claim() != SingleInstance::Role::First)
        return 1;
    phase("instance", t);
    SettingsPreferencesStore prefs;
    SystemClock clock;
    QtScheduler scheduler;
    AppContainer container(&prefs, clock, scheduler);
    container.setSystemLanguage(SystemLanguage::code());
    if (withAccount) {
        auto secrets = std::make_unique<MemorySecretStore>();
        secrets->secrets.insert(prefs.getString(PrefKeys::account).value_or(QString()), QTextStream(stdin).readLine());
        container.setSecretStore(std::move(secrets));
    }
    DesktopIntegration desktop(bus, container);
    desktop.followAppearance();
    QQmlApplicationEngine engine;
    AppServices::install(engine, container);
    phase("services", t);
    auto *window = qobject_cast<QQuickWindow *>(AppBootstrap::loadMainWindow(engine, container));
    phase("loaded", t);
    if (!window)
        return 1;
    desktop.attach(window);
    if (WallClockWatch *watch = WallClockWatch::instance())
        watch->followResume(QDBusConnection::systemBus());

    // The splash's timer fires: the router replaces the stack.
    QElapsedTimer sinceFiring;
    QObject::connect(container.router(), &Router::replaced, window, [&sinceFiring] { sinceFiring.start(); });
    bool listInFrame = false;
    bool handedOver = false;
    // Runs on this thread before every frame is synchronised: the frame
    // about to be made shows what the items hold now.
    QObject::connect(window, &QQuickWindow::afterAnimating, window, [&] {
        if (!sinceFiring.isValid() || listInFrame)
            return;
        // On the page stack: the list made ahead of time waits elsewhere.
        QQuickItem *stack = findItem(window->contentItem(), QStringLiteral("pageStack"));
        QQuickItem *list = stack ? findItem(stack, QStringLiteral("chatList")) : nullptr;
        listInFrame = list && list->isVisible() && list->property("count").toInt() > 0;
    });
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (!listInFrame || std::exchange(handedOver, true))
            return;
        std::printf("handover %.1f\n", sinceFiring.nsecsElapsed() / 1e6);
        std::printf("listframe %.1f\n", t.nsecsElapsed() / 1e6);
        std::fflush(stdout);
    });
    return watchFirstFrame(window, t);
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

struct Run
{
    double firstMs = 0;
    double rssMiB = 0;
    double handoverMs = -1;
    double listFrameMs = -1;
    QMap<QByteArray, double> phases;
};

// The account of the account starts, its server and its store's file, made once.
struct AccountRun
{
    QString address = QStringLiteral("aziza@localhost");
    QString password = QUuid::createUuid().toString(QUuid::Id128);
    ProsodyServer server;
    quint16 closedPort = 0; // where nothing listens
    QTemporaryDir dir;
    QString storeFile() const { return dir.filePath(QStringLiteral("store.sqlite")); }
};

Run runChild(const QString &mode, AccountRun &account)
{
    QTemporaryDir home;
    const bool withAccount = mode.startsWith(QLatin1String("account"));
    if (mode.startsWith(QLatin1String("signed-in")) || withAccount) {
        SettingsPreferencesStore prefs(home.filePath(QStringLiteral(".config/Parlavo/parlavo.ini")));
        prefs.setBool(PrefKeys::onboardingSeen, true);
        prefs.setBool(PrefKeys::loggedIn, true);
        // A translation to load from the executable before the first frame.
        if (mode == QLatin1String("signed-in-ru"))
            prefs.setString(PrefKeys::language, QStringLiteral("ru"));
        if (withAccount) {
            prefs.setString(PrefKeys::account, account.address);
            prefs.setString(PrefKeys::accountHost, QStringLiteral("127.0.0.1"));
            const bool up = mode == QLatin1String("account, server up");
            prefs.setInt(PrefKeys::accountPort, up ? account.server.port() : account.closedPort);
            prefs.setString(PrefKeys::accountFingerprint, account.server.fingerprint());
            // Where main() keeps it, in this run's home folder.
            const QString db = AccountFiles(home.filePath(QStringLiteral(".local/share/Parlavo/accounts")))
                                   .databaseOf(account.address);
            if (!QFile::copy(account.storeFile(), db))
                qFatal("could not copy the account's store");
        }
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    for (const char *var : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        env.remove(QString::fromLatin1(var));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {mode == QLatin1String("bare") ? mode
                                                      : withAccount                 ? QStringLiteral("app-account")
                                                                                    : QStringLiteral("app")});
    if (withAccount) {
        p.write(account.password.toUtf8() + '\n');
        p.closeWriteChannel();
    }
    p.waitForFinished(30000);
    Run run;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() == 3 && f[0] == "phase")
            run.phases.insert(f[1], f[2].toDouble());
        if (f.size() != 2)
            continue;
        if (f[0] == "first")
            run.firstMs = f[1].toDouble();
        else if (f[0] == "rss")
            run.rssMiB = f[1].toDouble() / 1024;
        else if (f[0] == "handover")
            run.handoverMs = f[1].toDouble();
        else if (f[0] == "listframe")
            run.listFrameMs = f[1].toDouble();
    }
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "bare")
        return runBare(argc, argv, sinceMain);
    if (mode == "app" || mode == "app-account")
        return runApp(argc, argv, sinceMain, mode == "app-account");

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;
    const QStringList modes = {
        QStringLiteral("bare"),         QStringLiteral("new-user"),           QStringLiteral("signed-in"),
        QStringLiteral("signed-in-ru"), QStringLiteral("account, server up"), QStringLiteral("account, server down")};
    AccountRun account;
    if (const QString why = account.server.start(); !why.isEmpty())
        qFatal("the chat server did not start: %s", qPrintable(why));
    if (!account.server.addAccount(QStringLiteral("aziza"), account.password))
        qFatal("could not create the account");
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        account.closedPort = probe.serverPort();
    }
    QElapsedTimer filling;
    filling.start();
    StoreFixture::fill(account.storeFile(), 1000, 100, {}, QStringLiteral("do'st%1@localhost"));
    std::printf("the account's store: 100 000 messages in 1 000 chats, made in %.1f s\n", filling.elapsed() / 1e3);
    QHash<QString, QList<Run>> results;
    for (int i = 0; i < runs; ++i) {
        // Interleaved, in an order turned by one each round, so that warm
        // caches, the machine's load and the previous run favour none.
        for (int k = 0; k < modes.size(); ++k) {
            const QString &m = modes.at((i + k) % modes.size());
            results[m] << runChild(m, account);
        }
    }
    const auto medianOf = [&](const QString &m, double Run::*field) {
        QList<double> v;
        for (const Run &r : results.value(m))
            v << r.*field;
        return median(v);
    };
    const double bareFirst = medianOf(modes[0], &Run::firstMs);
    const double bareRss = medianOf(modes[0], &Run::rssMiB);
    std::printf("medians of %d interleaved runs each, fresh home folder per run\n", runs);
    std::printf("%-30s first frame %7.1f ms            resident 5 s later %6.1f MiB\n", "bare Material window",
                bareFirst, bareRss);
    for (const QString &m : modes.mid(1)) {
        const double first = medianOf(m, &Run::firstMs);
        const double rss = medianOf(m, &Run::rssMiB);
        std::printf("%-30s first frame %7.1f ms (%.2fx)    resident 5 s later %6.1f MiB (%.2fx)   budget 1.2x: %s\n",
                    qPrintable(QStringLiteral("Parlavo, ") + m), first, first / bareFirst, rss, rss / bareRss,
                    first / bareFirst <= 1.2 && rss / bareRss <= 1.2 ? "met" : "MISSED");
    }
    std::printf("where the time goes, median ms since the top of main():\n");
    for (const QString &m : modes) {
        std::printf("  %-20s", qPrintable(m));
        const QList<Run> &rs = results[m];
        for (const QByteArray &name : rs.value(0).phases.keys()) {
            QList<double> v;
            for (const Run &r : rs)
                v << r.phases.value(name);
            std::printf("  %s %.1f", name.constData(), median(v));
        }
        std::printf("  first frame %.1f\n", medianOf(m, &Run::firstMs));
    }
    const auto sorted = [&](const QString &m, double Run::*field) {
        QList<double> v;
        for (const Run &r : results.value(m))
            v << r.*field;
        std::sort(v.begin(), v.end());
        return v;
    };
    for (const QString &m : modes.mid(2)) {
        const QList<double> handover = sorted(m, &Run::handoverMs);
        std::printf("%s: splash timer firing to the first frame with the chat list: median %.1f ms, worst %.1f ms"
                    "   budget 50 ms: %s\n",
                    qPrintable(m), median(handover), handover.last(),
                    handover.first() >= 0 && handover.last() <= 50 ? "met" : "MISSED");
    }
    // An account's start against the demonstration's: main() to the first frame with the list.
    const QList<double> demo = sorted(modes[2], &Run::listFrameMs);
    std::printf("from main() to the first frame with the chat list: demonstration median %.1f ms, worst %.1f ms\n",
                median(demo), demo.last());
    for (const QString &m : modes.mid(3)) {
        const QList<double> v = sorted(m, &Run::listFrameMs);
        const double r = median(v) / median(demo);
        std::printf("  %-28s median %.1f ms (%.2fx), worst %.1f ms   budget 1.2x: %s\n", qPrintable(m), median(v), r,
                    v.last(), v.first() >= 0 && r <= 1.2 ? "met" : "MISSED");
    }
    return 0;
}

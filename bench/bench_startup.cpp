// Start-up of Parlavo beside a bare Qt Quick Material window, each run a fresh
// process with a fresh home folder, interleaved: the time from the top of
// main() to the first frame swapped, and resident memory 5 s after that
// frame. Two starts of the app: a new user's (splash, then onboarding) and a
// signed-in user's, for which it also measures the hand-over: from the
// splash's timer firing to the first frame that shows the chat list's rows.
// Run it through bench/startup.sh (Xvfb + Mesa OpenGL).
#include "app/app_bootstrap.h"
#include "app/app_container.h"
#include "app/desktop_integration.h"
#include "bench_support.h"
#include "core/router/router.h"
#include "platform/clock.h"
#include "platform/qt_scheduler.h"
#include "platform/settings_preferences_store.h"
#include "platform/single_instance.h"
#include "platform/system_language.h"
#include "platform/wall_clock_watch.h"
#include "state/pref_keys.h"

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
#include <QTemporaryDir>
#include <QTimer>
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

// As main() does it, plus the hand-over watch.
int runApp(int argc, char **argv, const QElapsedTimer &t)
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
    QMap<QByteArray, double> phases;
};

Run runChild(const QString &mode)
{
    QTemporaryDir home;
    if (mode.startsWith(QLatin1String("signed-in"))) {
        SettingsPreferencesStore prefs(home.filePath(QStringLiteral(".config/Parlavo/parlavo.ini")));
        prefs.setBool(PrefKeys::onboardingSeen, true);
        prefs.setBool(PrefKeys::loggedIn, true);
        // A translation to load from the executable before the first frame.
        if (mode == QLatin1String("signed-in-ru"))
            prefs.setString(PrefKeys::language, QStringLiteral("ru"));
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    for (const char *var : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        env.remove(QString::fromLatin1(var));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {mode == QLatin1String("bare") ? mode : QStringLiteral("app")});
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
    if (mode == "app")
        return runApp(argc, argv, sinceMain);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;
    const QStringList modes = {QStringLiteral("bare"), QStringLiteral("new-user"), QStringLiteral("signed-in"),
                               QStringLiteral("signed-in-ru")};
    QHash<QString, QList<Run>> results;
    for (int i = 0; i < runs; ++i) {
        // Interleaved, in an order turned by one each round, so that warm
        // caches, the machine's load and the previous run favour none.
        for (int k = 0; k < modes.size(); ++k) {
            const QString &m = modes.at((i + k) % modes.size());
            results[m] << runChild(m);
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
    std::printf("%-24s first frame %7.1f ms            resident 5 s later %6.1f MiB\n", "bare Material window",
                bareFirst, bareRss);
    for (const QString &m : modes.mid(1)) {
        const double first = medianOf(m, &Run::firstMs);
        const double rss = medianOf(m, &Run::rssMiB);
        std::printf("%-24s first frame %7.1f ms (%.2fx)    resident 5 s later %6.1f MiB (%.2fx)   budget 1.2x: %s\n",
                    qPrintable(QStringLiteral("Parlavo, ") + m), first, first / bareFirst, rss, rss / bareRss,
                    first / bareFirst <= 1.2 && rss / bareRss <= 1.2 ? "met" : "MISSED");
    }
    std::printf("where the time goes, median ms since the top of main():\n");
    for (const QString &m : modes) {
        std::printf("  %-10s", qPrintable(m));
        const QList<Run> &rs = results[m];
        for (const QByteArray &name : rs.value(0).phases.keys()) {
            QList<double> v;
            for (const Run &r : rs)
                v << r.phases.value(name);
            std::printf("  %s %.1f", name.constData(), median(v));
        }
        std::printf("  first frame %.1f\n", medianOf(m, &Run::firstMs));
    }
    QList<double> handover;
    for (const Run &r : results.value(modes[2]))
        handover << r.handoverMs;
    std::sort(handover.begin(), handover.end());
    std::printf("signed-in: splash timer firing to the first frame with the chat list: median %.1f ms, worst %.1f ms"
                "   budget 50 ms: %s\n",
                median(handover), handover.last(), handover.first() >= 0 && handover.last() <= 50 ? "met" : "MISSED");
    return 0;
}

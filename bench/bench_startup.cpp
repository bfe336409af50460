// First paint of Parlavo beside a bare Qt Quick Material window, each in a
// fresh process, measured from the top of main() to the first frame swapped.
// Run through bench/startup.sh (Xvfb + Mesa OpenGL); prints medians and the ratio.
#include "app/app_bootstrap.h"
#include "app/app_container.h"
#include "platform/clock.h"
#include "platform/qt_scheduler.h"
#include "platform/settings_preferences_store.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>
#include <utility>

Q_IMPORT_QML_PLUGIN(ParlavoPlugin)

namespace {

const char *bareQml = R"(
import QtQuick
import QtQuick.Controls
ApplicationWindow { width: 420; height: 820; visible: true; title: "bare"
    Label { anchors.centerIn: parent; text: "Parlavo" } }
)";

int reportFirstFrame(QQmlApplicationEngine &engine, const QElapsedTimer &sinceMain)
{
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    // frameSwapped comes from the render thread, so several may already be queued.
    static bool reported = false;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&sinceMain] {
        if (std::exchange(reported, true))
            return;
        std::printf("%.1f\n", sinceMain.nsecsElapsed() / 1e6);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return QGuiApplication::exec();
}

int runBare(int argc, char **argv, const QElapsedTimer &t)
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle("Material");
    QQmlApplicationEngine engine;
    engine.loadData(bareQml);
    return reportFirstFrame(engine, t);
}

int runApp(int argc, char **argv, const QElapsedTimer &t)
{
    QGuiApplication app(argc, argv);
    AppBootstrap::prepareApplication();
    QTemporaryDir dir;
    SettingsPreferencesStore prefs(dir.filePath("parlavo.ini"));
    SystemClock clock;
    QtScheduler scheduler;
    AppContainer container(&prefs, clock, scheduler);
    QQmlApplicationEngine engine;
    AppServices::install(engine, container);
    if (!AppBootstrap::loadRoot(engine))
        return 1;
    return reportFirstFrame(engine, t);
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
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
    const int runs = 9;
    QList<double> bare, parlavo;
    for (int i = 0; i < runs; ++i) {
        // Alternate so that warm caches favour neither.
        for (const char *m : {"bare", "app"}) {
            QProcess p;
            p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(m)});
            p.waitForFinished(30000);
            const double ms = QString::fromLatin1(p.readAllStandardOutput()).section(u'\n', 0, 0).toDouble();
            (qstrcmp(m, "bare") == 0 ? bare : parlavo).append(ms);
        }
    }
    const double b = median(bare), a = median(parlavo);
    std::printf("first frame, median of %d runs: bare Material window %.1f ms, Parlavo splash %.1f ms, ratio %.2f\n",
                runs, b, a, b > 0 ? a / b : 0.0);
    return 0;
}

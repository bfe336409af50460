#include "app/app_bootstrap.h"
#include "app/app_container.h"
#include "platform/clock.h"
#include "platform/qt_scheduler.h"
#include "platform/quit_on_signals.h"
#include "platform/settings_preferences_store.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ParlavoPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QuitOnSignals quitOnSignals; // a session logout (SIGTERM) quits as Ctrl+Q does
    AppBootstrap::prepareApplication();

    // The store is read synchronously here, before anything is shown.
    SettingsPreferencesStore prefs;
    SystemClock clock;
    QtScheduler scheduler;
    AppContainer container(&prefs, clock, scheduler);

    QQmlApplicationEngine engine;
    AppServices::install(engine, container);
    if (!AppBootstrap::loadMainWindow(engine, container))
        return 1;
    AppBootstrap::announceStorage(prefs, *container.notices());
    return QGuiApplication::exec();
}

#include "app/app_bootstrap.h"
#include "app/app_container.h"
#include "app/command_line.h"
#include "app/desktop_integration.h"
#include "platform/clock.h"
#include "platform/qt_scheduler.h"
#include "platform/quit_on_signals.h"
#include "platform/settings_preferences_store.h"
#include "platform/single_instance.h"
#include "platform/system_language.h"
#include "platform/wall_clock_watch.h"
#include "state/language_notifier.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QStandardPaths>
#include <QWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>

// Keeps the statically linked QML module in the program and registers it. The macro has to stand
// outside any namespace.
Q_IMPORT_QML_PLUGIN(ParlavoPlugin)

namespace {

QStringList argumentsOf(int argc, char *argv[])
{
    // Built by hand because QGuiApplication::arguments needs an application object, which does not
    // exist yet.
    QStringList out;
    for (int i = 0; i < argc; ++i)
        out.append(QString::fromLocal8Bit(argv[i]));
    return out;
}

// Prints an answer of the command line; returns the exit code, or -1 to run.
int answer(const CommandLine::Answer &a)
{
    // Exit code 0 follows a printed answer and 2 a command line error; main itself uses 1 for a
    // window that failed to load.
    switch (a.action) {
    case CommandLine::Answer::Action::Run:
        return -1;
    case CommandLine::Answer::Action::Print:
        std::fputs(a.text.toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Answer::Action::Fail:
        std::fputs(a.text.toLocal8Bit().constData(), stderr);
        return 2;
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    // --help and --version need no display: answered before Qt opens one,
    // in the desktop's language (the app's own choice is not read yet).
    CommandLine::useLanguage(LanguageNotifier::fromSystem(SystemLanguage::code()));
    if (const int code = answer(CommandLine::early(argumentsOf(argc, argv))); code >= 0)
        return code;

    QGuiApplication app(argc, argv);
    QuitOnSignals quitOnSignals; // a session logout (SIGTERM) quits as Ctrl+Q does
    if (const int code = answer(CommandLine::rest(QGuiApplication::arguments())); code >= 0)
        return code;
    AppBootstrap::prepareApplication();

    const QDBusConnection bus = QDBusConnection::sessionBus();
    SingleInstance instance(bus, AppBootstrap::appId(),
                            QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    switch (instance.claim()) {
    case SingleInstance::Role::First:
        break;
    case SingleInstance::Role::AskedFirst:
        return 0;
    case SingleInstance::Role::RefusedByLock:
        std::fprintf(
            stderr, "%s\n",
            CommandLine::translated("SingleInstance", SingleInstance::refusedText()).toLocal8Bit().constData());
        return 0;
    }

    // The store is read synchronously here, before anything is shown.
    SettingsPreferencesStore prefs;
    SystemClock clock;
    QtScheduler scheduler;
    AppContainer container(&prefs, clock, scheduler);
    container.setSystemLanguage(SystemLanguage::code());
    DesktopIntegration desktop(bus, container);
    desktop.followAppearance();

    QQmlApplicationEngine engine;
    AppServices::install(engine, container);
    QObject *root = AppBootstrap::loadMainWindow(engine, container);
    if (!root)
        return 1;
    desktop.attach(qobject_cast<QWindow *>(root));
    QObject::connect(&instance, &SingleInstance::activated, &desktop, &DesktopIntegration::raise);
    // Day texts are checked again when the machine wakes from suspend.
    if (WallClockWatch *watch = WallClockWatch::instance())
        watch->followResume(QDBusConnection::systemBus());
    AppBootstrap::announceStorage(prefs, *container.notices());
    return QGuiApplication::exec();
}

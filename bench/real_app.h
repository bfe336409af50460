#pragma once
// The app as main() builds it (a preferences file, the system clock and real
// timers), for benchmarks that watch a running process: idle CPU and memory
// over a session. The preferences file lives in a fresh temporary folder.

#include "app/app_bootstrap.h"
#include "app/app_container.h"
#include "app/desktop_integration.h"
#include "bench_support.h"
#include "core/router/router.h"
#include "core/services/app_services.h"
#include "platform/clock.h"
#include "platform/qt_scheduler.h"
#include "platform/settings_preferences_store.h"
#include "state/pref_keys.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <unistd.h>

class RealApp
{
public:
    // Signed in, so a start ends on the chat list.
    RealApp()
    {
        m_prefs = std::make_unique<SettingsPreferencesStore>(m_dir.filePath(QStringLiteral("parlavo.ini")));
        m_prefs->setBool(PrefKeys::loggedIn, true);
        m_prefs->setBool(PrefKeys::onboardingSeen, true);
        m_container = std::make_unique<AppContainer>(m_prefs.get(), m_clock, m_scheduler);
        // The desktop's appearance and notifications, as main() follows them.
        m_desktop = std::make_unique<DesktopIntegration>(QDBusConnection::sessionBus(), *m_container);
        m_desktop->followAppearance();
        AppServices::install(m_engine, *m_container);
    }

    // Loads the window and waits until the splash has handed over to the chat list.
    bool start()
    {
        m_window = qobject_cast<QQuickWindow *>(AppBootstrap::loadMainWindow(m_engine, *m_container));
        if (!m_window || !QTest::qWaitForWindowExposed(m_window))
            return false;
        m_desktop->attach(m_window);
        QElapsedTimer t;
        t.start();
        while (currentScreen() != QLatin1String("ChatListScreen") && t.elapsed() < 10000)
            QTest::qWait(50);
        settle();
        return currentScreen() == QLatin1String("ChatListScreen");
    }

    QQuickWindow *window() const { return m_window; }
    Router &router() { return *m_container->router(); }
    AppContainer &container() { return *m_container; }
    QQmlApplicationEngine &engine() { return m_engine; }

    QString currentScreen() const
    {
        QQuickItem *stack = pageStack();
        const auto top = stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
        return top ? top->objectName() : QString();
    }

    // Real time for transitions, then until the page stack is at rest.
    void settle(int ms = 350)
    {
        QTest::qWait(ms);
        QQuickItem *stack = pageStack();
        QElapsedTimer t;
        t.start();
        while (stack && stack->property("busy").toBool() && t.elapsed() < 3000)
            QTest::qWait(20);
    }

    void push(const QString &path)
    {
        router().push(path);
        settle();
    }
    void pop()
    {
        router().pop();
        settle();
    }

    QQuickItem *pageStack() const
    {
        return m_window ? findItem(m_window->contentItem(), QStringLiteral("pageStack")) : nullptr;
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<SettingsPreferencesStore> m_prefs;
    SystemClock m_clock;
    QtScheduler m_scheduler;
    std::unique_ptr<AppContainer> m_container;
    std::unique_ptr<DesktopIntegration> m_desktop;
    QQmlApplicationEngine m_engine;
    QQuickWindow *m_window = nullptr;
};

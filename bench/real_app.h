#pragma once
// The app as main() builds it (a preferences file, the system clock and real
// timers), for benchmarks that watch a running process: idle CPU and memory
// over a session. The preferences file lives in a fresh temporary folder;
// an account on a chat server keeps its messages there too, and its
// password in a secret service in memory (the bench made it for the run).

#include "app/account_files.h"
#include "app/app_bootstrap.h"
#include "app/app_container.h"
#include "app/desktop_integration.h"
#include "bench_support.h"
#include "core/router/router.h"
#include "core/services/app_services.h"
#include "platform/clock.h"
#include "platform/memory_secret_store.h"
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
#include <optional>
#include <unistd.h>

class RealApp
{
public:
    // The signed-in account on a chat server; its certificate trusted by its fingerprint.
    struct Account
    {
        QString address;
        QString password;
        QString host;
        quint16 port = 0;
        QString fingerprint;
    };

    // Signed in, so a start ends on the chat list: the demonstration's, or `account`'s.
    explicit RealApp(const std::optional<Account> &account = std::nullopt)
    {
        m_prefs = std::make_unique<SettingsPreferencesStore>(m_dir.filePath(QStringLiteral("parlavo.ini")));
        m_prefs->setBool(PrefKeys::loggedIn, true);
        m_prefs->setBool(PrefKeys::onboardingSeen, true);
        if (account) {
            m_prefs->setString(PrefKeys::account, account->address);
            m_prefs->setString(PrefKeys::accountHost, account->host);
            m_prefs->setInt(PrefKeys::accountPort, account->port);
            m_prefs->setString(PrefKeys::accountFingerprint, account->fingerprint);
        }
        m_container = std::make_unique<AppContainer>(m_prefs.get(), m_clock, m_scheduler);
        if (account) {
            auto secrets = std::make_unique<MemorySecretStore>();
            secrets->secrets.insert(account->address, account->password);
            m_container->setSecretStore(std::move(secrets));
            m_container->setAccountsFolder(accountsFolder());
        }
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
    // Where an account's database is: fill it before start().
    QString accountsFolder() const { return m_dir.filePath(QStringLiteral("accounts")); }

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

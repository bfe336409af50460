#pragma once

#include "app/app_container.h"
#include "platform/manual_time.h"
#include "platform/memory_preferences_store.h"
#include "platform/memory_secret_store.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <memory>

// The whole app over an in-memory store and a manual clock, for tests that
// drive the real window with clicks and keys. Passwords go to a secret
// service in memory, and an account's messages to a folder of its own.
class TestApp
{
public:
    explicit TestApp(QVariantMap prefs = {}, QDateTime start = QDateTime(QDate(2024, 5, 15), QTime(12, 0)));
    ~TestApp();

    // Builds the container only (no window).
    AppContainer &container() { return *m_container; }
    MemoryPreferencesStore &prefs() { return m_prefs; }
    ManualTime &time() { return m_time; }
    MemorySecretStore &secrets() { return *m_secrets; }
    // Where accounts on a server keep their messages.
    QString accountsFolder() const { return m_data.path(); }

    // Loads the root window and waits until it is exposed.
    bool start();
    QQuickWindow *window() const { return m_window; }

    // Advances the manual clock and lets the event loop and animations settle.
    void advance(qint64 ms);
    // Processes events for `ms` of real time (animations, transitions), then
    // until the page stack is at rest.
    static void settle(int ms = 400);

    // Finds a visible item by its objectName or accessible name.
    QQuickItem *find(const QString &nameOrAccessibleName) const;
    QQuickItem *findVisible(const QString &nameOrAccessibleName) const;
    QList<QQuickItem *> findAll(const QString &nameOrAccessibleName) const;
    // Clicks the centre of `item` on the real window.
    void click(QQuickItem *item);
    bool clickOn(const QString &name);
    void typeText(const QString &text);
    void key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
    // Drags horizontally or vertically across `item` from its centre.
    void drag(QQuickItem *item, QPointF delta, int steps = 12);
    // The objectName of the page on top of the StackView.
    QString currentScreen() const;
    // Waits until `screen` is on top and the stack at rest.
    bool waitForScreen(const QString &screen) const;
    // From the phone screen through the code and profile steps to the chat
    // list of the demonstration, by keys and clicks.
    bool signInByPhone(const QString &firstName);

    // Loads a window of the given QML text (which may `import Parlavo`) in
    // place of the app's root, for tests of one component.
    bool startScene(const QByteArray &qml);
    QQmlEngine *engine() const { return m_engine.get(); }
    // Puts `text` on the clipboard and pastes it with Ctrl+V.
    void paste(const QString &text);
    // Turns the mouse wheel over the centre of `item` (120 = one notch away from the user).
    void wheel(QQuickItem *item, int angleDelta);

private:
    MemoryPreferencesStore m_prefs;
    ManualTime m_time;
    QTemporaryDir m_data;
    MemorySecretStore *m_secrets = nullptr; // the container owns it
    std::unique_ptr<AppContainer> m_container;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
};

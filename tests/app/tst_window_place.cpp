#include "app/app_bootstrap.h"
#include "app/app_container.h"
#include "platform/manual_time.h"
#include "platform/memory_preferences_store.h"
#include "platform/window_geometry_keeper.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ParlavoPlugin)

// The app's own window, started the way `main` starts it, over a store the
// test fills and reads.
struct PlacedApp
{
    explicit PlacedApp(QVariantMap stored) : prefs(std::move(stored)), container(&prefs, time, time)
    {
        AppServices::install(engine, container);
        window = qobject_cast<QQuickWindow *>(AppBootstrap::loadMainWindow(engine, container));
    }
    ~PlacedApp()
    {
        if (window)
            window->close();
    }
    // Window-system events (and with them the window's change signals) are
    // delivered by the event loop.
    void reshape(const std::function<void()> &change)
    {
        change();
        QCoreApplication::processEvents();
    }
    QRect stored() const
    {
        return {int(prefs.getInt("window_x").value_or(-1)), int(prefs.getInt("window_y").value_or(-1)),
                int(prefs.getInt("window_width").value_or(-1)), int(prefs.getInt("window_height").value_or(-1))};
    }

    MemoryPreferencesStore prefs;
    ManualTime time;
    AppContainer container;
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
};

// The window opens where it was left, and where the user leaves it is kept.
class TestWindowPlace : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        AppBootstrap::prepareApplication();
        // The offscreen platform has one screen, larger than these windows.
        QVERIFY(QGuiApplication::primaryScreen());
        screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(screen.width() >= 600 && screen.height() >= 600);
    }

    // The desktop groups and labels the window by these.
    void carriesTheDesktopIdAndIcon()
    {
        PlacedApp app({});
        QVERIFY(app.window);
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("uz.parlavo.Parlavo"));
        QVERIFY(!app.window->icon().isNull());
        QCOMPARE(app.window->icon().actualSize(QSize(256, 256)), QSize(256, 256));
    }

    // Stored sizes are fitted to the window's own minimum, which the root
    // file declares.
    void fitsToTheWindowsMinimum()
    {
        PlacedApp app({{"window_width", qint64(100)}, {"window_height", qint64(100)}});
        QVERIFY(app.window);
        QCOMPARE(app.window->minimumSize(), WindowGeometry::minimumSize);
        QVERIFY(QTest::qWaitForWindowExposed(app.window));
        QCOMPARE(app.window->size(), WindowGeometry::minimumSize);
    }

    void opensWhereItWasLeft_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QRect>("expected");
        QTest::addColumn<bool>("maximized");
        QTest::newRow("moved and resized") << QVariantMap{{"window_x", qint64(30)},
                                                          {"window_y", qint64(20)},
                                                          {"window_width", qint64(380)},
                                                          {"window_height", qint64(570)}}
                                           << QRect(30, 20, 380, 570) << false;
        // Near an edge the platform moves the frame onto the screen, as window
        // managers do: these only need to be wholly on it.
        QTest::newRow("off the screen: moved back") << QVariantMap{{"window_x", qint64(-3000)},
                                                                   {"window_y", qint64(20)},
                                                                   {"window_width", qint64(380)},
                                                                   {"window_height", qint64(570)}}
                                                    << QRect(0, 0, 380, 570) << false;
        QTest::newRow("damaged: the default size, centred") << QVariantMap{{"window_x", "far"},
                                                                           {"window_y", qint64(20)},
                                                                           {"window_width", qint64(-5)},
                                                                           {"window_height", true}}
                                                            << QRect(QPoint(), WindowGeometry::defaultSize) << false;
        QTest::newRow("maximised") << QVariantMap{{"window_x", qint64(30)},
                                                  {"window_y", qint64(20)},
                                                  {"window_width", qint64(380)},
                                                  {"window_height", qint64(570)},
                                                  {"window_maximized", true}}
                                   << QRect() << true;
    }
    void opensWhereItWasLeft()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(QRect, expected);
        QFETCH(bool, maximized);
        PlacedApp app(stored);
        QVERIFY(app.window);
        QVERIFY(QTest::qWaitForWindowExposed(app.window));
        if (maximized) {
            QTRY_COMPARE(app.window->visibility(), QWindow::Maximized);
            QTRY_COMPARE(app.window->frameGeometry(), screen);
            return;
        }
        QCOMPARE(app.window->visibility(), QWindow::Windowed);
        if (expected.topLeft().isNull()) {
            QTRY_COMPARE(app.window->size(),
                         expected.size().boundedTo(screen.size() - QSize(0, WindowGeometry::titleBarRoom)));
            QVERIFY(screen.contains(app.window->geometry()));
        } else {
            QTRY_COMPARE(app.window->geometry(), expected);
        }
    }

    void savesWhenTheWindowComesToRest()
    {
        PlacedApp app({});
        QVERIFY(app.window);
        QVERIFY(QTest::qWaitForWindowExposed(app.window));
        app.time.advance(WindowGeometryKeeper::saveDelayMs);
        app.prefs.writes.clear();

        // A drag is a burst of moves: one save, once it is over.
        for (int i = 1; i <= 5; ++i) {
            app.reshape([&] { app.window->setGeometry(10 * i, 15, 400 + i, 580); });
            QCOMPARE(app.window->x(), 10 * i);
            app.time.advance(WindowGeometryKeeper::saveDelayMs / 2);
        }
        QVERIFY(app.prefs.writes.isEmpty());
        app.time.advance(WindowGeometryKeeper::saveDelayMs);
        QCOMPARE(app.stored(), QRect(50, 15, 405, 580));
        QCOMPARE(app.prefs.getBool("window_maximized"), false);

        // Maximised: the flag is kept, and the place to return to.
        app.reshape([&] { app.window->showMaximized(); });
        QTRY_COMPARE(app.window->frameGeometry(), screen);
        app.time.advance(WindowGeometryKeeper::saveDelayMs);
        QCOMPARE(app.prefs.getBool("window_maximized"), true);
        QCOMPARE(app.stored(), QRect(50, 15, 405, 580));

        app.reshape([&] { app.window->showNormal(); });
        QTRY_COMPARE(app.window->geometry(), QRect(50, 15, 405, 580));
        app.reshape([&] { app.window->setPosition(70, 25); });
        QCOMPARE(app.window->x(), 70);
        // Closing saves at once, without waiting for the window to rest.
        app.window->close();
        QCOMPARE(app.stored(), QRect(70, 25, 405, 580));
        QCOMPARE(app.prefs.getBool("window_maximized"), false);
    }

private:
    QRect screen;
};

QTEST_MAIN(TestWindowPlace)
#include "tst_window_place.moc"

/*
 * Checks where the splash screen sends the user and when, from the bare decision up to the running
 * app. A table test calls the decision with two flags; the routing test puts the flags in a
 * preferences store and steps the app's clock up to the deadline. Advancing that clock fires
 * timers, while settling gives screens and animations time to finish, so checks after a navigation
 * need both. The preload test drives controllers directly, without starting the app.
 */
#include "core/router/router.h"
#include "features/splash/splash_controller.h"
#include "support/test_app.h"

#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

class TestSplashScreen : public QObject
{
    Q_OBJECT

private slots:
    void target_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("onboardingSeen");
        QTest::addColumn<QString>("path");
        QTest::newRow("fresh") << false << false << "/onboarding";
        QTest::newRow("onboarding seen") << false << true << "/auth/phone";
        QTest::newRow("signed in") << true << true << "/chats";
        // Being signed in outranks the onboarding flag, so this pair still leads to the chats.
        QTest::newRow("signed in, onboarding not seen") << true << false << "/chats";
    }
    void target()
    {
        QFETCH(bool, loggedIn);
        QFETCH(bool, onboardingSeen);
        QTEST(SplashController::target(loggedIn, onboardingSeen), "path");
    }

    // The stored flags decide, 1500 ms after the splash was created.
    void routesByTheStoredFlags_data()
    {
        QTest::addColumn<QVariantMap>("prefs");
        QTest::addColumn<QString>("path");
        QTest::newRow("fresh store") << QVariantMap() << "/onboarding";
        QTest::newRow("onboarding seen") << QVariantMap{{"onboarding_seen", true}} << "/auth/phone";
        QTest::newRow("logged in") << QVariantMap{{"logged_in", true}, {"onboarding_seen", false}} << "/chats";
    }
    void routesByTheStoredFlags()
    {
        QFETCH(QVariantMap, prefs);
        TestApp app(prefs);
        QVERIFY(app.start());
        QCOMPARE(app.currentScreen(), "SplashScreen");
        QCOMPARE(app.findVisible("splashName")->property("text").toString(), "Parlavo");
        QCOMPARE(app.findVisible("splashSite")->property("text").toString(), "parlavo.uz");
        QFETCH(QString, path);
        const bool toList = path == "/chats";
        // At 1499 ms the route must still be "/", and the single step further down reaches 1500,
        // so firing early and firing late both fail.
        app.advance(1499);
        QCOMPARE(app.container().router()->paths(), QStringList({"/"}));
        // Only the chat list, made ahead while the splash shows, reads the
        // signed-in user before the timer fires.
        QCOMPARE(app.container().hasSession(), toList);
        // A QPointer turns null when its item is destroyed, so the later comparison tells the item
        // made ahead from one built anew.
        QPointer<QQuickItem> madeAhead = app.find("ChatListScreen");
        QCOMPARE(!madeAhead.isNull(), toList);
        app.advance(1);
        QCOMPARE(app.container().router()->paths().join(','), path);
        TestApp::settle();
        if (toList) {
            QCOMPARE(app.findVisible("ChatListScreen"), madeAhead.data());
            QVERIFY(app.findVisible("chatList")->property("count").toInt() > 0);
        }
        // The splash is gone for good: back does nothing.
        app.key(Qt::Key_Back);
        // The target has to replace the splash: pushed on top of it, the depth would be 2.
        QCOMPARE(app.container().router()->depth(), 1);
        QVERIFY(app.currentScreen() != "SplashScreen");
    }

    // The list is made ahead once, and never after the run has gone on.
    void preloadsTheListOnceWhileShown()
    {
        TestApp app(QVariantMap{{"logged_in", true}, {"onboarding_seen", true}});
        // The spy is attached before binding, so a request sent during bind() would be counted
        // too.
        QSignalSpy preloads(app.container().router(), &Router::preloadRequested);
        SplashController shown;
        shown.bind(app.container());
        shown.prepare();
        shown.prepare();
        QCOMPARE(preloads.count(), 1);
        QCOMPARE(preloads.first().at(0).toUrl(), Router::screenUrlOf("/chats"));

        SplashController gone;
        gone.bind(app.container());
        gone.detach();
        // The spy still holds the one request of the first controller, so a count of 1 means this
        // one added nothing.
        gone.prepare();
        QCOMPARE(preloads.count(), 1);
    }

    void entranceSettlesAtFullSize()
    {
        TestApp app;
        QVERIFY(app.start());
        TestApp::settle(800);
        QCOMPARE(app.find("splashIcon")->scale(), 1.0);
        QCOMPARE(app.find("splashIcon")->width(), 96.0);
        QCOMPARE(app.find("splashName")->opacity(), 1.0);
        QCOMPARE(app.find("splashSite")->opacity(), 1.0);
    }

    // Once the splash is gone, its timer firing later changes nothing.
    void lateFiringDoesNothing()
    {
        TestApp app;
        QVERIFY(app.start());
        app.advance(500);
        app.container().router()->go("/auth/phone");
        TestApp::settle();
        QVERIFY(!app.find("SplashScreen"));
        // 500 + 1500 = 2000 ms since the start, past the 1500 ms deadline.
        app.advance(1500);
        TestApp::settle(100);
        QCOMPARE(app.container().router()->paths(), QStringList({"/auth/phone"}));
        QCOMPARE(app.currentScreen(), "PhoneScreen");
    }
};

QTEST_MAIN(TestSplashScreen)
#include "tst_splash_screen.moc"

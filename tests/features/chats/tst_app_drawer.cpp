/*
 * Opens the navigation drawer over the chat list and checks its header, its light and dark button
 * and where its entries lead. Qt Test runs a _data function first and then the test of the same
 * name once per row, so the names given to QFETCH and QTEST must match the columns. Each run
 * builds a fresh TestApp with its own preferences and opens the chat list before touching the
 * drawer, since both the menu button and the edge pull are used from there.
 */
#include "chat_list_driver.h"

#include "core/components/notice_host.h"
#include "core/router/router.h"
#include "core/theme/app_theme.h"
#include "state/theme_mode_notifier.h"

#include <QQmlProperty>
#include <QTest>

using namespace chat_list_driver;

class TstAppDrawer : public QObject
{
    Q_OBJECT

    static bool drawerOpen(TestApp &app)
    {
        // Fully open means the header's left edge has reached scene x 0. A 300 px drawer halfway
        // in has it at -150, so a visible header alone would pass too early.
        QQuickItem *header = app.findVisible("drawerHeader");
        return header && qFuzzyIsNull(header->mapToScene(QPointF(0, 0)).x());
    }
    // Fails the running test when the drawer does not open; callers return
    // then (QTest::currentTestFailed) instead of using a missing item.
    static void openDrawer(TestApp &app)
    {
        // These macros leave the function with a bare return, so it has to stay void and cannot
        // hand its result back.
        QVERIFY(app.clickOn("menuButton"));
        QTRY_VERIFY_WITH_TIMEOUT(drawerOpen(app), 20000);
    }
    static QString tooltipOf(QQuickItem *item)
    {
        // ToolTip.text is an attached property, which property() on the item does not reach; the
        // item's QML context is needed to resolve the ToolTip name.
        return QQmlProperty::read(item, "ToolTip.text", qmlContext(item)).toString();
    }

private slots:
    void headerShowsTheSignedInUser_data()
    {
        QTest::addColumn<QVariantMap>("prefs");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        // An empty last name must not leave a trailing space: the expected name is exactly
        // "Aziza".
        QTest::newRow("first name only")
            << signedIn({{"me_name", "Aziza"}, {"me_last", ""}, {"me_phone", "+998 90 123 45 67"}}) << "Aziza"
            << "+998 90 123 45 67";
        QTest::newRow("full name") << signedIn({{"me_name", "Aziza"},
                                                {"me_last", "Karimova"},
                                                {"me_phone", "+998 97 000 11 22"}})
                                   << "Aziza Karimova"
                                   << "+998 97 000 11 22";
        // Holds theme_mode alone, with no me_ keys, so the name and phone have to come from the
        // defaults.
        QTest::newRow("not signed in: the built-in user") << QVariantMap{{"theme_mode", qint64(1)}} << "Rustavel"
                                                          << "+998 90 123 45 67";
    }
    void headerShowsTheSignedInUser()
    {
        QFETCH(QVariantMap, prefs);
        TestApp app(prefs);
        QVERIFY(openChatList(app));
        openDrawer(app);
        if (QTest::currentTestFailed())
            return;
        // QTEST fetches the expected value from the named column itself, so name and phone need no
        // QFETCH.
        QTEST(app.findVisible("drawerName")->property("text").toString(), "name");
        QTEST(app.findVisible("drawerPhone")->property("text").toString(), "phone");
        QCOMPARE(app.findVisible("drawerFooter")->property("text").toString(),
                 QStringLiteral("Parlavo v0.1.0 • parlavo.uz"));
    }

    void pullFromTheLeftEdgeOpens()
    {
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        // Ruling out an open drawer first means the final check can only pass because of the pull.
        QVERIFY(!drawerOpen(app));
        QQuickItem *list = app.findVisible("chatList");
        // Over a row: the pull must win over the row's own swipe.
        const QPoint start = list->mapToScene(QPointF(2, 120)).toPoint();
        // Pressed 2 px from the list's left edge, then pulled 20 px at a time, 16 times, to the
        // release 320 px further right.
        QTest::mousePress(app.window(), Qt::LeftButton, Qt::NoModifier, start);
        for (int i = 1; i <= 16; ++i)
            QTest::mouseMove(app.window(), start + QPoint(20 * i, 0), 16);
        QTest::mouseRelease(app.window(), Qt::LeftButton, Qt::NoModifier, start + QPoint(320, 0), 16);
        // The drawer may still be sliding after the release, so its position is polled instead of
        // read once.
        QTRY_VERIFY(drawerOpen(app));
    }

    void appearanceButton_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("systemDark");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("iconAfter");
        // Modes are 0 for system, 1 for light and 2 for dark. The icon names what a click switches
        // to. A fixed mode ignores the system, hence systemDark is set to the opposite here and in
        // the next row.
        QTest::newRow("light") << 1 << true << "dark_mode"
                               << "" << 2 << "light_mode";
        QTest::newRow("dark") << 2 << false << "light_mode"
                              << "" << 1 << "dark_mode";
        // When following the system, a click picks the opposite of what is showing: dark from the
        // system leads to 1, light to 2. Only these two rows expect a tooltip.
        QTest::newRow("system, dark appearance") << 0 << true << "light_mode"
                                                 << "Tungi rejim" << 1 << "dark_mode";
        QTest::newRow("system, light appearance") << 0 << false << "dark_mode"
                                                  << "Tungi rejim" << 2 << "light_mode";
    }
    void appearanceButton()
    {
        QFETCH(int, mode);
        QFETCH(bool, systemDark);
        QFETCH(int, chosen);
        TestApp app(signedIn({{"theme_mode", qint64(mode)}}));
        // Set before the list opens, so the button is checked against the appearance under test
        // from the start.
        app.container().theme()->setSystemDark(systemDark);
        QVERIFY(openChatList(app));
        openDrawer(app);
        if (QTest::currentTestFailed())
            return;
        QQuickItem *button = app.findVisible("appearanceButton");
        QVERIFY(button);
        QTEST(button->property("iconName").toString(), "icon");
        QTEST(tooltipOf(button), "tooltip");

        app.click(button);
        // The choice must reach the notifier, the stored preference and the theme alike. It is a
        // fixed mode by now, so dark() depends on chosen alone and no longer on systemDark.
        QCOMPARE(int(app.container().themeMode()->mode()), chosen);
        QCOMPARE(app.prefs().raw.value("theme_mode").toInt(), chosen);
        QCOMPARE(app.container().theme()->dark(), chosen == 2);
        QTEST(button->property("iconName").toString(), "iconAfter");
        // Empty in every row, since after the click the mode no longer follows the system.
        QCOMPARE(tooltipOf(button), QString());
        // A drawer wrongly closing would still be at its place right after the click; the wait
        // gives it time to move away.
        TestApp::settle(300);
        QVERIFY(drawerOpen(app));
    }

    void entries_data()
    {
        // An empty notice marks an entry that opens a page; the others show their notice and stay
        // on /chats.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("path");
        QTest::newRow("new group") << "drawer_newGroup"
                                   << "Yangi guruh — keyingi bosqichda"
                                   << "/chats";
        QTest::newRow("contacts") << "drawer_contacts"
                                  << "Kontaktlar — keyingi bosqichda"
                                  << "/chats";
        QTest::newRow("calls") << "drawer_calls"
                               << "Qo'ng'iroqlar — keyingi bosqichda"
                               << "/chats";
        QTest::newRow("invite names the link") << "drawer_invite"
                                               << "Taklif havolasi — keyingi bosqichda"
                                               << "/chats";
        QTest::newRow("saved messages") << "drawer_saved"
                                        << ""
                                        << "/chat/c0";
        QTest::newRow("wallet") << "drawer_wallet"
                                << ""
                                << "/wallet";
        QTest::newRow("settings") << "drawer_settings"
                                  << ""
                                  << "/settings";
    }
    void entries()
    {
        QFETCH(QString, entry);
        QFETCH(QString, notice);
        QFETCH(QString, path);
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        openDrawer(app);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(app.clickOn(entry));
        // Compared both ways, so an entry that opens a page also fails if it shows a notice.
        QCOMPARE(app.container().notices()->visible(), !notice.isEmpty());
        if (!notice.isEmpty())
            QCOMPARE(app.container().notices()->text(), notice);
        QCOMPARE(app.container().router()->currentPath(), path);
        TestApp::settle(450);
        // Back from a pushed page: the list, with the drawer closed.
        if (app.container().router()->pop())
            TestApp::settle(450);
        QCOMPARE(app.currentScreen(), QStringLiteral("ChatListScreen"));
        // Stricter than !drawerOpen, which already holds once the header has moved off x 0: here
        // the header has to be gone from view.
        QTRY_VERIFY(!app.findVisible("drawerHeader"));
    }
};

QTEST_MAIN(TstAppDrawer)
#include "tst_app_drawer.moc"

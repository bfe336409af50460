/*
 * Sends the app's keyboard shortcuts and mouse buttons to a real window and checks the page, the
 * open sheet or the route that results. The tests start from the signed-in chat list or a chat,
 * except the one that shows a shortcut being ignored before sign-in. Expected chats are taken from
 * shownOrder at run time, so positions are tested and not fixed ids. top settles the app before it
 * reads the screen, which makes it the wait between one key and the next.
 */
#include "core/router/router.h"
#include "features/chat/chat_screen_driver.h"
#include "state/chats_notifier.h"

#include <QSignalSpy>
#include <QTest>

using namespace chat_screen_driver;

namespace {

QString top(TestApp &app)
{
    TestApp::settle(100);
    return app.currentScreen();
}

bool sheetOpen(TestApp &app)
{
    // The pin entry stands for the whole sheet. A hidden entry counts as closed, even if the item
    // still exists.
    return app.findVisible(QStringLiteral("menu_pin")) != nullptr;
}

} // namespace

class TestShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void searchOpensWithTheCursorAndEscRestoresTheList()
    {
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        // Kept from before the search, so that closing it can be checked for the same chats in the
        // same order and not just for the same number.
        const QStringList all = shownOrder(app);
        app.key(Qt::Key_F, Qt::ControlModifier);
        QQuickItem *search = app.findVisible(QStringLiteral("searchField"));
        QVERIFY(search);
        QTRY_VERIFY(search->hasActiveFocus());
        app.typeText(QStringLiteral("Bor"));
        QTRY_VERIFY(shownOrder(app).size() < all.size());
        app.key(Qt::Key_Escape);
        QTRY_VERIFY(!app.findVisible(QStringLiteral("searchField")));
        QTRY_COMPARE(shownOrder(app), all);
        QCOMPARE(top(app), QStringLiteral("ChatListScreen"));
    }

    void arrowsMoveThroughTheChatsAndEnterOpens()
    {
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        const QStringList order = shownOrder(app);
        // The keys start from the first row: Down, Down, Up goes through rows 1, 2 and 1, counted
        // from 0. The second Down needs a third row to move to, or Up would end on row 0.
        QVERIFY(order.size() >= 3);
        app.key(Qt::Key_Down);
        app.key(Qt::Key_Down);
        app.key(Qt::Key_Up);
        QTRY_VERIFY(inRow(app, order[1], QStringLiteral("focusMark"), "visible").toBool());
        app.key(Qt::Key_Return);
        app.advance(MockChatRepository::messagesDelayMs);
        QCOMPARE(top(app), QStringLiteral("ChatScreen"));
        QCOMPARE(app.container().router()->currentPath(), QStringLiteral("/chat/") + order[1]);
    }

    void ctrlDigitOpensTheNthChat()
    {
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        const QStringList order = shownOrder(app);
        app.key(Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(top(app), QStringLiteral("ChatScreen"));
        // Digits count from 1 and the list from 0, so Ctrl+3 is order[2].
        QCOMPARE(app.container().router()->currentPath(), QStringLiteral("/chat/") + order[2]);
        // Only where the list shows: inside a narrow window's chat it does nothing.
        app.key(Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(app.container().router()->currentPath(), QStringLiteral("/chat/") + order[2]);
    }

    void contextMenuKeys_data()
    {
        // Three ways to open the same sheet. The two keys act on the row chosen with Down, while
        // the right click names its row by position.
        QTest::addColumn<int>("way");
        QTest::newRow("menu key") << 0;
        QTest::newRow("shift+f10") << 1;
        QTest::newRow("right click") << 2;
    }
    void contextMenuKeys()
    {
        QFETCH(int, way);
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        const QStringList order = shownOrder(app);
        QVERIFY(order.size() >= 2);
        // The entry toggles the pin, so the state is saved first and its opposite expected
        // afterwards, whichever it was.
        const bool pinnedBefore = app.container().chats()->find(order[1])->pinned;
        if (way == 0) {
            app.key(Qt::Key_Down);
            app.key(Qt::Key_Menu);
        } else if (way == 1) {
            app.key(Qt::Key_Down);
            app.key(Qt::Key_F10, Qt::ShiftModifier);
        } else {
            QQuickItem *r = row(app, order[1]);
            QVERIFY(r);
            // mouseClick takes window coordinates, so the middle of the row is mapped out of the
            // row's own.
            QTest::mouseClick(app.window(), Qt::RightButton, Qt::NoModifier,
                              r->mapToScene(QPointF(r->width() / 2, r->height() / 2)).toPoint());
        }
        TestApp::settle();
        QVERIFY(sheetOpen(app));
        // The sheet is the second row's: its pin entry pins that chat.
        QVERIFY(app.clickOn(QStringLiteral("menu_pin")));
        TestApp::settle();
        QVERIFY(!sheetOpen(app));
        // Looked up by id, as a change of pin may move the chat to another row.
        QCOMPARE(app.container().chats()->find(order[1])->pinned, !pinnedBefore);
    }

    // Esc closes what is on top first, then goes back one page at a time.
    void escapeClosesTheTopmostThingThenGoesBack()
    {
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        // No arrow comes first: the sheet opens for the row that is current from the start.
        app.key(Qt::Key_Menu);
        TestApp::settle();
        QVERIFY(sheetOpen(app));
        app.key(Qt::Key_Escape);
        TestApp::settle();
        QVERIFY(!sheetOpen(app));
        QCOMPARE(top(app), QStringLiteral("ChatListScreen"));

        QVERIFY(app.clickOn(QStringLiteral("menuButton")));
        TestApp::settle();
        QTRY_VERIFY(app.findVisible(QStringLiteral("drawerHeader")));
        app.key(Qt::Key_Escape);
        TestApp::settle();
        QTRY_VERIFY(!app.findVisible(QStringLiteral("drawerHeader")));
        QCOMPARE(top(app), QStringLiteral("ChatListScreen"));

        // Three pages are now built up, list, settings and privacy, so that each Esc can be seen
        // to take off just one.
        app.key(Qt::Key_Comma, Qt::ControlModifier);
        QCOMPARE(top(app), QStringLiteral("SettingsScreen"));
        QVERIFY(app.clickOn(QStringLiteral("privacyRow")));
        QCOMPARE(top(app), QStringLiteral("PrivacyScreen"));
        app.key(Qt::Key_Escape);
        QCOMPARE(top(app), QStringLiteral("SettingsScreen"));
        app.key(Qt::Key_Escape);
        QCOMPARE(top(app), QStringLiteral("ChatListScreen"));
        // At the root there is nothing left to go back to, so the page and the depth of 1 must
        // both stay.
        app.key(Qt::Key_Escape);
        QCOMPARE(top(app), QStringLiteral("ChatListScreen"));
        QCOMPARE(app.container().router()->depth(), 1);
    }

    void altLeftAndTheMouseBackButtonGoBack()
    {
        TestApp app(signedIn());
        QVERIFY(openChat(app, QStringLiteral("c1")));
        app.key(Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(top(app), QStringLiteral("ChatListScreen"));
        // Opens a chat again, since Alt+Left has used up the page the mouse button is to leave.
        app.key(Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(top(app), QStringLiteral("ChatScreen"));
        QTest::mouseClick(app.window(), Qt::BackButton, Qt::NoModifier, QPoint(200, 400));
        QCOMPARE(top(app), QStringLiteral("ChatListScreen"));
    }

    void settingsKeyNeedsASignedInUser()
    {
        // Onboarding is marked as seen but no user is signed in, so the settings shortcut must
        // leave both the page and the depth alone.
        TestApp app(QVariantMap{{"onboarding_seen", true}});
        QVERIFY(app.start());
        app.container().router()->go(QStringLiteral("/auth/phone"));
        QCOMPARE(top(app), QStringLiteral("PhoneScreen"));
        app.key(Qt::Key_Comma, Qt::ControlModifier);
        QCOMPARE(top(app), QStringLiteral("PhoneScreen"));
        QCOMPARE(app.container().router()->depth(), 1);
    }

    void ctrlQQuits()
    {
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        // The spy is a receiver of its own, so the disconnect below, which names qApp, leaves it
        // listening. Without that disconnect the request would reach the application and end the
        // test run.
        QSignalSpy quit(app.engine(), &QQmlEngine::quit);
        // The test goes on living: only the request to quit is checked.
        QObject::disconnect(app.engine(), &QQmlEngine::quit, qApp, nullptr);
        app.key(Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(quit.count(), 1);
    }
};

QTEST_MAIN(TestShortcuts)
#include "tst_shortcuts.moc"

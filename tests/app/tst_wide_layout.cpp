/*
 * Checks how the window divides into a list column and a page pane, and what happens to open pages
 * when it changes width. Two tests work on the rules alone, with PaneLayout and a bare Router, and
 * one binds PaneLayout to an app that is not started. The rest resize a running app and look at
 * two stacks: listPane, which holds the chat list while the window is split, and pageStack, which
 * holds the other pages, or all of them when it is narrow. Page pointers are kept across a resize
 * to prove that pages are moved and not rebuilt.
 */
#include "app/pane_layout.h"
#include "core/router/router.h"
#include "features/chat/chat_screen_driver.h"
#include "features/splash/splash_controller.h"
#include "state/pref_keys.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace chat_screen_driver;

namespace {

// Gives the page a stack shows on top, or null when the stack does not exist or is empty.
QQuickItem *stackTop(TestApp &app, const char *stackName)
{
    QQuickItem *stack = app.find(QString::fromLatin1(stackName));
    return stack ? qvariant_cast<QQuickItem *>(stack->property("currentItem")) : nullptr;
}

// The height stays at 820 so that only the width decides the layout. False means the window did
// not take the width asked for, and the caller stops before it tests the wrong layout.
bool resizeTo(TestApp &app, int width)
{
    app.window()->resize(width, 820);
    TestApp::settle(100);
    return app.window()->width() == width;
}

// Asks the page stack itself and looks it up again on each poll. A non-null top implies that the
// stack was found, so reading busy after it cannot meet a null pointer.
bool restingOn(TestApp &app, const QString &screen)
{
    return QTest::qWaitFor(
        [&] {
            QQuickItem *top = stackTop(app, "pageStack");
            QQuickItem *stack = app.find(QStringLiteral("pageStack"));
            return top && top->objectName() == screen && !stack->property("busy").toBool();
        },
        20000);
}

} // namespace

class TestWideLayout : public QObject
{
    Q_OBJECT

private slots:
    // The width is held between 300 and 520, and 360 is the default. Numbers outside the range
    // move to the nearer end, so 12 and -400 both give 300 and 100000 gives 520. A missing value
    // or one that is not a number gives the default.
    void listWidthRules_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("width");
        QTest::newRow("absent") << QVariant() << 360;
        QTest::newRow("kept") << QVariant(qint64(420)) << 420;
        QTest::newRow("too narrow") << QVariant(qint64(12)) << 300;
        QTest::newRow("too wide") << QVariant(qint64(100000)) << 520;
        QTest::newRow("negative") << QVariant(qint64(-400)) << 300;
        QTest::newRow("text") << QVariant(QStringLiteral("wide")) << 360;
    }
    void listWidthRules()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, width);
        QVariantMap prefs;
        // An invalid QVariant stands for a key that was never stored, which is a different case
        // from a key with an unusable value.
        if (stored.isValid())
            prefs.insert(PrefKeys::chatListWidth, stored);
        TestApp app(prefs);
        // Declared after the app, so it is destroyed before the container it is bound to.
        PaneLayout layout;
        layout.bind(app.container());
        QCOMPARE(layout.listWidth(), width);
        // NaN compares false with both limits, so a plain range check would let it through; it
        // must leave the width as it was.
        layout.setListWidth(qQNaN());
        QCOMPARE(layout.listWidth(), width);
        // The cap has to apply before the value becomes an int, because 1e300 does not fit in one.
        // The fraction in the next value is cut and not rounded: 310.6 gives 310.
        layout.setListWidth(1e300);
        QCOMPARE(layout.listWidth(), 520);
        layout.setListWidth(310.6);
        QCOMPARE(layout.listWidth(), 310);
    }

    void onlyTheSignedInListSharesTheWindow_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<QString>("root");
        QTest::addColumn<bool>("wide");
        // The split begins at exactly 900, and only with /chats as the root: the phone entry and
        // the splash stay undivided even at 1400.
        QTest::newRow("narrow list") << 899.0 << "/chats" << false;
        QTest::newRow("wide list") << 900.0 << "/chats" << true;
        QTest::newRow("wide phone entry") << 1400.0 << "/auth/phone" << false;
        QTest::newRow("wide splash") << 1400.0 << "/" << false;
    }
    void onlyTheSignedInListSharesTheWindow()
    {
        QFETCH(qreal, width);
        QFETCH(QString, root);
        QFETCH(bool, wide);
        QCOMPARE(PaneLayout::isWide(width, root), wide);
    }

    // Opening from the list beside it takes the other pane's place instead of
    // piling chats up; pages opened from there stack as usual.
    void routerOpensBesideTheList()
    {
        // No app and no window are needed here: the split is switched on by hand instead of
        // following from a width.
        Router router(nullptr);
        router.go(QStringLiteral("/chats"));
        router.open(QStringLiteral("/chat/c1"), std::nullopt);
        router.open(QStringLiteral("/chat/c2"), std::nullopt);
        // Without a split, open stacks pages just as push does.
        QCOMPARE(router.paths(), (QStringList{"/chats", "/chat/c1", "/chat/c2"}));

        router.go(QStringLiteral("/chats"));
        router.setSplit(true);
        QSignalSpy beside(&router, &Router::besideReplaced);
        router.open(QStringLiteral("/chat/c1"), std::nullopt);
        router.push(QStringLiteral("/user/u1"), std::optional<QString>(QStringLiteral("c1")));
        // The profile is on top now, yet the open chat is still the c1 beneath it.
        QCOMPARE(router.openChatId(), QStringLiteral("c1"));
        // Everything above the list goes at once: /chats, /chat/c1, /user/u1 becomes /chats,
        // /chat/c2. The signal count is 1 over both opens, so putting c1 into the empty pane was
        // not a replacement.
        router.open(QStringLiteral("/chat/c2"), std::nullopt);
        QCOMPARE(router.paths(), (QStringList{"/chats", "/chat/c2"}));
        QCOMPARE(beside.count(), 1);
        // Opening the page that is already there must not replace it, so the count stays at 1.
        router.open(QStringLiteral("/chat/c2"), std::nullopt);
        QCOMPARE(beside.count(), 1);
        router.open(QStringLiteral("/settings"), std::nullopt);
        QCOMPARE(router.paths(), (QStringList{"/chats", "/settings"}));
        QCOMPARE(router.openChatId(), QString());
    }

    void chatsOpenBesideTheList()
    {
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        QVERIFY(resizeTo(app, 1200));
        QQuickItem *listPane = app.findVisible(QStringLiteral("listPane"));
        QVERIFY(listPane);
        // The default width, as no other has been stored.
        QCOMPARE(listPane->width(), 360.0);
        QVERIFY(app.findVisible(QStringLiteral("emptyPane")));
        QVERIFY(visibleText(app, QStringLiteral("Chatni tanlang")));

        QVERIFY(row(app, QStringLiteral("c1")));
        app.click(row(app, QStringLiteral("c1")));
        app.advance(MockChatRepository::messagesDelayMs);
        QVERIFY(restingOn(app, QStringLiteral("ChatScreen")));
        QQuickItem *chat = stackTop(app, "pageStack");
        QCOMPARE(chat->property("chatId").toString(), QStringLiteral("c1"));
        // The page's left edge, in window coordinates, must lie beyond the 360 wide list and not
        // under it.
        QVERIFY(chat->mapToScene(QPointF(0, 0)).x() >= 360);
        QVERIFY(!app.findVisible(QStringLiteral("emptyPane")));
        QVERIFY(row(app, QStringLiteral("c1"))->property("selected").toBool());
        QVERIFY(!row(app, QStringLiteral("c2"))->property("selected").toBool());

        // Another chat takes the pane; back then leaves the pane empty.
        app.click(row(app, QStringLiteral("c2")));
        app.advance(MockChatRepository::messagesDelayMs);
        // Both chats are a ChatScreen, so restingOn alone could be satisfied by the old one. The
        // id is waited for first, and then the end of the transition.
        QTRY_COMPARE(stackTop(app, "pageStack")->property("chatId").toString(), QStringLiteral("c2"));
        QVERIFY(restingOn(app, QStringLiteral("ChatScreen")));
        // The list and one chat: c1 was replaced and is not waiting underneath.
        QCOMPARE(app.container().router()->depth(), 2);
        QVERIFY(row(app, QStringLiteral("c2"))->property("selected").toBool());
        QVERIFY(!row(app, QStringLiteral("c1"))->property("selected").toBool());

        // The contact's profile stacks over the chat in the same pane.
        QVERIFY(app.clickOn(QStringLiteral("chatHeader")));
        QVERIFY(restingOn(app, QStringLiteral("UserProfileScreen")));
        QVERIFY(app.findVisible(QStringLiteral("listPane")));
        app.key(Qt::Key_Escape);
        QVERIFY(restingOn(app, QStringLiteral("ChatScreen")));
        // The first Esc took off the profile, and this one takes off the chat. The list is the
        // root and stays, so the depth ends at 1.
        app.key(Qt::Key_Escape);
        QTRY_COMPARE(app.container().router()->depth(), 1);
        TestApp::settle();
        QTRY_VERIFY(app.findVisible(QStringLiteral("emptyPane")));
        QCOMPARE(app.container().router()->paths(), QStringList{QStringLiteral("/chats")});
        // With no chat open, no row may stay marked as selected.
        QVERIFY(!row(app, QStringLiteral("c2"))->property("selected").toBool());

        // Settings from the drawer show beside the list as well.
        QVERIFY(app.clickOn(QStringLiteral("menuButton")));
        TestApp::settle();
        QVERIFY(app.clickOn(QStringLiteral("drawer_settings")));
        QVERIFY(restingOn(app, QStringLiteral("SettingsScreen")));
        QVERIFY(app.findVisible(QStringLiteral("listPane")));
        QVERIFY(stackTop(app, "pageStack")->mapToScene(QPointF(0, 0)).x() >= 360);
    }

    // Beside the list, the right pane is a page of its own: its first page
    // has no back arrow (pages above it do), the emoji panel opens compact
    // above its button, and settings keep a readable width in the middle.
    void theRightPaneIsNoPhone()
    {
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        QVERIFY(resizeTo(app, 1200));
        app.click(row(app, QStringLiteral("c1")));
        app.advance(MockChatRepository::messagesDelayMs);
        QVERIFY(restingOn(app, QStringLiteral("ChatScreen")));
        QVERIFY(!app.findVisible(QStringLiteral("Orqaga")));

        QVERIFY(app.clickOn(QStringLiteral("emojiButton")));
        TestApp::settle(200);
        QQuickItem *panel = app.findVisible(QStringLiteral("emojiPanel"));
        QQuickItem *button = app.findVisible(QStringLiteral("emojiButton"));
        QVERIFY(panel && button);
        // Panel and button are measured in window coordinates, because positions relative to
        // different parents cannot be compared.
        const QRectF p = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
        const QRectF b = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
        QVERIFY2(p.width() <= 400, qPrintable(QString::number(p.width())));
        QVERIFY(p.bottom() <= b.top());
        // The panel has to reach past the button on both sides, so that it visibly belongs to it.
        QVERIFY(p.left() <= b.left() && p.right() >= b.right());
        // Esc closes the panel alone. The chat must still be open, as its header is clicked next.
        app.key(Qt::Key_Escape);
        TestApp::settle(200);
        QVERIFY(!app.findVisible(QStringLiteral("emojiPanel")));

        QVERIFY(app.clickOn(QStringLiteral("chatHeader")));
        QVERIFY(restingOn(app, QStringLiteral("UserProfileScreen")));
        QVERIFY(app.findVisible(QStringLiteral("Orqaga")));
        app.key(Qt::Key_Escape);
        QVERIFY(restingOn(app, QStringLiteral("ChatScreen")));
        app.key(Qt::Key_Escape);
        QTRY_COMPARE(app.container().router()->depth(), 1);

        // The pane is empty again at this point, so settings becomes its first page and must show
        // no back button.
        app.container().router()->open(QStringLiteral("/settings"));
        QVERIFY(restingOn(app, QStringLiteral("SettingsScreen")));
        QVERIFY(!app.findVisible(QStringLiteral("settingsBack")));
        QQuickItem *pane = stackTop(app, "pageStack");
        for (const char *name : {"accountCard", "settingsCard"}) {
            QQuickItem *card = app.findVisible(QString::fromLatin1(name));
            QVERIFY(card);
            const QRectF c = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
            const QRectF all = pane->mapRectToScene(QRectF(0, 0, pane->width(), pane->height()));
            // The pane is about 840 wide here, so a card of at most 640 shows that the content
            // does not simply stretch with it.
            QVERIFY2(c.width() >= 560 && c.width() <= 640, qPrintable(QString::number(c.width())));
            // Less than one pixel is allowed, because centring an odd difference in width leaves
            // half a pixel.
            QVERIFY(qAbs(c.center().x() - all.center().x()) < 1);
        }
        // Pushed over settings and not opened in its place, so this page has one below it in the
        // pane and does show the arrow.
        app.container().router()->push(QStringLiteral("/settings/privacy"), std::nullopt);
        QVERIFY(restingOn(app, QStringLiteral("PrivacyScreen")));
        QVERIFY(app.findVisible(QStringLiteral("Orqaga")));
    }

    // A resize across the threshold moves the very same pages: what the user
    // typed, the reply they started and where they scrolled stay.
    void resizingKeepsTheOpenPage()
    {
        TestApp app(signedIn());
        QVERIFY(openChat(app, QStringLiteral("c1")));
        // This pointer is compared after both resizes: an equal address means the same page was
        // moved, while a new page with copied text would fail.
        QQuickItem *chat = stackTop(app, "pageStack");
        QVERIFY(chat);
        QVERIFY(field(app));
        app.click(field(app));
        app.typeText(QStringLiteral("yarim xabar"));
        QObject *chatActions = actions(app);
        QVERIFY(chatActions);
        // Called by name through the meta-object, as only a plain QObject is at hand. A method
        // that cannot be invoked gives false and ends the test here.
        QVERIFY(QMetaObject::invokeMethod(chatActions, "startReply", Q_ARG(QString, QStringLiteral("c1m2"))));
        const int mode = chatActions->property("mode").toInt();
        // 0 means that no reply is under way. If it were 0 already, the later comparisons would
        // prove nothing.
        QVERIFY(mode != 0);

        QVERIFY(resizeTo(app, 1000));
        QVERIFY(restingOn(app, QStringLiteral("ChatScreen")));
        QCOMPARE(stackTop(app, "pageStack"), chat);
        QVERIFY(app.findVisible(QStringLiteral("listPane")));
        QCOMPARE(fieldText(app), QStringLiteral("yarim xabar"));
        QCOMPARE(chatActions->property("mode").toInt(), mode);
        // The list takes 360 and one more pixel lies between the panes, which leaves 639 for the
        // chat.
        QCOMPARE(chat->width(), 1000.0 - 361);

        QVERIFY(resizeTo(app, 600));
        QVERIFY(restingOn(app, QStringLiteral("ChatScreen")));
        QCOMPARE(stackTop(app, "pageStack"), chat);
        QVERIFY(!app.findVisible(QStringLiteral("listPane")));
        QCOMPARE(fieldText(app), QStringLiteral("yarim xabar"));
        QCOMPARE(chat->width(), 600.0);
        // Esc undoes one thing at a time: the first press ends the reply and keeps the chat open,
        // the second goes back to the list.
        app.key(Qt::Key_Escape); // reply mode first
        QCOMPARE(chatActions->property("mode").toInt(), 0);
        app.key(Qt::Key_Escape);
        QVERIFY(restingOn(app, QStringLiteral("ChatListScreen")));
    }

    // Moved from the wide window to the narrow one, every page under the top
    // is the stack's own (it follows their lives), so the window closes
    // cleanly with them: it used to touch the deleted list as it went.
    void aNarrowedWindowClosesCleanly()
    {
        // Held by pointer so that the app can be destroyed at a chosen point inside the test,
        // after the layout has changed twice.
        auto app = std::make_unique<TestApp>(signedIn());
        QVERIFY(openChat(*app, QStringLiteral("c1")));
        QQuickItem *list = app->find(QStringLiteral("ChatListScreen"));
        QVERIFY(list);
        QVERIFY(resizeTo(*app, 1000));
        QVERIFY(restingOn(*app, QStringLiteral("ChatScreen")));
        QVERIFY(resizeTo(*app, 600));
        QVERIFY(restingOn(*app, QStringLiteral("ChatScreen")));
        QQuickItem *stack = app->find(QStringLiteral("pageStack"));
        // Both the list and the chat must be in this one stack again, with the list as its visual
        // child, before the window is closed.
        QCOMPARE(stack->property("depth").toInt(), 2);
        QCOMPARE(list->parentItem(), stack);
        // This is the step under test: a page touched after its deletion would fail here and not
        // in some later test.
        app.reset();
    }

    void entryFlowFillsTheWindow()
    {
        // Onboarding is marked as seen but nobody is signed in, so the wide window has no list to
        // show beside the entry page.
        TestApp app(QVariantMap{{"onboarding_seen", true}});
        QVERIFY(app.start());
        QVERIFY(resizeTo(app, 1200));
        app.container().router()->go(QStringLiteral("/auth/phone"));
        QVERIFY(restingOn(app, QStringLiteral("PhoneScreen")));
        QVERIFY(!app.findVisible(QStringLiteral("listPane")));
        QCOMPARE(stackTop(app, "pageStack")->width(), 1200.0);

        // Signed in, the list moves to its column; signed out, the entry flow fills the window again.
        app.container().router()->go(QStringLiteral("/chats"));
        // The chats arrive only after the mock repository's delay, and the row looked up below
        // needs them.
        app.advance(MockChatRepository::chatsDelayMs);
        // The condition is evaluated again and again while the page moves over, so the null test
        // has to come before the name is read.
        QTRY_VERIFY(stackTop(app, "listPane") && stackTop(app, "listPane")->objectName() == "ChatListScreen");
        QTRY_VERIFY(app.findVisible(QStringLiteral("emptyPane")));
        QVERIFY(row(app, QStringLiteral("c1")));
        app.container().router()->go(QStringLiteral("/auth/phone"));
        QVERIFY(restingOn(app, QStringLiteral("PhoneScreen")));
        QVERIFY(!app.findVisible(QStringLiteral("listPane")));
        QVERIFY(!app.findVisible(QStringLiteral("emptyPane")));
        QCOMPARE(stackTop(app, "pageStack")->width(), 1200.0);
    }

    // The list made while the splash shows takes its column's width, and
    // the whole window's once the window is narrow again.
    void listMadeDuringTheSplashFitsItsPane()
    {
        TestApp app(signedIn());
        QVERIFY(app.start());
        // The window is widened while the splash is still the root. A split needs /chats as the
        // root, so the list is made first and its column has to follow.
        QVERIFY(resizeTo(app, 1200));
        TestApp::settle(300);
        app.advance(SplashController::delayMs);
        app.advance(MockChatRepository::chatsDelayMs);
        QTRY_VERIFY(stackTop(app, "listPane") && stackTop(app, "listPane")->objectName() == "ChatListScreen");
        QQuickItem *list = stackTop(app, "listPane");
        QTRY_COMPARE(list->width(), 360.0);
        QCOMPARE(list->height(), 820.0);
        QQuickItem *search = app.findVisible(QStringLiteral("searchButton"));
        QVERIFY(search);
        // The button's right edge is checked, not its left: a list laid out for the whole window
        // would put it beyond the column.
        QVERIFY(search->mapToScene(QPointF(search->width(), 0)).x() <= 360);

        QVERIFY(resizeTo(app, 600));
        QVERIFY(restingOn(app, QStringLiteral("ChatListScreen")));
        // The list has changed stacks, from listPane to pageStack, and must still be the same
        // item.
        QCOMPARE(stackTop(app, "pageStack"), list);
        QTRY_COMPARE(list->width(), 600.0);
    }

    void dividerWidthIsDraggedAndKept()
    {
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        QVERIFY(resizeTo(app, 1200));
        QQuickItem *handle = app.findVisible(QStringLiteral("paneDividerHandle"));
        QVERIFY(handle);
        // From the default 360, a drag of 60 should give 420. Two pixels are allowed for the way a
        // drag is made up of separate moves.
        app.drag(handle, QPointF(60, 0));
        QTRY_VERIFY(qAbs(app.findVisible(QStringLiteral("listPane"))->width() - 420) <= 2);
        // The stored width is read as well as the shown one. A preference that was never written
        // counts as 0 and fails.
        QVERIFY(qAbs(app.prefs().getInt(PrefKeys::chatListWidth).value_or(0) - 420) <= 2);
        // 420 and 600 would make 1020, so the drag stops at the upper limit. What is stored must
        // be that limit of 520 and not the distance the pointer went.
        app.drag(app.findVisible(QStringLiteral("paneDividerHandle")), QPointF(600, 0));
        QTRY_COMPARE(app.findVisible(QStringLiteral("listPane"))->width(), 520.0);
        QCOMPARE(app.prefs().getInt(PrefKeys::chatListWidth), std::optional<qint64>(520));
    }
};

// The tests run in the order they are declared, each in an app or router of its own, so a window
// size left by one cannot affect the next.
QTEST_MAIN(TestWideLayout)
#include "tst_wide_layout.moc"

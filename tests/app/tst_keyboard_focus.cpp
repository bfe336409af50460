/*
 * Drives the app by keyboard alone and checks where the focus goes: Tab and Backtab through whole
 * pages, arrows inside a group, Enter and Space on the focused control. Controls are compared by
 * label(), so the expected orders are lists of object names or accessible names. tabOrder()
 * records one round of the focus cycle, and inCycle() compares it with the expected order wherever
 * the round began. openEntry() starts the app for pages of the entry flow, while openPushed() goes
 * through the chat list for the rest.
 */
#include "core/router/router.h"
#include "core/theme/app_theme.h"
#include "features/chat/chat_screen_driver.h"

#include <QQmlProperty>
#include <QTest>

using namespace chat_list_driver;

namespace {

// What a person tabbing through would call the focused control.
QString label(QQuickItem *item)
{
    // Tried in turn: no item, the objectName, the accessible name. A control with neither name
    // gives an empty string, which matches no expected entry and so still shows up in the
    // comparison.
    if (!item)
        return QStringLiteral("<none>");
    if (!item->objectName().isEmpty())
        return item->objectName();
    // "Accessible" is an attached type, and its name can be resolved only with the QML context of
    // the item.
    return QQmlProperty::read(item, QStringLiteral("Accessible.name"), qmlContext(item)).toString();
}

// Null while nothing in the window has the focus; label() and markOf() both accept that.
QQuickItem *focused(TestApp &app)
{
    return app.window()->activeFocusItem();
}

// The labels of the controls Tab visits from where focus is now, until it
// comes back round (or `limit` presses).
QStringList tabOrder(TestApp &app, Qt::Key key = Qt::Key_Tab, int limit = 40)
{
    // The control focused at the start is recorded only when Tab returns to it. From A in a cycle
    // A, B, C the presses give B, C, A and then B again, which ends the loop: the result is B, C,
    // A and the focus is left on B. Labels must differ within a page, since a repeated one ends
    // the round early.
    QStringList seen;
    for (int i = 0; i < limit; ++i) {
        app.key(key);
        const QString at = label(focused(app));
        if (seen.contains(at))
            break;
        seen << at;
    }
    return seen;
}

// The focus ring of `item` (its own, not one of a control inside it).
QQuickItem *markOf(QQuickItem *item)
{
    if (!item)
        return nullptr;
    // Looks at direct children only; a deeper search could return the ring of a control inside the
    // item.
    for (QQuickItem *child : item->childItems()) {
        if (child->objectName() == QLatin1String("focusMark"))
            return child;
    }
    return nullptr;
}

bool openEntry(TestApp &app, const QString &path, const QString &screen)
{
    if (!app.start())
        return false;
    // These three are pushed with a phone number as their extra, and their expected orders include
    // the back button, "Orqaga". The other entry pages are opened with go() and get no extra.
    if (path == QLatin1String("/auth/otp") || path == QLatin1String("/auth/profile") ||
        path == QLatin1String("/auth/account"))
        app.container().router()->push(path, std::optional<QString>(QStringLiteral("+998 90 123 45 67")));
    else
        app.container().router()->go(path);
    QQuickItem *stack = app.find(QStringLiteral("pageStack"));
    // The stack must also be at rest: keys sent during the transition would test the slide and not
    // the settled page.
    return QTest::qWaitFor([&] { return app.currentScreen() == screen && stack && !stack->property("busy").toBool(); },
                           20000);
}

// Whether `seen` runs through exactly the controls of `order`, in that
// order, starting anywhere in the cycle.
bool inCycle(const QStringList &seen, const QStringList &order)
{
    // Finds where the round began. For the order A, B, C and a round B, C, A the start is 1, and
    // the loop compares with positions 1, 2 and 0. An empty round, or a first control that is not
    // in the order, gives -1 and fails.
    const qsizetype start = seen.isEmpty() ? -1 : order.indexOf(seen.first());
    // Equal length catches a control that was missed or is extra, and keeps both at() calls below
    // within range.
    bool same = start >= 0 && seen.size() == order.size();
    for (qsizetype i = 0; same && i < order.size(); ++i)
        same = seen.at(i) == order.at((start + i) % order.size());
    // QVERIFY would report only false, so both lists are printed here.
    if (!same)
        qWarning() << "Tab reached" << seen << "instead of" << order;
    return same;
}

// Tabs until `name` has the focus; false when it never comes.
bool tabTo(TestApp &app, const QString &name, Qt::Key key = Qt::Key_Tab)
{
    // Looks before it presses, so no key is sent when the control has the focus already. The bound
    // ends the search on a page whose cycle does not contain the name.
    for (int i = 0; i < 60; ++i) {
        if (label(focused(app)) == name)
            return true;
        app.key(key);
    }
    return false;
}

bool openPushed(TestApp &app, const QString &path, const QString &screen)
{
    if (!openChatList(app))
        return false;
    // Pushed on top of the chat list, so the page has one beneath it. The delay for messages is
    // then let run out, so that a chat is not tested while still loading.
    app.container().router()->push(path, std::nullopt);
    app.advance(MockChatRepository::messagesDelayMs);
    QQuickItem *stack = app.find(QStringLiteral("pageStack"));
    return QTest::qWaitFor([&] { return app.currentScreen() == screen && stack && !stack->property("busy").toBool(); },
                           20000);
}

} // namespace

class TstKeyboardFocus : public QObject
{
    Q_OBJECT

private slots:
    void entryScreensTabInVisualOrder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("typed"); // into the first field, so that every control is enabled
        QTest::addColumn<QStringList>("order");
        QTest::newRow("onboarding") << "/onboarding"
                                    << "OnboardingScreen"
                                    << "" << QStringList{"onboardingSkip", "onboardingNext"};
        // A full number is typed because the continue button is part of the expected order, and
        // Tab passes over a disabled control.
        QTest::newRow("phone") << "/auth/phone"
                               << "PhoneScreen"
                               << "901234567"
                               << QStringList{"countrySelector", "phoneField", "phoneContinue", "phoneAccount"};
        QTest::newRow("account") << "/auth/account"
                                 << "AccountScreen"
                                 << "ali@server.uz"
                                 << QStringList{"Orqaga", "accountAddress", "accountPassword", "accountMore"};
        QTest::newRow("code") << "/auth/otp"
                              << "OtpScreen"
                              << "" << QStringList{"Orqaga", "codeField"};
        QTest::newRow("profile setup") << "/auth/profile"
                                       << "ProfileSetupScreen"
                                       << "Ali"
                                       << QStringList{"Orqaga", "photoPlaceholder", "firstNameField", "lastNameField",
                                                      "profileFinish"};
    }
    void entryScreensTabInVisualOrder()
    {
        QFETCH(QString, path);
        QFETCH(QString, screen);
        QFETCH(QString, typed);
        QFETCH(QStringList, order);
        TestApp app;
        QVERIFY(openEntry(app, path, screen));
        // Nothing is clicked first: the text arrives only if the page has given its field the
        // focus by itself.
        app.typeText(typed);
        QVERIFY(inCycle(tabOrder(app), order));
        // Goes round the other way from where the first round stopped. In a cycle A, B, C that is
        // B, so Backtab gives A, C, B; reversed this is B, C, A, which inCycle() accepts against
        // the same order.
        QStringList backward = tabOrder(app, Qt::Key_Backtab);
        std::reverse(backward.begin(), backward.end());
        QVERIFY(inCycle(backward, order));
    }

    void chatListTabsThroughHeaderRowsAndButton()
    {
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        const QStringList seen = tabOrder(app);
        // The header, every row on screen from the top down, then the button.
        QStringList expected{"menuButton", "searchButton"};
        // Taken from the rows now shown, so the test does not depend on which chats the sample
        // data holds or how they are sorted.
        for (const QString &id : shownOrder(app))
            expected << QStringLiteral("chatRow_") + id;
        expected << "newChatButton";
        QStringList reached;
        // Controls outside the expected list are dropped, so only the order of the listed ones is
        // tested. One that Tab never reached still fails, as the lengths then differ.
        for (const QString &at : seen) {
            if (expected.contains(at))
                reached << at;
        }
        QVERIFY(inCycle(reached, expected));
    }

    void conversationTabsInVisualOrder()
    {
        TestApp app(signedIn());
        QVERIFY(openPushed(app, "/chat/c1", "ChatScreen"));
        QVERIFY(inCycle(tabOrder(app), {"Orqaga", "chatHeader", "callButton", "chatMenuButton", "emojiButton",
                                        "messageField", "attachButton", "micButton"}));
        // Tab never lands in the message as a character.
        QCOMPARE(chat_screen_driver::fieldText(app), QString());
    }

    // The ring shows for keyboard focus only: a click leaves the look as it was.
    void focusMarkFollowsTheKeyboardOnly()
    {
        TestApp app(signedIn());
        QVERIFY(openPushed(app, "/settings", "SettingsScreen"));
        QQuickItem *row = app.findVisible("chatSettingsRow");
        QVERIFY(row);
        QQuickItem *mark = markOf(row);
        QVERIFY(mark);
        // Checked before any key is pressed; without this a ring that is shown all the time would
        // pass the next check.
        QVERIFY(!mark->isVisible());
        QVERIFY(tabTo(app, "chatSettingsRow"));
        QVERIFY(mark->isVisible());
        // Compared with the theme in use, so the test holds for any palette.
        QCOMPARE(QQmlProperty::read(mark, "border.color").value<QColor>(), app.container().theme()->pv().primary);
        app.key(Qt::Key_Tab);
        // The ring must go with the focus, not stay on the row that was left.
        QVERIFY(!mark->isVisible());
        // Enter opens the row reached by keyboard.
        QVERIFY(tabTo(app, "chatSettingsRow", Qt::Key_Backtab));
        app.key(Qt::Key_Return);
        // Retried, because the page is still being pushed when the key returns.
        QTRY_COMPARE(app.currentScreen(), QStringLiteral("ChatSettingsScreen"));
    }

    // Each row names a group's first item, the key that leads to a neighbour and the key that
    // leads back. Keys are stored as int to match the column type, hence the casts.
    void arrowsMoveWithinAGroup_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("opener"); // clicked first, if any
        QTest::addColumn<QString>("first");  // Tab stops here
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("next");
        QTest::addColumn<int>("backKey");
        QTest::newRow("amount chips") << "/wallet"
                                      << "WalletScreen"
                                      << ""
                                      << "chip_10000" << int(Qt::Key_Right) << "chip_25000" << int(Qt::Key_Left);
        QTest::newRow("payment methods") << "/wallet"
                                         << "WalletScreen"
                                         << ""
                                         << "method_payme" << int(Qt::Key_Down) << "method_click" << int(Qt::Key_Up);
        QTest::newRow("media tabs") << "/user/u1"
                                    << "UserProfileScreen"
                                    << ""
                                    << "tab_photos" << int(Qt::Key_Right) << "tab_files" << int(Qt::Key_Left);
        // The emoji are reached by the label of their cells, and only after the opener has brought
        // up the panel.
        QTest::newRow("emoji across") << "/chat/c1"
                                      << "ChatScreen"
                                      << "emojiButton"
                                      << "😀" << int(Qt::Key_Right) << "😂" << int(Qt::Key_Left);
        QTest::newRow("emoji down a row") << "/chat/c1"
                                          << "ChatScreen"
                                          << "emojiButton"
                                          << "😀" << int(Qt::Key_Down) << "👍" << int(Qt::Key_Up);
    }
    void arrowsMoveWithinAGroup()
    {
        QFETCH(QString, path);
        QFETCH(QString, screen);
        QFETCH(QString, opener);
        QFETCH(QString, first);
        QFETCH(int, key);
        QFETCH(QString, next);
        QFETCH(int, backKey);
        TestApp app(signedIn());
        QVERIFY(openPushed(app, path, screen));
        if (!opener.isEmpty()) {
            QVERIFY(app.clickOn(opener));
            TestApp::settle(200);
        }
        // Tab alone must lead to the group's first item; on failure the message names the control
        // that had the focus when the search gave up.
        QVERIFY2(tabTo(app, first), qPrintable(label(focused(app))));
        app.key(key);
        QCOMPARE(label(focused(app)), next);
        // A move by arrow counts as keyboard focus too, so the ring has to be on the new item.
        QVERIFY(markOf(focused(app)) && markOf(focused(app))->isVisible());
        // For the amount chips: Right goes from chip_10000 to chip_25000, Left returns to
        // chip_10000, and a second Left has to stay there.
        app.key(backKey);
        QCOMPARE(label(focused(app)), first);
        // The group's first item keeps the focus: arrows never leave the group.
        app.key(backKey);
        QCOMPARE(label(focused(app)), first);
    }

    void emojiKeyTypesIntoTheField_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void emojiKeyTypesIntoTheField()
    {
        QFETCH(int, key);
        TestApp app(signedIn());
        QVERIFY(openPushed(app, "/chat/c1", "ChatScreen"));
        QVERIFY(app.clickOn("emojiButton"));
        TestApp::settle(200);
        QVERIFY(tabTo(app, "😀"));
        // Moves off the first emoji, so that the result shows the key acting on the focused cell
        // and not on the first one.
        app.key(Qt::Key_Right);
        app.key(key);
        QQuickItem *field = app.findVisible("messageField");
        QVERIFY(field);
        // Compared whole: the emoji must be there once, and the Space or Enter that chose it must
        // not have ended up in the field as well.
        QCOMPARE(field->property("text").toString(), QStringLiteral("😂"));
    }
};

QTEST_MAIN(TstKeyboardFocus)
#include "tst_keyboard_focus.moc"

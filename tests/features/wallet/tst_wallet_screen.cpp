/*
 * Drives a signed-in app through its wallet page and checks the balance, the history rows, the
 * amount field, the preset chips, the payment methods and the sheet shown after a top-up. Each
 * test builds its own TestApp from signedIn() and reaches the page through openWallet(), so it
 * states its own starting preferences. The helpers look items up by name at the moment of asking
 * and hand back plain text, colours or lists, which the tests compare with literals. Key presses
 * need a focused target, so typing tests wait for the amount field's focus or click it first.
 */
#include "core/components/notice_host.h"
#include "core/router/router.h"
#include "core/theme/app_theme.h"
#include "state/pref_keys.h"
#include "state/wallet_notifier.h"
#include "support/test_app.h"

#include <QQmlProperty>
#include <QQuickItem>
#include <QTest>
#include <limits>

namespace {
// Builds the starting preferences for a test. Entries in `extra` go in last, and insert() replaces
// an existing key, so a test can override a default as well as add keys.
QVariantMap signedIn(QVariantMap extra = {})
{
    QVariantMap prefs{{"logged_in", true}, {"onboarding_seen", true}, {"theme_mode", qint64(1)}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        prefs.insert(it.key(), it.value());
    return prefs;
}

// The chat list with the wallet pushed over it, as the drawer opens it.
bool openWallet(TestApp &app)
{
    // The order matters: the chat list becomes the base and the wallet goes on top, which is why
    // leaving the wallet later lands on ChatListScreen. The settles let each screen change finish
    // before the next step.
    if (!app.start())
        return false;
    app.container().router()->go(QStringLiteral("/chats"));
    TestApp::settle(350);
    app.container().router()->push(QStringLiteral("/wallet"));
    TestApp::settle(450);
    return app.currentScreen() == QLatin1String("WalletScreen");
}

// A missing item yields a placeholder carrying its name, so a failed comparison shows which item
// was absent instead of dereferencing null.
QString textOf(TestApp &app, const QString &name)
{
    QQuickItem *item = app.findVisible(name);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
}

QQuickItem *field(TestApp &app)
{
    return app.findVisible(QStringLiteral("amountField"));
}

// `border.color` is a property of a grouped object, which QQmlProperty resolves from the dotted
// path and QObject::property() does not. A box that isn't found gives an invalid QColor.
QColor borderOf(TestApp &app)
{
    QQuickItem *box = app.findVisible(QStringLiteral("amountBox"));
    return box ? QQmlProperty::read(box, QStringLiteral("border.color")).value<QColor>() : QColor();
}

// A chip that isn't found counts as not selected.
bool chipSelected(TestApp &app, int value)
{
    QQuickItem *chip = app.findVisible(QStringLiteral("chip_%1").arg(value));
    return chip && chip->property("selected").toBool();
}

// Collects the selected chips in ascending order instead of stopping at the first, so two chips
// selected at once make the comparison fail.
QStringList selectedChips(TestApp &app)
{
    QStringList out;
    for (int v : {10000, 25000, 50000, 100000, 200000}) {
        if (chipSelected(app, v))
            out << QString::number(v);
    }
    return out;
}

// Joins the ids of the selected rows with commas. Exactly one id proves that the choice is
// exclusive; two selected rows would read like `payme,click`, and none gives an empty string.
QString selectedMethod(TestApp &app)
{
    QStringList out;
    for (const char *id : {"payme", "click", "uzum", "card"}) {
        QQuickItem *row = app.findVisible(QStringLiteral("method_") + QLatin1String(id));
        if (row && row->property("selected").toBool())
            out << QLatin1String(id);
    }
    return out.join(u',');
}

// A child of `item` by objectName, searching the whole subtree.
QQuickItem *inside(QQuickItem *item, const QString &name)
{
    // Accepting null lets callers pass a findVisible() result straight in.
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    // Walks visual children depth first, so the first match in that order wins when a name
    // repeats. Starting from one history row keeps names such as `txAmount`, shared by the rows,
    // apart.
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *hit = inside(child, name))
            return hit;
    }
    return nullptr;
}

// The success sheet has risen fully into the window.
bool sheetUp(TestApp &app)
{
    // Visibility alone isn't enough, because the sheet can be visible while `rise` is still on its
    // way to 1. Callers poll this with QTRY_VERIFY.
    QObject *sheet = app.window()->findChild<QObject *>(QStringLiteral("topUpDoneSheet"));
    return sheet && sheet->property("visible").toBool() && qFuzzyCompare(sheet->property("rise").toReal(), 1.0);
}

// Reads one named part of a history row; row 0 is the top one. A missing row and a missing part
// both give the placeholder.
QString rowText(TestApp &app, int row, const QString &part)
{
    QQuickItem *item = inside(app.findVisible(QStringLiteral("txRow_%1").arg(row)), part);
    return item ? item->property("text").toString() : QStringLiteral("<missing>");
}

// Scrolls the page so that `item` is on screen, then clicks it.
void scrollToAndClick(TestApp &app, QQuickItem *item)
{
    QQuickItem *page = app.findVisible(QStringLiteral("walletPage"));
    // QVERIFY returns from the function it stands in, so this helper has to return void.
    QVERIFY(page && item);
    QQuickItem *content = qvariant_cast<QQuickItem *>(page->property("contentItem"));
    QVERIFY(content);
    // Measured against the moving content item, so the result doesn't depend on how far the page
    // is already scrolled.
    const qreal top = item->mapToItem(content, QPointF(0, 0)).y();
    // The furthest scroll position; it is 0 when the content is shorter than the page.
    const qreal maxY = qMax<qreal>(0, page->property("contentHeight").toReal() - page->height());
    // Aims to put the item's top a third of the way down. With a page of 600 and content of 1000,
    // the limit is 400: a top at 500 scrolls to 300, one at 900 is held at 400 and one at 100 at
    // 0.
    page->setProperty("contentY", qBound<qreal>(0, top - page->height() / 3, maxY));
    TestApp::settle(50);
    // Worked out after the scroll has settled, since scrolling moves the item in the scene. The
    // next check makes sure that the click point lies inside the window.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QVERIFY(app.window()->contentItem()->contains(centre));
    app.click(item);
}
} // namespace

// Private slots are run by Qt Test as test functions, and a slot ending in `_data` supplies the
// rows for the test it is named after.
class TstWalletScreen : public QObject
{
    Q_OBJECT

private slots:
    void opensWithTheBalanceTheHistoryAndTheFieldFocused()
    {
        TestApp app(signedIn({{"me_name", "Aziza"}, {"me_last", "Karimova"}, {"me_phone", "+998 90 123 45 67"}}));
        QVERIFY(openWallet(app));
        // Matches the seeded rows: 50 000 - 25 000 + 100 000 = 125 000.
        QCOMPARE(textOf(app, "balanceText"), QStringLiteral("125 000 so'm"));
        QCOMPARE(textOf(app, "holderName"), QStringLiteral("AZIZA KARIMOVA"));
        QVERIFY(field(app));
        QTRY_VERIFY(field(app)->hasActiveFocus());
        QCOMPARE(textOf(app, "confirmButton"), QStringLiteral("To'ldirish"));
        QVERIFY(!app.findVisible("confirmButton")->isEnabled());
        QCOMPARE(selectedMethod(app), QStringLiteral("payme"));
        QVERIFY(!app.findVisible("emptyHistory"));

        // The seed's outgoing row: minus sign, danger colour, up arrow.
        QCOMPARE(rowText(app, 1, "txTitle"), QStringLiteral("Parlavo Premium (1 oy)"));
        QCOMPARE(rowText(app, 1, "txSubtitle"), QStringLiteral("Hamyon • 12.05.24"));
        // The expected sign is U+2212, the true minus, not the ASCII hyphen, so the two don't
        // compare equal.
        QCOMPARE(rowText(app, 1, "txAmount"), QStringLiteral("\u221225 000 so'm"));
        QQuickItem *amount = inside(app.findVisible("txRow_1"), "txAmount");
        QVERIFY(amount);
        QCOMPARE(amount->property("color").value<QColor>(), app.container().theme()->pv().danger);
        QCOMPARE(app.findVisible("txRow_1")->property("incoming").toBool(), false);
        QCOMPARE(rowText(app, 0, "txAmount"), QStringLiteral("+50 000 so'm"));
        // Row 2 is the last one here, so it has no divider beneath it, while row 1 does.
        QVERIFY(!app.findVisible("txRow_2")->property("showDivider").toBool());
        QVERIFY(app.findVisible("txRow_1")->property("showDivider").toBool());
    }

    // The rows cover grouping by threes, the amount below which the button stays disabled, a
    // dropped leading zero, filtered characters and the limit of fifteen digits. Below the
    // minimum, the button keeps its plain label as well.
    void typingGroupsAndFollowsTheAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("1234567") << "1234567"
                                 << "1 234 567"
                                 << "1 234 567 so'm to'ldirish" << true;
        QTest::newRow("999") << "999"
                             << "999"
                             << "To'ldirish" << false;
        QTest::newRow("9999") << "9999"
                              << "9 999"
                              << "9 999 so'm to'ldirish" << true;
        QTest::newRow("0 then 5") << "05"
                                  << "5"
                                  << "To'ldirish" << false;
        QTest::newRow("letters are refused") << "1a2b-3 "
                                             << "123"
                                             << "To'ldirish" << false;
        // Sixteen nines are typed and fifteen remain: the extra digit is ignored and the earlier
        // ones stay as they were.
        QTest::newRow("sixteenth digit refused") << "9999999999999999"
                                                 << "999 999 999 999 999"
                                                 << "999 999 999 999 999 so'm to'ldirish" << true;
    }
    void typingGroupsAndFollowsTheAmount()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TestApp app(signedIn());
        QVERIFY(openWallet(app));
        // Focus may arrive a little after the page does, and keys sent before then would miss the
        // field.
        QTRY_VERIFY(field(app)->hasActiveFocus());
        app.typeText(typed);
        QCOMPARE(field(app)->property("text").toString(), shown);
        // The caret position counts the group spaces too, so `1 234 567` puts it at 9, not 7.
        QCOMPARE(field(app)->property("cursorPosition").toInt(), shown.size());
        QTEST(textOf(app, "confirmButton"), "button");
        QTEST(app.findVisible("confirmButton")->isEnabled(), "enabled");
    }

    void editingInsideTheNumberPutsTheCaretAtTheEnd()
    {
        TestApp app(signedIn());
        QVERIFY(openWallet(app));
        QTRY_VERIFY(field(app)->hasActiveFocus());
        app.typeText("1234");
        app.key(Qt::Key_Home);
        // Typed in front of `1 234`, the 5 regroups the text to `51 234`. The caret then sits at
        // 6, the end, and not at 1 just after the new digit.
        app.typeText("5");
        QCOMPARE(field(app)->property("text").toString(), QStringLiteral("51 234"));
        QCOMPARE(field(app)->property("cursorPosition").toInt(), 6);
        // Deleting every digit empties the field and greys the border.
        QCOMPARE(borderOf(app), app.container().theme()->pv().primary);
        // Six presses match the six characters of `51 234`, so they suffice even if one of them is
        // spent on the space.
        for (int i = 0; i < 6; ++i)
            app.key(Qt::Key_Backspace);
        QCOMPARE(field(app)->property("text").toString(), QString());
        QCOMPARE(borderOf(app), app.container().theme()->pv().inputFill);
        QCOMPARE(textOf(app, "confirmButton"), QStringLiteral("To'ldirish"));
    }

    void pastingKeepsDigitsAndRefusesTooMany()
    {
        TestApp app(signedIn());
        QVERIFY(openWallet(app));
        QTRY_VERIFY(field(app)->hasActiveFocus());
        // Only the digits 12500 survive; the words, the punctuation and the space are dropped
        // before grouping.
        app.paste(QStringLiteral("to'lov: 12 500 so'm"));
        QCOMPARE(field(app)->property("text").toString(), QStringLiteral("12 500"));
        // The caret is at the end, so 5 digits plus 13 would make 18, over the limit of 15. The
        // paste is refused whole, not cut to the part that would fit.
        app.paste(QStringLiteral("1234567890123"));
        QCOMPARE(field(app)->property("text").toString(), QStringLiteral("12 500"));
        QCOMPARE(textOf(app, "confirmButton"), QStringLiteral("12 500 so'm to'ldirish"));
    }

    void chipsFillTheFieldAndFollowIt()
    {
        TestApp app(signedIn());
        QVERIFY(openWallet(app));
        QVERIFY(app.clickOn("chip_50000"));
        QCOMPARE(field(app)->property("text").toString(), QStringLiteral("50 000"));
        QCOMPARE(field(app)->property("cursorPosition").toInt(), 6);
        QCOMPARE(selectedChips(app), QStringList({"50000"}));
        QVERIFY(app.clickOn("chip_50000")); // stays selected
        QCOMPARE(selectedChips(app), QStringList({"50000"}));
        // Typing by hand selects a chip of that value, and only while it matches.
        app.click(field(app));
        // Gives `500 000`, which no chip stands for, so the selection clears. The Backspace after
        // it restores `50 000` and with it the chip: selection follows the amount, not the last
        // click.
        app.typeText("0");
        QCOMPARE(selectedChips(app), QStringList());
        app.key(Qt::Key_Backspace);
        QCOMPARE(selectedChips(app), QStringList({"50000"}));
        for (int i = 0; i < 6; ++i)
            app.key(Qt::Key_Backspace);
        app.typeText("25000");
        QCOMPARE(selectedChips(app), QStringList({"25000"}));
    }

    void topUpWithClick()
    {
        TestApp app(signedIn());
        QVERIFY(openWallet(app));
        // Must come before the top-up, because the new row's subtitle shows the time from this
        // clock.
        app.time().advance(7 * 60 * 1000); // 12:07
        QVERIFY(app.clickOn("chip_25000"));
        QQuickItem *click = app.findVisible("method_click");
        scrollToAndClick(app, click);
        QCOMPARE(selectedMethod(app), QStringLiteral("click"));
        QQuickItem *button = app.findVisible("confirmButton");
        QCOMPARE(button->property("text").toString(), QStringLiteral("25 000 so'm to'ldirish"));
        scrollToAndClick(app, button);

        QTRY_VERIFY(sheetUp(app));
        QCOMPARE(textOf(app, "topUpDoneText"), QStringLiteral("25 000 so'm (Click) hisobingizga qo'shildi"));
        // 125 000 + 25 000 = 150 000. The stored preference is checked below as well, so the new
        // balance is known to be saved and not merely displayed.
        QCOMPARE(textOf(app, "balanceText"), QStringLiteral("150 000 so'm"));
        QCOMPARE(rowText(app, 0, "txTitle"), QStringLiteral("Hisob to'ldirish"));
        QCOMPARE(rowText(app, 0, "txSubtitle"), QStringLiteral("Click • 12:07"));
        QCOMPARE(rowText(app, 0, "txAmount"), QStringLiteral("+25 000 so'm"));
        // The new entry goes in at the top, so the seeded row that was at 2 is now at 3.
        QCOMPARE(rowText(app, 3, "txAmount"), QStringLiteral("+100 000 so'm"));
        QCOMPARE(app.prefs().getInt(PrefKeys::walletBalance), std::optional<qint64>(150000));

        // The form is empty again; the method stays.
        QCOMPARE(field(app)->property("text").toString(), QString());
        QCOMPARE(selectedChips(app), QStringList());
        QCOMPARE(textOf(app, "confirmButton"), QStringLiteral("To'ldirish"));
        QCOMPARE(selectedMethod(app), QStringLiteral("click"));

        QVERIFY(app.clickOn("topUpDoneClose"));
        // Polled because the sheet needs not vanish at once after the click. The page below must
        // still be the wallet, with focus back in the field.
        QTRY_VERIFY(!app.findVisible("topUpDoneText"));
        QCOMPARE(app.currentScreen(), QStringLiteral("WalletScreen"));
        QTRY_VERIFY(field(app)->hasActiveFocus());
    }

    // Clicks the mark inside a method row instead of the row itself; both have to select the
    // method.
    void markChoosesTheMethod()
    {
        TestApp app(signedIn());
        QVERIFY(openWallet(app));
        QQuickItem *mark = app.findVisible("methodMark_uzum");
        scrollToAndClick(app, mark);
        QCOMPARE(selectedMethod(app), QStringLiteral("uzum"));
    }

    void keyboard()
    {
        TestApp app(signedIn());
        QVERIFY(openWallet(app));
        QTRY_VERIFY(field(app)->hasActiveFocus());
        // Enter does nothing while the button is disabled, not even the minimum notice.
        app.typeText("999");
        app.key(Qt::Key_Return);
        QVERIFY(!app.container().notices()->visible());
        QVERIFY(!app.findVisible("topUpDoneText"));
        // Completes `9 999`, which enables the button, so the same Return key now submits.
        app.typeText("9");
        app.key(Qt::Key_Return);
        QTRY_VERIFY(sheetUp(app));
        QCOMPARE(textOf(app, "topUpDoneText"), QStringLiteral("9 999 so'm (Payme) hisobingizga qo'shildi"));
        // Esc closes the sheet only; the next Esc goes back.
        app.key(Qt::Key_Escape);
        QTRY_VERIFY(!app.findVisible("topUpDoneText"));
        QCOMPARE(app.currentScreen(), QStringLiteral("WalletScreen"));
        QTRY_VERIFY(field(app)->hasActiveFocus());

        // Tab reaches the chips and methods; Space and Enter choose.
        app.key(Qt::Key_Backtab);
        app.key(Qt::Key_Space);
        QCOMPARE(selectedChips(app), QStringList({"200000"}));
        app.key(Qt::Key_Backtab);
        app.key(Qt::Key_Return);
        QCOMPARE(selectedChips(app), QStringList({"100000"}));
        // From the 100000 chip the four stops are the 200000 chip, the field, the first method and
        // the second.
        for (int i = 0; i < 4; ++i)
            app.key(Qt::Key_Tab); // past the field to the first method, then the second
        app.key(Qt::Key_Return);
        QCOMPARE(selectedMethod(app), QStringLiteral("click"));
        // Tabbing on to the button below the fold scrolls it into sight.
        for (int i = 0; i < 3; ++i)
            app.key(Qt::Key_Tab);
        QQuickItem *button = app.findVisible("confirmButton");
        QQuickItem *page = app.findVisible("walletPage");
        QVERIFY(button && page);
        QVERIFY(button->hasActiveFocus());
        // Compares both rectangles in scene coordinates: the whole button has to lie within the
        // page's viewport. It is polled because the scroll may take time.
        QTRY_VERIFY(page->mapRectToScene(QRectF(0, 0, page->width(), page->height()))
                        .contains(button->mapRectToScene(QRectF(0, 0, button->width(), button->height()))));

        app.key(Qt::Key_Escape);
        QTRY_COMPARE(app.currentScreen(), QStringLiteral("ChatListScreen"));
    }

    // Three ways of leaving share one test body, chosen by the `how` column; a value other than
    // `mouse` or `alt-left` takes the app bar arrow.
    void backButtonsLeaveAndTheNextVisitStartsAfresh_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("mouse back button") << "mouse";
        QTest::newRow("Alt+Left") << "alt-left";
        QTest::newRow("app bar arrow") << "arrow";
    }
    void backButtonsLeaveAndTheNextVisitStartsAfresh()
    {
        QFETCH(QString, how);
        TestApp app(signedIn());
        QVERIFY(openWallet(app));
        QTRY_VERIFY(field(app)->hasActiveFocus());
        // Changes both the amount and the method from their defaults, so the checks after the
        // second visit can tell a reset from a value that never changed.
        app.typeText("5000");
        scrollToAndClick(app, app.findVisible("method_card"));
        QCOMPARE(selectedMethod(app), QStringLiteral("card"));
        if (how == QLatin1String("mouse")) {
            QQuickItem *page = app.findVisible("walletPage");
            QVERIFY(page);
            const QPoint at = page->mapToScene(QPointF(page->width() / 2, page->height() / 2)).toPoint();
            QTest::mouseClick(app.window(), Qt::BackButton, Qt::NoModifier, at);
        } else if (how == QLatin1String("alt-left")) {
            app.key(Qt::Key_Left, Qt::AltModifier);
        } else {
            QVERIFY(app.clickOn("Orqaga"));
        }
        QTRY_COMPARE(app.currentScreen(), QStringLiteral("ChatListScreen"));
        // Lets the return to the chat list finish before the wallet is pushed again.
        TestApp::settle(350);
        app.container().router()->push(QStringLiteral("/wallet"));
        TestApp::settle(450);
        QCOMPARE(app.currentScreen(), QStringLiteral("WalletScreen"));
        QCOMPARE(field(app)->property("text").toString(), QString());
        // The method is back at its default. Within one visit it outlives a top-up, as
        // topUpWithClick() checks, but it doesn't outlive leaving the page.
        QCOMPARE(selectedMethod(app), QStringLiteral("payme"));
    }

    void aTopUpTheBalanceCannotTakeIsRefused()
    {
        constexpr qint64 max = std::numeric_limits<qint64>::max();
        // The balance starts 5000 short of the largest qint64, so adding 10 000 would overflow
        // while adding 1 000 would not.
        TestApp app(signedIn({{"wallet_balance", QVariant(max - 5000)}}));
        QVERIFY(openWallet(app));
        QTRY_VERIFY(field(app)->hasActiveFocus());
        app.typeText("10000");
        app.key(Qt::Key_Return);
        QVERIFY(app.container().notices()->visible());
        QCOMPARE(app.container().notices()->text(), QStringLiteral("Bu summa hisobga sig'maydi"));
        // Gives a sheet time to appear, so that its absence below means something. The refused
        // amount stays in the field, and neither the balance nor the top history row changes.
        TestApp::settle(300);
        QVERIFY(!app.findVisible("topUpDoneText"));
        QCOMPARE(field(app)->property("text").toString(), QStringLiteral("10 000"));
        QCOMPARE(textOf(app, "balanceText"), QStringLiteral("9 223 372 036 854 770 807 so'm"));
        QCOMPARE(rowText(app, 0, "txAmount"), QStringLiteral("+50 000 so'm"));
        // A smaller amount still fits.
        app.key(Qt::Key_Backspace);
        app.key(Qt::Key_Return);
        QTRY_VERIFY(app.findVisible("topUpDoneText"));
        QCOMPARE(app.container().wallet()->balance(), max - 4000);
        QCOMPARE(textOf(app, "balanceText"), QStringLiteral("9 223 372 036 854 771 807 so'm"));
    }
};

// The class with Q_OBJECT is defined in this source file, so the .moc include after this line has
// to stay for its meta-object code to be built.
QTEST_MAIN(TstWalletScreen)
#include "tst_wallet_screen.moc"

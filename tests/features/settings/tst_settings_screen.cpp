/*
 * Exercises the settings screen from its rows to the theme sheet, the dialogs, signing out and the
 * collapsing header. Each test starts a TestApp from a map of preferences, and openSettings puts
 * /settings over /chats. It then finds items by name, scrolls to those further down, clicks or
 * presses keys, and compares the displayed text with the store and the router's paths. Sheets and
 * dialogs take time to open and close, so tests poll for them and settle before the next input.
 */
#include "core/components/notice_host.h"
#include "core/router/router.h"
#include "core/theme/app_theme.h"
#include "core/theme/pv_colors.h"
#include "features/chats/chat_list_driver.h"
#include "state/me_provider.h"
#include "state/session_notifier.h"

#include <QTest>

using namespace chat_list_driver;

// The settings screen driven through the real window.
class TstSettingsScreen : public QObject
{
    Q_OBJECT

    static bool openSettings(TestApp &app)
    {
        if (!app.start())
            return false;
        Router *r = app.container().router();
        r->go("/chats");
        r->push("/settings", std::nullopt);
        TestApp::settle(450);
        // False means another screen is on top, so the caller's QVERIFY fails before any row is
        // looked for.
        return app.currentScreen() == QLatin1String("SettingsScreen");
    }
    static QString notice(TestApp &app)
    {
        NoticeHost *n = app.container().notices();
        // A hidden notice reads as empty, which is what the rows that open a page are compared
        // with.
        return n->visible() ? n->text() : QString();
    }
    static QString trailingOf(TestApp &app, const QString &row)
    {
        QQuickItem *r = app.findVisible(row);
        QQuickItem *t = r ? findIn(r, "rowTrailing") : nullptr;
        return t ? t->property("text").toString() : QStringLiteral("<none>");
    }
    static QString titleOf(TestApp &app, const QString &row)
    {
        // Works like trailingOf, for the main text of a row.
        QQuickItem *r = app.findVisible(row);
        QQuickItem *t = r ? findIn(r, "rowTitle") : nullptr;
        return t ? t->property("text").toString() : QStringLiteral("<none>");
    }
    // Scrolls the page until `name` lies fully inside the window, below the header.
    static bool scrollTo(TestApp &app, const QString &name)
    {
        // Reports only whether the list and the item exist; the position reached is not checked.
        QQuickItem *list = app.findVisible("settingsList");
        QQuickItem *item = app.findVisible(name);
        if (!list || !item)
            return false;
        // Measured in the list's content and not in the window, so the value does not depend on
        // how far the list is already scrolled.
        const qreal y = item->mapToItem(list->property("contentItem").value<QQuickItem *>(), QPointF(0, 0)).y();
        // Negative when the content is shorter than the list. The std::max below lifts it to 0,
        // because std::clamp needs an upper bound that is not under the lower one.
        const qreal maxY = list->property("contentHeight").toReal() - list->height();
        // Leaves 150 px above the item to clear the header. With maxY at 600, an item at 700
        // scrolls to 550, one at 100 would give -50 and stays at 0, and one at 900 would give 750
        // and stops at 600.
        list->setProperty("contentY", std::clamp(y - 150, 0.0, std::max(0.0, maxY)));
        TestApp::settle(50);
        return true;
    }
    // The sheet counts as open while its first option can be found.
    static bool sheetOpen(TestApp &app) { return app.findVisible("themeOption_0") != nullptr; }

private slots:
    // signedIn() on its own gives the light mode, while an empty store would mean System, so the
    // system case has to set theme_mode to 0 itself.
    void accountAndSettingsRowsShowTheUserAndTheMode_data()
    {
        QTest::addColumn<QVariantMap>("prefs");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("mode");
        QTest::newRow("built-in user, light") << signedIn() << "+998 90 123 45 67"
                                              << "Yorug'";
        QTest::newRow("signed-in user, dark")
            << signedIn({{"me_name", "Aziza"}, {"me_phone", "+998 97 000 11 22"}, {"theme_mode", qint64(2)}})
            << "+998 97 000 11 22"
            << "Tungi";
        QTest::newRow("system") << signedIn({{"theme_mode", qint64(0)}}) << "+998 90 123 45 67"
                                << "Tizim";
    }
    void accountAndSettingsRowsShowTheUserAndTheMode()
    {
        QFETCH(QVariantMap, prefs);
        TestApp app(prefs);
        QVERIFY(openSettings(app));
        QTEST(titleOf(app, "phoneRow"), "phone");
        // None of these users may get an address row.
        QVERIFY(!app.findVisible("addressRow"));
        // The cases change only the name, phone and theme, so the username and bio stay the same
        // in all of them.
        QCOMPARE(titleOf(app, "usernameRow"), QStringLiteral("@rustavel"));
        QCOMPARE(titleOf(app, "bioRow"), QStringLiteral("Parlavo asoschisi"));
        QCOMPARE(trailingOf(app, "walletRow"), QStringLiteral("to'ldirish"));
        QTEST(trailingOf(app, "themeRow"), "mode");
        QCOMPARE(trailingOf(app, "languageRow"), QStringLiteral("O'zbekcha"));
        QCOMPARE(app.find("settingsFooter")->property("text").toString(),
                 QStringLiteral("Parlavo v0.1.0 • parlavo.uz"));
        // Compared with the provider and not with fixed text, since the name differs between the
        // cases.
        QCOMPARE(app.findVisible("headerTitle")->property("text").toString(), app.container().me()->fullName());
    }

    // Each case fills one of the last two columns: a row with a path opens a page and raises no
    // notice, a row without one raises a notice and opens nothing.
    void rowsOpenTheirPageOrSayComingSoon_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("phone") << "phoneRow"
                               << ""
                               << "Raqamni o'zgartirish — keyingi bosqichda";
        QTest::newRow("username") << "usernameRow"
                                  << ""
                                  << "Username — keyingi bosqichda";
        QTest::newRow("bio") << "bioRow"
                             << ""
                             << "Bio — keyingi bosqichda";
        QTest::newRow("edit") << "editProfile"
                              << ""
                              << "Profilni tahrirlash — keyingi bosqichda";
        QTest::newRow("ask") << "askRow"
                             << ""
                             << "Yordam markazi — keyingi bosqichda";
        QTest::newRow("wallet") << "walletRow"
                                << "/wallet"
                                << "";
        QTest::newRow("chat") << "chatSettingsRow"
                              << "/settings/chat"
                              << "";
        QTest::newRow("privacy") << "privacyRow"
                                 << "/settings/privacy"
                                 << "";
        QTest::newRow("notifications") << "notificationsRow"
                                       << "/settings/notifications"
                                       << "";
        QTest::newRow("data") << "dataRow"
                              << "/settings/data"
                              << "";
        QTest::newRow("language") << "languageRow"
                                  << "/settings/language"
                                  << "";
        QTest::newRow("devices") << "devicesRow"
                                 << "/settings/devices"
                                 << "";
    }
    void rowsOpenTheirPageOrSayComingSoon()
    {
        QFETCH(QString, row);
        QFETCH(QString, path);
        TestApp app(signedIn());
        QVERIFY(openSettings(app));
        // The click is a real one at the row's position, so the row has to be in view first.
        QVERIFY(scrollTo(app, row));
        QVERIFY(app.clickOn(row));
        TestApp::settle(450);
        // Starts from the stack openSettings leaves. A row that only raises a notice must not
        // change it.
        QStringList paths{"/chats", "/settings"};
        if (!path.isEmpty())
            paths << path;
        QCOMPARE(app.container().router()->paths(), paths);
        QTEST(notice(app), "expected");
        // There is no page to come back from in this case.
        if (path.isEmpty())
            return;
        // Back returns to the settings.
        app.key(Qt::Key_Left, Qt::AltModifier);
        TestApp::settle(450);
        QCOMPARE(app.container().router()->paths(), QStringList({"/chats", "/settings"}));
    }

    void themeSheetActsOnlyOnAnotherMode()
    {
        TestApp app(signedIn());
        QVERIFY(openSettings(app));
        QVERIFY(app.clickOn("themeRow"));
        // Polling waits until the sheet exists; the settle after it lets the sheet come to rest,
        // so that the next click hits the option where it is drawn.
        QTRY_VERIFY(sheetOpen(app));
        TestApp::settle(300);
        // The number in an option's name is the stored mode: 0 system, 1 light, 2 dark.
        QVERIFY(app.findVisible("themeOption_1")->property("checked").toBool());
        // Taken with the sheet already open, so a write made by choosing the current mode again
        // would show.
        const int writes = app.prefs().writes.size();

        // The selected mode: nothing happens and the sheet stays.
        QVERIFY(app.clickOn("themeOption_1"));
        TestApp::settle(300);
        QVERIFY(sheetOpen(app));
        QCOMPARE(app.prefs().writes.size(), writes);

        // Another mode: stored, re-themed, sheet closed.
        QVERIFY(app.clickOn("themeOption_2"));
        QTRY_VERIFY(!sheetOpen(app));
        // One click has three results, checked one by one: the stored number, the live theme and
        // the text of the row under the sheet.
        QCOMPARE(app.prefs().getInt("theme_mode"), std::optional<qint64>(2));
        QVERIFY(app.container().theme()->dark());
        QCOMPARE(trailingOf(app, "themeRow"), QStringLiteral("Tungi"));

        // Reopened, it shows the stored mode; Esc dismisses it unchanged, a
        // second Esc leaves the page.
        QVERIFY(app.clickOn("themeRow"));
        QTRY_VERIFY(sheetOpen(app));
        TestApp::settle(300);
        QVERIFY(app.findVisible("themeOption_2")->property("checked").toBool());
        app.key(Qt::Key_Escape);
        QTRY_VERIFY(!sheetOpen(app));
        QCOMPARE(app.prefs().getInt("theme_mode"), std::optional<qint64>(2));
        // The first Esc belongs to the sheet alone, so the routes are unchanged until the next
        // one.
        QCOMPARE(app.container().router()->paths(), QStringList({"/chats", "/settings"}));
        app.key(Qt::Key_Escape);
        TestApp::settle(450);
        QCOMPARE(app.container().router()->paths(), QStringList({"/chats"}));
    }

    void aboutDialog()
    {
        TestApp app(signedIn());
        QVERIFY(openSettings(app));
        QVERIFY(scrollTo(app, "aboutRow"));
        QVERIFY(app.clickOn("aboutRow"));
        QTRY_VERIFY(app.findVisible("aboutVersion"));
        QCOMPARE(app.findVisible("aboutVersion")->property("text").toString(),
                 QStringLiteral("Versiya 0.1.0 (build 1)"));
        QQuickItem *site = app.findVisible("aboutSite");
        QCOMPARE(site->property("text").toString(), QStringLiteral("parlavo.uz"));
        // Plain text shows the address as written and keeps Qt from treating it as markup.
        QCOMPARE(site->property("textFormat").toInt(), int(Qt::PlainText));
        QQuickItem *icon = app.findVisible("aboutIcon");
        QCOMPARE(icon->size(), QSizeF(40, 40));
        QVERIFY(visibleText(app, "Zamonaviy messenger platformasi"));

        app.key(Qt::Key_Escape);
        QTRY_VERIFY(!app.findVisible("aboutVersion"));
        // The dialog is not a route, so closing it must leave the page below open.
        QCOMPARE(app.container().router()->paths(), QStringList({"/chats", "/settings"}));
        // Lets the dialog finish closing before the row under it is clicked again.
        TestApp::settle(300);
        QVERIFY(app.clickOn("aboutRow"));
        QTRY_VERIFY(app.findVisible("aboutClose"));
        TestApp::settle(300);
        // The dialog's own button has to close it as Esc did.
        QVERIFY(app.clickOn("aboutClose"));
        QTRY_VERIFY(!app.findVisible("aboutVersion"));
    }

    // Cancel and Esc must have the same outcome; only the accept button signs out.
    void signOut_data()
    {
        QTest::addColumn<QString>("answer"); // a button, or "esc"
        QTest::addColumn<bool>("signedOut");
        QTest::newRow("cancel") << "confirmCancel" << false;
        QTest::newRow("Esc") << "esc" << false;
        QTest::newRow("confirm") << "confirmAccept" << true;
    }
    void signOut()
    {
        QFETCH(QString, answer);
        QFETCH(bool, signedOut);
        TestApp app(signedIn({{"me_name", "Aziza"}, {"me_phone", "+998 97 000 11 22"}}));
        QVERIFY(openSettings(app));
        QVERIFY(scrollTo(app, "signOutRow"));
        QVERIFY(app.clickOn("signOutRow"));
        // The dialog is found by its question, which makes that wording part of the test.
        QTRY_VERIFY(app.findVisible("Hisobdan chiqmoqchimisiz?"));
        TestApp::settle(300);
        if (answer == QLatin1String("esc"))
            app.key(Qt::Key_Escape);
        else
            QVERIFY(app.clickOn(answer));
        TestApp::settle(450);
        QVERIFY(!app.findVisible("Hisobdan chiqmoqchimisiz?"));
        // The live session and the stored flag are both compared with !signedOut, so the two
        // cannot drift apart. Signing out stores false and does not remove the key.
        QCOMPARE(app.container().session()->state().loggedIn, !signedOut);
        QCOMPARE(app.prefs().getBool("logged_in"), std::optional<bool>(!signedOut));
        if (!signedOut) {
            QCOMPARE(app.container().router()->paths(), QStringList({"/chats", "/settings"}));
            return;
        }
        // Signing out replaces the whole stack. Pushing the phone page on top would leave the
        // signed-in pages within reach of the two back inputs tried below.
        QCOMPARE(app.container().router()->paths(), QStringList({"/auth/phone"}));
        QCOMPARE(app.currentScreen(), QStringLiteral("PhoneScreen"));
        // No way back into the signed-in pages.
        app.key(Qt::Key_Left, Qt::AltModifier);
        QTest::mouseClick(app.window(), Qt::BackButton, Qt::NoModifier, QPoint(200, 400));
        TestApp::settle(450);
        QCOMPARE(app.container().router()->paths(), QStringList({"/auth/phone"}));
    }

    void languageRowNamesTheChosenLanguageInItsOwnWords()
    {
        TestApp app(signedIn());
        QVERIFY(openSettings(app));
        QVERIFY(scrollTo(app, "languageRow"));
        QVERIFY(app.clickOn("languageRow"));
        TestApp::settle(450);
        QVERIFY(app.clickOn("language_en"));
        // A short wait lets the mark move to the new language before it is read.
        TestApp::settle(100);
        QVERIFY(app.findVisible("language_en")->property("checked").toBool());
        app.key(Qt::Key_Escape);
        TestApp::settle(450);
        QCOMPARE(app.currentScreen(), QStringLiteral("SettingsScreen"));
        // The settings stayed in the stack under the language page, so the row has to follow a
        // change made while it was covered.
        QCOMPARE(trailingOf(app, "languageRow"), QStringLiteral("English"));
    }

    void headerCollapsesToTheBarAndKeepsTheName()
    {
        TestApp app(signedIn());
        QVERIFY(openSettings(app));
        QQuickItem *header = app.findVisible("settingsHeader");
        QQuickItem *title = app.findVisible("headerTitle");
        QVERIFY(header && title);
        QCOMPARE(header->height(), 200.0);
        // Read before the drag, because the same title item shrinks with the header.
        const qreal bigFont = title->property("font").value<QFont>().pixelSize();
        // 400 px upwards is well over the 200 - 56 = 144 px between the open and the collapsed
        // header.
        app.drag(app.findVisible("settingsList"), QPointF(0, -400), 20);
        // A longer wait than elsewhere, so that the list can stop moving after the drag.
        TestApp::settle(1200);
        QCOMPARE(header->height(), 56.0);
        QVERIFY(title->isVisible());
        QVERIFY(title->property("font").value<QFont>().pixelSize() < bigFont);
        // Mapped into the header's own coordinates, so that 0 to 56 is the bar itself and the
        // title can be checked to lie fully within it.
        const QRectF inHeader = title->mapRectToItem(header, QRectF(0, 0, title->width(), title->height()));
        QVERIFY(inHeader.top() >= 0 && inHeader.bottom() <= 56);
        QCOMPARE(inHeader.left(), 56.0);
        // Only the name is kept; the profile part of the open header must be gone.
        QVERIFY(!app.findVisible("headerProfile"));
    }

    // The mode is given as the stored number, so the theme comes from the preferences at start and
    // not from a click.
    void pageBackgroundFollowsTheTheme_data()
    {
        QTest::addColumn<qint64>("mode");
        QTest::addColumn<QColor>("color");
        // The light colour is written out, so a change to the page has to be made here too, while
        // the dark one follows the palette.
        QTest::newRow("light") << qint64(1) << QColor(0xF0, 0xF3, 0xF7);
        QTest::newRow("dark") << qint64(2) << PvColors::dark().background;
    }
    void pageBackgroundFollowsTheTheme()
    {
        QFETCH(qint64, mode);
        TestApp app(signedIn({{"theme_mode", mode}}));
        QVERIFY(openSettings(app));
        QQuickItem *page = app.findVisible("SettingsScreen");
        // The page holds its background as an item in a property. The cast gives null if there is
        // none, which the next check catches before the colour is read.
        auto *bg = page->property("background").value<QQuickItem *>();
        QVERIFY(bg);
        QTEST(bg->property("color").value<QColor>(), "color");
    }
};

// The screen needs a window, fonts and input, hence QTEST_MAIN.
QTEST_MAIN(TstSettingsScreen)
#include "tst_settings_screen.moc"

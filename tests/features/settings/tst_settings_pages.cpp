/*
 * Checks the sub-pages of the settings by acting on them with mouse, wheel and keys, then
 * comparing what is displayed with what was stored. The shared helper openPage stacks a page over
 * /chats and /settings, so that leaving it has somewhere to return to, and reopen does a round
 * trip through the settings screen. Items are found by object name and read through their
 * properties, while the container gives the router, the notices and the text scale behind them.
 * Tests settle after a route change before they read the screen. Preferences handed to TestApp are
 * its starting state, which is how a restart is played.
 */
#include "core/components/notice_host.h"
#include "core/router/router.h"
#include "features/chats/chat_list_driver.h"
#include "state/text_scale_notifier.h"

#include <QTest>

using namespace chat_list_driver;

// The six pages reached from the settings screen, driven through the window.
class TstSettingsPages : public QObject
{
    Q_OBJECT

    static bool openPage(TestApp &app, const QString &path, const QString &screen)
    {
        // A failed start ends here, so the caller's QVERIFY stops the test before the router is
        // used.
        if (!app.start())
            return false;
        Router *r = app.container().router();
        // go lays the base and each push adds one entry, giving /chats, /settings and then the
        // page. Esc and the back button depend on this order: one step back must land on the
        // settings screen.
        r->go("/chats");
        r->push("/settings", std::nullopt);
        r->push(path, std::nullopt);
        // The route change needs time to finish; currentScreen is read only after it.
        TestApp::settle(450);
        return app.currentScreen() == screen;
    }
    // Leaves the page with Esc and opens it again from the settings screen.
    static bool reopen(TestApp &app, const QString &row, const QString &screen)
    {
        // Expects the page to lie directly above the settings screen, as openPage leaves it. From
        // any other stack Esc ends elsewhere and the check below returns false.
        app.key(Qt::Key_Escape);
        TestApp::settle(450);
        if (app.currentScreen() != QLatin1String("SettingsScreen"))
            return false;
        // Sets the scroll position directly, at a fixed offset meant to bring the wanted row into
        // view for the click. A row far from that stretch of the list would need another offset.
        app.findVisible("settingsList")->setProperty("contentY", 200);
        TestApp::settle(50);
        if (!app.clickOn(row))
            return false;
        TestApp::settle(450);
        return app.currentScreen() == screen;
    }
    static QString notice(TestApp &app)
    {
        // A hidden notice counts as no notice, so text left over from an earlier one is never
        // reported.
        NoticeHost *n = app.container().notices();
        return n->visible() ? n->text() : QString();
    }
    static QString sizeLabel(TestApp &app)
    {
        // A missing label gives an empty string, so a comparison fails with a readable difference
        // instead of crashing on a null item.
        QQuickItem *l = app.findVisible("textSizeLabel");
        return l ? l->property("text").toString() : QString();
    }
    static int previewSize(TestApp &app)
    {
        // QFont::pixelSize also gives -1 for a font sized in points, so the preview has to be
        // sized in pixels for these checks to pass.
        QQuickItem *p = app.findVisible("previewText");
        return p ? p->property("font").value<QFont>().pixelSize() : -1;
    }

private slots:
    // No text size is handed to signedIn() here, so the label, the slider and the preview must
    // agree on the default.
    void textSizeStartsAtTheDefault()
    {
        TestApp app(signedIn());
        QVERIFY(openPage(app, "/settings/chat", "ChatSettingsScreen"));
        QCOMPARE(sizeLabel(app), QStringLiteral("15 px"));
        QCOMPARE(app.findVisible("textSizeSlider")->property("value").toDouble(), 15.0);
        QCOMPARE(previewSize(app), 15);
    }

    // The three kinds of input share one test body, because each must give the same seven steps
    // from 15 to 22.
    void everyStepIsStoredAndSurvivesARestart_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("drag") << "drag";
        QTest::newRow("arrow keys") << "keys";
        QTest::newRow("mouse wheel") << "wheel";
    }
    void everyStepIsStoredAndSurvivesARestart()
    {
        QFETCH(QString, input);
        // Declared outside the block so that it outlives the first app, which is destroyed at the
        // closing brace before the second one starts.
        QVariantMap stored;
        {
            TestApp app(signedIn());
            QVERIFY(openPage(app, "/settings/chat", "ChatSettingsScreen"));
            QList<double> seen;
            QStringList labels;
            TextScaleNotifier *scale = app.container().textScale();
            // Runs on every change, in the middle of the input. The size is noted first; then
            // pending events are processed so that the label can catch up before its text is read.
            connect(scale, &TextScaleNotifier::stateChanged, this, [&] {
                seen << scale->size();
                QCoreApplication::processEvents();
                labels << sizeLabel(app);
            });
            QQuickItem *slider = app.findVisible("textSizeSlider");
            QVERIFY(slider);
            if (input == QLatin1String("drag")) {
                // From the handle to past the right end, slowly enough to cross every step.
                auto *handle = slider->property("handle").value<QQuickItem *>();
                QVERIFY(handle);
                // QTest takes window positions, so item coordinates are mapped to the scene first.
                // The press starts at the centre of the handle.
                const QPointF from = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2));
                // The target lies 2 px inside the slider's right edge, at half its height.
                const QPointF to = slider->mapToScene(QPointF(slider->width() - 2, slider->height() / 2));
                QTest::mousePress(app.window(), Qt::LeftButton, Qt::NoModifier, from.toPoint());
                // Forty equal moves with a 10 ms delay: i = 10 is a quarter of the way and i = 40
                // the end. That is more than five moves for each of the seven steps; a few long
                // jumps could skip a step and leave a gap in `seen`.
                for (int i = 1; i <= 40; ++i)
                    QTest::mouseMove(app.window(), (from + (to - from) * i / 40.0).toPoint(), 10);
                QTest::mouseRelease(app.window(), Qt::LeftButton, Qt::NoModifier, to.toPoint());
            } else if (input == QLatin1String("keys")) {
                // Key presses go to the item with focus, so the slider must have it before the
                // first one.
                slider->forceActiveFocus();
                for (int i = 0; i < 9; ++i) // two more than needed: the end holds
                    app.key(Qt::Key_Right);
            } else {
                // 120 is one notch of an ordinary mouse wheel. Nine notches are again two more
                // than the seven needed, so the end must hold here too.
                for (int i = 0; i < 9; ++i)
                    app.wheel(slider, 120);
            }
            // Lets the last step reach the label and the preview before they are compared.
            QCoreApplication::processEvents();
            // 15 is absent because the starting size is not a change. 22 appears once, although
            // the keys and the wheel push on past the end.
            QCOMPARE(seen, QList<double>({16, 17, 18, 19, 20, 21, 22}));
            QCOMPARE(labels, QStringList({"16 px", "17 px", "18 px", "19 px", "20 px", "21 px", "22 px"}));
            // One write for each step, 22 - 15 = 7. Input that leaves the size as it was must not
            // write again.
            QCOMPARE(app.prefs().writes.count("msg_text_size"), 7);
            QCOMPARE(previewSize(app), 22);
            // Keeps the raw preferences while the store still exists; the block ends right after.
            stored = app.prefs().raw;
        }
        // The new app knows nothing but this map, so a size of 22 can only come from what the
        // first one stored.
        TestApp again(stored);
        QVERIFY(openPage(again, "/settings/chat", "ChatSettingsScreen"));
        QCOMPARE(sizeLabel(again), QStringLiteral("22 px"));
        QCOMPARE(again.findVisible("textSizeSlider")->property("value").toDouble(), 22.0);
        QCOMPARE(previewSize(again), 22);
    }

    // A conversation left open under the settings takes each step at once.
    void anOpenChatFollowsTheSlider()
    {
        TestApp app(signedIn());
        QVERIFY(app.start());
        Router *r = app.container().router();
        // The stack is built by hand, since openPage would put the settings screen below the page
        // where this test needs a conversation.
        r->go("/chats");
        r->push("/chat/c1", std::nullopt);
        app.advance(500);
        r->push("/settings/chat", std::nullopt);
        TestApp::settle(450);
        QCOMPARE(app.currentScreen(), QStringLiteral("ChatSettingsScreen"));
        QQuickItem *slider = app.findVisible("textSizeSlider");
        QVERIFY(slider);
        slider->forceActiveFocus();
        app.key(Qt::Key_Right);
        app.key(Qt::Key_Right);
        // Two presses from the default: 15, 16, 17.
        QCOMPARE(app.container().textScale()->size(), 17.0);

        app.key(Qt::Key_Escape);
        // The QTRY macros keep polling while events run, for up to 20 seconds, because the moment
        // the chat and its messages appear is not fixed.
        QTRY_COMPARE_WITH_TIMEOUT(app.currentScreen(), QStringLiteral("ChatScreen"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(app.findVisible("entry_c1m1"), 20000);
        QQuickItem *text = findIn(app.findVisible("entry_c1m1"), "messageText");
        QVERIFY(text);
        // The message font is sized in points at 0.75 point to a pixel, so 17 px is 12.75 pt and
        // 12.75 / 0.75 gives 17 again.
        QCOMPARE(text->property("font").value<QFont>().pointSizeF() / 0.75, 17.0);
    }

    // Each case gives the page to open, the screen expected there, the row by its title and the
    // value at its end.
    void fixedRowsShowTheirValueAndSayComingSoon_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("value"); // empty: a chevron
        QTest::newRow("blocked") << "/settings/privacy"
                                 << "PrivacyScreen"
                                 << "Bloklanganlar"
                                 << "0";
        QTest::newRow("last seen") << "/settings/privacy"
                                   << "PrivacyScreen"
                                   << "Oxirgi faollik"
                                   << "Hamma";
        QTest::newRow("2FA") << "/settings/privacy"
                             << "PrivacyScreen"
                             << "Ikki bosqichli parol (2FA)"
                             << "";
        QTest::newRow("sessions") << "/settings/privacy"
                                  << "PrivacyScreen"
                                  << "Aktiv seanslar"
                                  << "1";
        QTest::newRow("cache") << "/settings/data"
                               << "DataStorageScreen"
                               << "Kesh hajmi"
                               << "0 MB";
        QTest::newRow("wi-fi") << "/settings/data"
                               << "DataStorageScreen"
                               << "Avto-yuklab olish (Wi-Fi)"
                               << "Hammasi";
        QTest::newRow("wallpaper") << "/settings/chat"
                                   << "ChatSettingsScreen"
                                   << "Chat fon rasmi"
                                   << "";
        QTest::newRow("corner") << "/settings/chat"
                                << "ChatSettingsScreen"
                                << "Bubble burchagi"
                                << "14 px";
        QTest::newRow("sessions end") << "/settings/devices"
                                      << "DevicesScreen"
                                      << "Boshqa barcha seanslarni yakunlash"
                                      << "";
    }
    void fixedRowsShowTheirValueAndSayComingSoon()
    {
        QFETCH(QString, path);
        QFETCH(QString, screen);
        QFETCH(QString, title);
        QFETCH(QString, value);
        TestApp app(signedIn());
        QVERIFY(openPage(app, path, screen));
        // Rows are named after their title, so rewording a title on the page breaks this lookup
        // until the table above is changed as well.
        QQuickItem *row = app.findVisible("row_" + title);
        QVERIFY(row);
        QCOMPARE(row->property("trailing").toString(), value);
        // A row has either a value or a chevron: "Kesh hajmi" shows "0 MB" and no chevron, "Chat
        // fon rasmi" shows no value and has one.
        QCOMPARE(row->property("chevron").toBool(), value.isEmpty());
        app.click(row);
        QCOMPARE(notice(app), title + QStringLiteral(" — keyingi bosqichda"));
        // The click may only raise the notice; the route has to stay where it was.
        QCOMPARE(app.container().router()->currentPath(), path);
    }

    // The expected line is fixed text, so it fits a Linux run and has to change together with the
    // version.
    void devicesShowThisDevice()
    {
        TestApp app(signedIn());
        QVERIFY(openPage(app, "/settings/devices", "DevicesScreen"));
        QVERIFY(visibleText(app, "Bu qurilma"));
        // The system the app runs on and the build's version, never a phone's.
        QVERIFY(visibleText(app, "Parlavo Linux 0.1.0 • onlayn"));
    }

    void notificationSwitchesAreStoredAndKeptAcrossVisits()
    {
        TestApp app(signedIn());
        QVERIFY(openPage(app, "/settings/notifications", "NotificationsScreen"));
        // Switches are looked up by "switch_" and their title. With nothing stored for them, all
        // four must start on.
        const QStringList titles{"Shaxsiy chatlar", "Guruhlar", "Xabar matni ko'rinsin", "Ovoz"};
        for (const QString &t : titles)
            QVERIFY2(app.findVisible("switch_" + t)->property("checked").toBool(), qPrintable(t));
        QVERIFY(app.clickOn("switch_Ovoz"));
        QVERIFY(!app.findVisible("switch_Ovoz")->property("checked").toBool());
        // The store answers with an optional: a stored false differs from std::nullopt, which
        // stands for a key that was never written.
        QCOMPARE(app.prefs().getBool("notify_sound"), std::optional<bool>(false));
        // Keyboard: Tab reaches a switch, Space flips it.
        app.findVisible("switch_Guruhlar")->forceActiveFocus();
        app.key(Qt::Key_Space);
        QVERIFY(!app.findVisible("switch_Guruhlar")->property("checked").toBool());
        QCOMPARE(app.prefs().getBool("notify_groups"), std::optional<bool>(false));
        // Counted after both flips, so that anything written by the visit below shows up as a
        // difference.
        const int writes = app.prefs().writes.size();
        QVERIFY(reopen(app, "notificationsRow", "NotificationsScreen"));
        for (const QString &t : titles) {
            // Only the two switches flipped above are expected off.
            const bool on = t != QLatin1String("Guruhlar") && t != QLatin1String("Ovoz");
            QCOMPARE(app.findVisible("switch_" + t)->property("checked").toBool(), on);
        }
        // Showing the page writes nothing.
        QCOMPARE(app.prefs().writes.size(), writes);
        // Never touched, so nothing is stored for it; its switch is on by default alone.
        QCOMPARE(app.prefs().getBool("notify_private"), std::nullopt);
    }

    void languageChoiceIsKept()
    {
        TestApp app(signedIn());
        QVERIFY(openPage(app, "/settings/language", "LanguageScreen"));
        // Uzbek is marked before anything has been chosen.
        QVERIFY(app.findVisible("language_uz")->property("checked").toBool());

        QVERIFY(app.clickOn("language_uz")); // already shown: kept as the choice, nothing else
        QCOMPARE(notice(app), QString());
        QCOMPARE(app.prefs().getString("language"), std::optional<QString>("uz"));

        QVERIFY(app.clickOn("language_en"));
        QVERIFY(app.findVisible("language_en")->property("checked").toBool());
        // The choice is exclusive: marking one language has to clear the one before.
        QVERIFY(!app.findVisible("language_uz")->property("checked").toBool());
        QCOMPARE(notice(app), QString());
        QCOMPARE(app.prefs().getString("language"), std::optional<QString>("en"));

        QVERIFY(app.clickOn("language_ru"));
        // The third choice is checked after leaving and coming back, so the mark has to follow the
        // kept language.
        QVERIFY(reopen(app, "languageRow", "LanguageScreen"));
        QVERIFY(app.findVisible("language_ru")->property("checked").toBool());
        QVERIFY(!app.findVisible("language_uz")->property("checked").toBool());
        QCOMPARE(app.prefs().getString("language"), std::optional<QString>("ru"));
    }

    void mouseBackButtonLeavesASubPage()
    {
        TestApp app(signedIn());
        QVERIFY(openPage(app, "/settings/privacy", "PrivacyScreen"));
        QTest::mouseClick(app.window(), Qt::BackButton, Qt::NoModifier, QPoint(200, 300));
        TestApp::settle(450);
        // One press removes one entry: /settings/privacy goes and the two below it stay.
        QCOMPARE(app.container().router()->paths(), QStringList({"/chats", "/settings"}));
    }
};

// These tests need windows and input events, so they use QTEST_MAIN and not the guiless variant.
// The .moc include that follows is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstSettingsPages)
#include "tst_settings_pages.moc"

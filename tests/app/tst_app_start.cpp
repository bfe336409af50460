/*
 * Starts the application through TestApp and checks what a user would meet: the first page,
 * navigation, notices, fonts and the theme. Each test builds its own TestApp and calls start()
 * before it reaches into the container or the window. It then acts through the router, the notice
 * host or a click on a visible label, and lets the scene settle before reading the result. Only
 * the restart test carries state from one app to another, as a map of stored preferences.
 */
#include "core/components/notice_host.h"
#include "core/router/router.h"
#include "core/theme/app_theme.h"
#include "state/session_notifier.h"
#include "state/theme_mode_notifier.h"
#include "support/test_app.h"

#include <QFontInfo>
#include <QRawFont>
#include <QTest>

class TestAppStart : public QObject
{
    Q_OBJECT

private slots:
    void firstRunShowsSplashWithoutCreatingTheSession()
    {
        TestApp app;
        QVERIFY(app.start());
        QCOMPARE(app.window()->title(), "Parlavo");
        QCOMPARE(app.container().router()->paths(), QStringList({"/"}));
        // Only the store and the theme are touched before the first frame.
        QVERIFY(!app.container().hasSession());
    }

    void storedDarkModeStartsDark()
    {
        // A stored 2 is read as dark mode, and it must be in place before start() so that the
        // first window colour already follows it.
        TestApp app({{"theme_mode", qint64(2)}});
        QVERIFY(app.start());
        QVERIFY(app.container().theme()->dark());
        QCOMPARE(app.window()->color(), PvColors::dark().surface);
    }

    void routerDrivesThePageStack()
    {
        TestApp app;
        QVERIFY(app.start());
        Router *r = app.container().router();
        // go() replaces the history, so the splash page is gone and the depth is 1; push() adds on
        // top of it, for a depth of 2.
        r->go("/chats");
        TestApp::settle();
        QQuickItem *stack = app.find("pageStack");
        QCOMPARE(stack->property("depth").toInt(), 1);
        r->push("/settings", std::nullopt);
        TestApp::settle();
        QCOMPARE(stack->property("depth").toInt(), 2);
        // The stack takes no clicks while a page is still sliding in.
        QTRY_VERIFY(!stack->property("busy").toBool());
        // Going back by click must shorten both the visual stack and the router's own list, which
        // the two checks below compare.
        QVERIFY(app.clickOn("Orqaga"));
        TestApp::settle();
        QCOMPARE(stack->property("depth").toInt(), 1);
        QCOMPARE(r->paths(), QStringList({"/chats"}));
    }

    void notFoundPageGoesHome()
    {
        TestApp app;
        QVERIFY(app.start());
        app.container().router()->push("/no/such/page", std::nullopt);
        // The page takes input once it has slid in, however slow the machine.
        QQuickItem *stack = app.find("pageStack");
        // The wait below dereferences the pointer, so a missing stack has to end the test here.
        QVERIFY(stack);
        QTRY_VERIFY(!stack->property("busy").toBool());
        QVERIFY(app.findVisible("Sahifa topilmadi") || app.findVisible("notFoundHome"));
        QVERIFY(app.clickOn("Bosh sahifaga"));
        QTRY_COMPARE(app.container().router()->paths(), QStringList({"/"}));
    }

    void noticeShowsAndHidesAfterFourSeconds()
    {
        TestApp app;
        QVERIFY(app.start());
        NoticeHost *n = app.container().notices();
        bool undone = false;
        n->show("Borimat aka arxivlandi", "Bekor", [&] { undone = true; });
        QQuickItem *bar = nullptr;
        QTRY_VERIFY((bar = app.findVisible("snackBar")));
        QVERIFY(app.clickOn("Bekor"));
        // There is no wait here: the callback has to run, and the notice to hide, within the click
        // itself.
        QVERIFY(undone);
        QVERIFY(!n->visible());

        n->soon("Kontaktlar");
        QCOMPARE(n->text(), QString("Kontaktlar — keyingi bosqichda"));
        // 3900 ms is still inside the four seconds; 3900 + 200 = 4100 ms is past them.
        app.advance(3900);
        QVERIFY(n->visible());
        app.advance(200);
        QVERIFY(!n->visible());
    }

    void manropeAndIconFontsAreLoaded()
    {
        TestApp app;
        QVERIFY(app.start());
        // QFontInfo reports the font really matched, not the one asked for, so a missing face
        // would show up as a fallback family.
        QCOMPARE(QFontInfo(QFont("Manrope")).family(), QString("Manrope"));
        QCOMPARE(QFontInfo(QFont("Material Icons Round")).family(), QString("Material Icons Round"));
        QCOMPARE(QFontInfo(QFont("Material Icons Outlined")).family(), QString("Material Icons Outlined"));
        // Each weight is its own bundled face, read from the executable.
        for (const QFont::Weight weight :
             {QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold, QFont::ExtraBold}) {
            QFont font("Manrope");
            font.setWeight(weight);
            QCOMPARE(QFontInfo(font).family(), QString("Manrope"));
            QCOMPARE(QFontInfo(font).weight(), int(weight));
        }
        // The face's tables are readable from the bundled data.
        QFont icons("Material Icons Round");
        icons.setPixelSize(24);
        QRawFont raw = QRawFont::fromFont(icons);
        QVERIFY(raw.isValid());
        // An absent table comes back as an empty array, so this proves that the character map can
        // be read.
        QVERIFY(!raw.fontTable("cmap").isEmpty());
    }

    void themeSwitchSurvivesRestart()
    {
        QVariantMap stored;
        {
            TestApp app;
            QVERIFY(app.start());
            // With the system set to light, dark can only come from the mode chosen on the next
            // line.
            app.container().theme()->setSystemDark(false);
            app.container().themeMode()->set(ThemeModeNotifier::Dark);
            QTRY_COMPARE(app.window()->color(), PvColors::dark().surface);
            stored = app.prefs().raw;
        }
        TestApp again(stored);
        QVERIFY(again.start());
        QVERIFY(again.container().theme()->dark());
    }
};

QTEST_MAIN(TestAppStart)
#include "tst_app_start.moc"

/*
 * Opens screens in a window and measures them, either by reading a pixel from a grabbed image or
 * by mapping item edges to scene coordinates, where a larger y is further down. The chat list
 * tests begin signed in, then act with clicks, a drag or a direct scroll and compare against a
 * value taken before or a rule of the layout. Notices expire on the app's clock, which the test
 * advances, while animations run in real time; that is why many checks are retried or follow a
 * pause.
 */
#include "features/chats/chat_list_driver.h"

#include "core/components/notice_host.h"
#include "core/theme/app_theme.h"

#include <QImage>
#include <QTest>

using namespace chat_list_driver;

// What the window shows, checked in pixels and geometry: overlays dim, the
// floating button keeps clear of the list's last row and of notices, a
// moving row is plain surface, and texts keep the spacing of the design.
class TstDrawnLayout : public QObject
{
    Q_OBJECT

    static QColor pixelAt(TestApp &app, QPointF scenePos)
    {
        // The grabbed image is in device pixels, scene positions are not: at a ratio of 2, scene
        // point (10, 20) is pixel (20, 40). The point has to lie inside the window.
        const QImage shot = app.window()->grabWindow();
        const qreal dpr = app.window()->effectiveDevicePixelRatio();
        return shot.pixelColor((scenePos * dpr).toPoint());
    }
    static int lightness(const QColor &c) { return c.toHsl().lightness(); }

private slots:
    void drawerDimsThePageWithBlack_data()
    {
        QTest::addColumn<qint64>("themeMode");
        QTest::newRow("light") << qint64(1);
        QTest::newRow("dark") << qint64(2);
    }
    void drawerDimsThePageWithBlack()
    {
        QFETCH(qint64, themeMode);
        TestApp app(signedIn({{"theme_mode", themeMode}}));
        QVERIFY(openChatList(app));
        QQuickItem *list = app.findVisible("chatList");
        QVERIFY(list);
        // A point of the list to the right of the open drawer.
        const QPointF probe(app.window()->width() - 20, 300);
        // Taken while the drawer is closed, because the checks below compare this same point
        // before and after.
        const QColor before = pixelAt(app, probe);

        QVERIFY(app.clickOn("menuButton"));
        // The header is looked up again on each try, since it may not exist at first. The drawer
        // counts as open once the header's left edge reaches x = 0.
        QQuickItem *header = nullptr;
        // Real-time animations: allow for a loaded machine.
        QTRY_VERIFY_WITH_TIMEOUT(
            (header = app.findVisible("drawerHeader")) && qFuzzyIsNull(header->mapToScene({0, 0}).x()), 20000);
        TestApp::settle(300);
        const QColor after = pixelAt(app, probe);
        QVERIFY2(lightness(after) < lightness(before),
                 qPrintable(QStringLiteral("%1 behind the drawer, %2 before").arg(after.name(), before.name())));
        // Black at the sheets' strength (#73000000): each channel keeps 140/255.
        const auto dimmed = [](int channel) { return channel * (255 - 0x73) / 255; };
        // 0x73 is 115, which leaves 140 of 255: a channel of 200 becomes 109 after integer
        // division. The margin of 2 absorbs rounding in the blending.
        QVERIFY(qAbs(after.red() - dimmed(before.red())) <= 2);
        QVERIFY(qAbs(after.green() - dimmed(before.green())) <= 2);
        QVERIFY(qAbs(after.blue() - dimmed(before.blue())) <= 2);
    }

    void lastRowScrollsClearOfTheNewChatButton()
    {
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        QQuickItem *list = app.findVisible("chatList");
        QQuickItem *fab = app.findVisible("newChatButton");
        QVERIFY(list && fab);
        // Scrolled to the end, the last row ends above the button.
        const auto prop = [list](const char *name) { return list->property(name).toReal(); };
        // This is the furthest a Flickable scrolls. With origin 0, content 800, margin 80 and
        // height 600, contentY is 280; leaving out the margin would stop 80 short and leave the
        // row lower.
        list->setProperty("contentY", prop("originY") + prop("contentHeight") + prop("bottomMargin") - list->height());
        TestApp::settle(100);
        const QStringList order = shownOrder(app);
        QVERIFY(!order.isEmpty());
        QQuickItem *last = row(app, order.last());
        QVERIFY(last);
        const qreal lastBottom = last->mapToScene({0, last->height()}).y();
        QVERIFY2(lastBottom <= fab->mapToScene({0, 0}).y(),
                 qPrintable(QStringLiteral("last row ends at %1, button starts at %2")
                                .arg(lastBottom)
                                .arg(fab->mapToScene({0, 0}).y())));
    }

    void newChatButtonRisesAboveANotice()
    {
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        QQuickItem *fab = app.findVisible("newChatButton");
        QVERIFY(fab);
        // Measured before the notice appears, so the last check can require the button to return
        // to exactly this place.
        const qreal restingBottom = fab->mapToScene({0, fab->height()}).y();

        QVERIFY(app.clickOn("newChatButton"));
        QQuickItem *bar = nullptr;
        QTRY_VERIFY((bar = app.findVisible("snackBar")));
        // The button's lower edge must end at least 8 above the bar's top; it is retried while the
        // button moves.
        QTRY_VERIFY(fab->mapToScene({0, fab->height()}).y() <= bar->mapToScene({0, 0}).y() - 8);

        // Only the app's clock ends the notice, so it is advanced by the full duration; the
        // button's way back then takes real time.
        app.advance(NoticeHost::defaultDurationMs);
        QTRY_COMPARE(fab->mapToScene({0, fab->height()}).y(), restingBottom);
    }

    void aMovingRowIsPlainSurface_data()
    {
        QTest::addColumn<qint64>("themeMode");
        QTest::newRow("light") << qint64(1);
        QTest::newRow("dark") << qint64(2);
    }
    void aMovingRowIsPlainSurface()
    {
        QFETCH(qint64, themeMode);
        TestApp app(signedIn({{"theme_mode", themeMode}}));
        QVERIFY(openChatList(app));
        const QStringList order = shownOrder(app);
        QVERIFY(order.size() > 2);
        QQuickItem *r = row(app, order.at(1));
        QVERIFY(r);
        const QColor surface = app.container().theme()->pv().surface;

        // Hold the row half-way through a leftward swipe.
        const QPointF start = r->mapToScene(QPointF(r->width() - 20, r->height() / 2));
        // The button stays pressed through ten moves of 12, 120 to the left in all, so the row
        // remains displaced while its pixel is read.
        QTest::mousePress(app.window(), Qt::LeftButton, Qt::NoModifier, start.toPoint());
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(app.window(), (start - QPointF(12 * i, 0)).toPoint(), 16);
        QVERIFY(swipePosition(r) < 0);
        // Near the top of the moved row, where only its background shows.
        const QPointF probe = r->mapToScene(QPointF(70, 6));
        QTRY_COMPARE(pixelAt(app, probe).name(), surface.name());
        // Released where the last move ended, which adds no further movement and leaves no button
        // held down.
        QTest::mouseRelease(app.window(), Qt::LeftButton, Qt::NoModifier, (start - QPointF(120, 0)).toPoint());
    }

    void resendAreaStartsTwentyFourBelowTheCells()
    {
        TestApp app({{"onboarding_seen", true}});
        QVERIFY(app.start());
        app.container().router()->go("/auth/phone");
        // The phone number travels as the route's extra value, wrapped in an optional of exactly
        // this type.
        app.container().router()->push("/auth/otp", std::optional<QString>(QStringLiteral("+998 90 123 45 67")));
        TestApp::settle(450);
        QQuickItem *cells = app.findVisible("codeCell0");
        QQuickItem *countdown = app.findVisible("resendCountdown");
        QVERIFY(cells && countdown);
        // From the lower edge of the code cells to the top of the countdown; rounding below
        // tolerates fractional positions.
        const qreal gap = countdown->mapToScene({0, 0}).y() - cells->mapToScene({0, cells->height()}).y();
        QCOMPARE(qRound(gap), 24);
    }

    void onboardingBodyLinesAreOneAndAHalfApart()
    {
        TestApp app;
        QVERIFY(app.start());
        app.container().router()->go("/onboarding");
        TestApp::settle(450);
        QQuickItem *body = app.findVisible("onboardingBody");
        QVERIFY(body);
        const int lines = body->property("lineCount").toInt();
        // A single line would say nothing about the distance between lines.
        QVERIFY(lines >= 2);
        // Each line takes 15 * 1.5 = 22.5, so two lines are 45 high and three are 67.5.
        QCOMPARE(body->height(), lines * 15 * 1.5);
    }
};

QTEST_MAIN(TstDrawnLayout)
#include "tst_drawn_layout.moc"

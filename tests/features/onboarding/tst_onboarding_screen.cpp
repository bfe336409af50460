/*
 * Checks the onboarding pages in two ways: the static page rules of OnboardingController directly,
 * and the pager, button and page bars through a running app. The screen tests start with
 * toOnboarding(), then swipe or press and wait for the pager to rest before reading its position.
 * They also follow the way out, where the onboarding_seen preference is written and the phone
 * screen replaces the onboarding route.
 */
#include "core/router/router.h"
#include "features/onboarding/onboarding_controller.h"
#include "support/test_app.h"

#include <QTest>

namespace {
// A fresh run, moved on from the splash to onboarding.
void toOnboarding(TestApp &app)
{
    QVERIFY(app.start());
    app.advance(1500);
    TestApp::settle();
    QCOMPARE(app.currentScreen(), "OnboardingScreen");
}

QString buttonText(TestApp &app)
{
    return app.find("onboardingNext")->property("text").toString();
}

double pagerPosition(TestApp &app)
{
    // The position is measured in pages, the same unit that pageAt() takes: 0.0 is the first page
    // at rest, and a contentX of one and a half widths gives 1.5.
    QQuickItem *pager = app.find("onboardingPager");
    return pager->property("contentX").toDouble() / pager->width();
}

void swipe(TestApp &app, double dx)
{
    // A negative dx drags the content to the left and so leads to the next page. The wait lets the
    // pager come to rest, which the exact comparisons with 1.0 and 2.0 depend on.
    app.drag(app.find("onboardingPager"), QPointF(dx, 0));
    TestApp::settle(700);
}
} // namespace

class TestOnboardingScreen : public QObject
{
    Q_OBJECT

private slots:
    void pageRules_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("next");
        QTest::newRow("start") << 0.0 << 0 << 1;
        // Exactly half still counts as the page being left: 0.5 gives page 0, and 0.51 gives page
        // 1.
        QTest::newRow("half of page 1 shows") << 0.5 << 0 << 1;
        QTest::newRow("more than half") << 0.51 << 1 << 2;
        QTest::newRow("page 1") << 1.0 << 1 << 2;
        // Position 1.9 is nearest to page 2, and the next page is capped at the last one, so both
        // values are 2. Positions beyond either end are clamped in the same way.
        QTest::newRow("almost page 2") << 1.9 << 2 << 2;
        QTest::newRow("last") << 2.0 << 2 << 2;
        QTest::newRow("overshoot right") << 2.3 << 2 << 2;
        QTest::newRow("overshoot left") << -0.3 << 0 << 1;
    }
    void pageRules()
    {
        QFETCH(double, position);
        QTEST(OnboardingController::pageAt(position), "page");
        QTEST(OnboardingController::nextPage(position), "next");
    }

    void pageTable()
    {
        const QVariantList pages = OnboardingController::pages();
        QCOMPARE(pages.size(), 3);
        QCOMPARE(pages[0].toMap()["title"].toString(), "Tez");
        QCOMPARE(pages[1].toMap()["body"].toString(),
                 "Yozishmalaringiz shifrlangan —\nfaqat siz va suhbatdoshingiz o'qiydi");
        QCOMPARE(pages[2].toMap()["body"].toString(), "Parlavo doim bepul.\nReklama yo'q, cheklov yo'q");
    }

    void skipOnTheFirstPage()
    {
        TestApp app;
        toOnboarding(app);
        QVERIFY(app.clickOn("O'tkazib yuborish"));
        TestApp::settle();
        QCOMPARE(app.prefs().raw.value("onboarding_seen"), QVariant(true));
        // The phone route is the only one left in the stack, so the Back key below has no
        // onboarding page to return to.
        QCOMPARE(app.container().router()->paths(), QStringList({"/auth/phone"}));
        QCOMPARE(app.currentScreen(), "PhoneScreen");
        app.key(Qt::Key_Back);
        TestApp::settle();
        QCOMPARE(app.currentScreen(), "PhoneScreen");
    }

    void swipeThroughAndFinish()
    {
        TestApp app;
        toOnboarding(app);
        QCOMPARE(buttonText(app), "Keyingisi");
        QQuickItem *bar0 = app.find("pageBar0");
        QQuickItem *bar1 = app.find("pageBar1");
        // The bar of the current page is 22 wide and the others are 8, so the widths show which
        // page the bars consider current.
        QCOMPARE(bar0->width(), 22.0);
        QCOMPARE(bar1->width(), 8.0);

        swipe(app, -300);
        QCOMPARE(pagerPosition(app), 1.0);
        QCOMPARE(buttonText(app), "Keyingisi");
        QCOMPARE(bar0->width(), 8.0);
        QCOMPARE(bar1->width(), 22.0);

        swipe(app, -300);
        QCOMPARE(pagerPosition(app), 2.0);
        QCOMPARE(buttonText(app), "Boshlash");

        // Back from the last page turns the label back.
        swipe(app, 300);
        QCOMPARE(pagerPosition(app), 1.0);
        QCOMPARE(buttonText(app), "Keyingisi");

        // The button moves on; past the last page a swipe springs back.
        QVERIFY(app.clickOn("onboardingNext"));
        TestApp::settle(500);
        QCOMPARE(pagerPosition(app), 2.0);
        QCOMPARE(buttonText(app), "Boshlash");
        swipe(app, -300);
        QCOMPARE(pagerPosition(app), 2.0);
        // Neither reaching the last page nor swiping past it finishes onboarding. Nothing is
        // written until the button is pressed there.
        QVERIFY(app.prefs().writes.isEmpty());

        QVERIFY(app.clickOn("onboardingNext"));
        TestApp::settle();
        QCOMPARE(app.prefs().raw.value("onboarding_seen"), QVariant(true));
        QCOMPARE(app.container().router()->paths(), QStringList({"/auth/phone"}));
    }

    // "Keyingisi" twice at once: the second press goes to the page after
    // the one nearest to where the first move has come.
    void doublePressGoesPastTheNearestPage()
    {
        TestApp app;
        toOnboarding(app);
        QVERIFY(app.clickOn("onboardingNext"));
        QVERIFY(app.clickOn("onboardingNext"));
        TestApp::settle(600);
        const double p = pagerPosition(app);
        // Both results are right, depending on how far the first move had come at the second
        // press. Up to position 0.5 the nearest page is 0 and the target stays 1; beyond it the
        // nearest is 1 and the target becomes 2.
        QVERIFY2(p == 1.0 || p == 2.0, qPrintable(QString::number(p)));
        QVERIFY(app.clickOn("onboardingNext"));
        TestApp::settle(600);
        QCOMPARE(pagerPosition(app), 2.0);
        QCOMPARE(buttonText(app), "Boshlash");
    }
};

QTEST_MAIN(TestOnboardingScreen)
#include "tst_onboarding_screen.moc"

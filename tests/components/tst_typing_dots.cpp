/*
 * Checks the hop of the typing indicator's three dots, first as plain functions and then as a live
 * item. The sample tables fix how a position v in the cycle becomes a phase for each dot, and how
 * that phase becomes a height between 0 and 1. The last test loads the item in a window, checks
 * its layout, and follows its animation through hiding, showing, minimising and restoring.
 */
#include "core/components/typing_dots_motion.h"
#include "support/test_app.h"

#include <QTest>

class TestTypingDots : public QObject
{
    Q_OBJECT

private slots:
    void easeOutCurve_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::newRow("start") << 0.0 << 0.0;
        QTest::newRow("0.1") << 0.1 << 0.160572;
        QTest::newRow("0.25") << 0.25 << 0.378138;
        QTest::newRow("half") << 0.5 << 0.684643;
        QTest::newRow("0.75") << 0.75 << 0.906535;
        QTest::newRow("end") << 1.0 << 1.0;
    }
    void easeOutCurve()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QVERIFY2(qAbs(TypingDotsMotion::easeOut(x) - y) < 1e-5,
                 qPrintable(QString::number(TypingDotsMotion::easeOut(x))));
    }

    // The expected heights come from two steps. A dot's phase is v less 0.18 for each dot to its
    // left, wrapped into the cycle. The dot climbs over phases 0 to 0.2, is down again at 0.4 and
    // then rests, so easeOut gets phase / 0.2 on the way up and (0.4 - phase) / 0.2 on the way
    // down.
    void liftAtSamplePoints_data()
    {
        QTest::addColumn<double>("v");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("middle");
        QTest::addColumn<double>("right");
        const double landing = TypingDotsMotion::easeOut(0.1); // 0.18 of a cycle from the top
        // v = 0: phases 0, 0.82, 0.64 — all at rest.
        QTest::newRow("v 0") << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("v 0.2 left at the top") << 0.2 << 1.0 << landing << 0.0;
        // Middle at the top, left about to land, right just off the ground.
        QTest::newRow("v 0.38") << 0.38 << landing << 1.0 << landing;
        QTest::newRow("v 0.8 all rest") << 0.8 << 0.0 << 0.0 << 0.0;
        QTest::newRow("v 0.1 left halfway up") << 0.1 << TypingDotsMotion::easeOut(0.5) << 0.0 << 0.0;
        // Left has phase 0.4 and has landed; middle has 0.22, so (0.4 - 0.22) / 0.2 = 0.9; right
        // has 0.04, so 0.04 / 0.2 = 0.2.
        QTest::newRow("end of the hop") << 0.4 << 0.0 << TypingDotsMotion::easeOut(0.9)
                                        << TypingDotsMotion::easeOut(0.2);
    }
    void liftAtSamplePoints()
    {
        QFETCH(double, v);
        QFETCH(double, left);
        QFETCH(double, middle);
        QFETCH(double, right);
        // QCOMPARE's tolerance for doubles is relative and shrinks to nothing near 0. Adding 1 to
        // both sides lets a resting dot differ by a rounding error.
        QCOMPARE(TypingDotsMotion::lift(v, 0) + 1, left + 1);
        QCOMPARE(TypingDotsMotion::lift(v, 1) + 1, middle + 1);
        QCOMPARE(TypingDotsMotion::lift(v, 2) + 1, right + 1);
    }

    void phaseWrapsIntoTheCycle()
    {
        QCOMPARE(TypingDotsMotion::phase(0, 1) + 1, 0.82 + 1);
        QCOMPARE(TypingDotsMotion::phase(0, 2) + 1, 0.64 + 1);
        QCOMPARE(TypingDotsMotion::phase(0.99, 0) + 1, 0.99 + 1);
    }

    // Runs only while on screen, not in a minimised window; coming back starts the cycle again.
    void runsOnlyWhileShown()
    {
        TestApp app;
        QVERIFY(app.startScene(R"(
            import QtQuick
            import Parlavo
            Window {
                width: 200; height: 100
                TypingDots { objectName: "dots"; x: 20; y: 40; size: 5; color: "green" }
            })"));
        QQuickItem *dots = app.find("dots");
        QVERIFY(dots->property("running").toBool());
        // A dot's slot is 1.44 sizes wide: the dot itself plus 0.22 on either side. For size 5
        // that is 7.2 a slot and 21.6 in all.
        QCOMPARE(dots->width(), 3 * 5 * 1.44);
        QCOMPARE(dots->height(), 5.0);
        const QQuickItem *middle = app.find("typingDot1");
        QCOMPARE(middle->x(), 5 * 0.22);
        QCOMPARE(middle->parentItem()->x(), 5 * 1.44);

        TestApp::settle(300);
        QVERIFY(dots->property("value").toDouble() > 0);
        dots->setVisible(false);
        QCoreApplication::processEvents();
        QVERIFY(!dots->property("running").toBool());
        dots->setVisible(true);
        QCoreApplication::processEvents();
        QVERIFY(dots->property("running").toBool());
        QVERIFY(dots->property("value").toDouble() < 0.3);

        dots->window()->showMinimized();
        // The window system reports a changed state in its own time, so this polls instead of
        // checking once.
        QTRY_VERIFY(!dots->property("running").toBool());
        dots->window()->showNormal();
        QTRY_VERIFY(dots->property("running").toBool());
    }
};

QTEST_MAIN(TestTypingDots)
#include "tst_typing_dots.moc"

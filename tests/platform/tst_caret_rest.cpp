/*
 * Checks that a window's caret stops blinking once no input has come for CaretRest::restAfterMs,
 * and that input wakes it again. The tests move a ManualTime forward by hand, so the quiet while
 * passes at once; only the text field's own blinking is waited for in real time. What they observe
 * is the flash time in QStyleHints, which the whole process shares. The platform's value is
 * therefore read when the test object is made, before a CaretRest has changed it, and later checks
 * compare with that copy.
 */
#include "platform/caret_rest.h"
#include "platform/manual_time.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QStyleHints>
#include <QTest>

namespace {
int flashTime()
{
    return QGuiApplication::styleHints()->cursorFlashTime();
}
} // namespace

class TestCaretRest : public QObject
{
    Q_OBJECT

    const int platformFlash = flashTime();

private slots:
    // With a flash time of 0 from the platform, a resting caret and an awake one would look the
    // same to these tests.
    void initTestCase() { QVERIFY(platformFlash > 0); }

    // The caret rests a quiet while after the last input, whatever woke it.
    void restsAfterTheLastInput_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("key") << "key";
        QTest::newRow("click") << "click";
        QTest::newRow("focus") << "focus";
    }
    void restsAfterTheLastInput()
    {
        QFETCH(QString, input);
        ManualTime time;
        QWindow window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The window owns the CaretRest, so nothing deletes it here. time is declared before
        // window and is thus destroyed after both.
        auto *rest = new CaretRest(&window, time);

        // Both sides of the limit: one millisecond short is still awake, the next one rests.
        time.advance(CaretRest::restAfterMs - 1);
        QVERIFY(!rest->resting());
        QCOMPARE(flashTime(), platformFlash);
        time.advance(1);
        QVERIFY(rest->resting());
        QCOMPARE(flashTime(), 0);

        time.advance(60000);
        if (input == "key") {
            QTest::keyClick(&window, Qt::Key_A);
        } else if (input == "click") {
            QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(10, 10));
        } else {
            // Sent by hand, because a window that is already active would get no new focus event.
            QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QCoreApplication::sendEvent(&window, &in);
        }
        QVERIFY(!rest->resting());
        QCOMPARE(flashTime(), platformFlash);

        // Input while awake starts the quiet while over.
        time.advance(CaretRest::restAfterMs - 100);
        // This key comes 100 ms before the rest is due. If it did not restart the count, the caret
        // would already rest at the next check, restAfterMs - 1 later.
        QTest::keyClick(&window, Qt::Key_B);
        time.advance(CaretRest::restAfterMs - 1);
        QCOMPARE(flashTime(), platformFlash);
        time.advance(1);
        QCOMPARE(flashTime(), 0);
        // Moving the mouse is no work on the text.
        QTest::mouseMove(&window, QPoint(50, 50));
        QCOMPARE(flashTime(), 0);
    }

    // Going away while the caret rests gives the platform's flash time back.
    void givesTheFlashTimeBack()
    {
        ManualTime time;
        {
            QWindow window;
            new CaretRest(&window, time);
            time.advance(CaretRest::restAfterMs);
            QCOMPARE(flashTime(), 0);
        }
        QCOMPARE(flashTime(), platformFlash);
        // No timer may be left behind that would call into the destroyed CaretRest.
        QCOMPARE(time.pending(), 0);
    }

    // A focused text field's caret blinks, then holds still fully drawn.
    void textFieldCaretHoldsStillDrawn()
    {
        ManualTime time;
        QQuickView view;
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(300, 120);
        // The QML travels in the URL itself; %0A is the line break that ends the import.
        view.setSource(QUrl(
            QStringLiteral("data:text/plain,import QtQuick.Controls%0ATextArea { focus: true; text: \"Salom\" }")));
        QCOMPARE(view.status(), QQuickView::Ready);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *rest = new CaretRest(&view, time);
        QQuickItem *field = view.rootObject();
        QTRY_VERIFY(field->hasActiveFocus());
        QQuickItem *caret = nullptr;
        // The caret is recognised by its looks, as a visible child 2 wide.
        for (QQuickItem *child : field->childItems()) {
            if (child->isVisible() && qFuzzyCompare(child->width(), 2.0))
                caret = child;
        }
        QVERIFY(caret);
        // One flash time covers a whole on and off cycle, so twice that is enough to meet the
        // hidden half.
        QTRY_COMPARE_WITH_TIMEOUT(caret->opacity(), 0.0, 2 * platformFlash);

        time.advance(CaretRest::restAfterMs);
        QVERIFY(rest->resting());
        QTRY_COMPARE(caret->opacity(), 1.0);
        QTest::qWait(platformFlash);
        QCOMPARE(caret->opacity(), 1.0);

        QTest::keyClick(&view, Qt::Key_X);
        QTRY_COMPARE_WITH_TIMEOUT(caret->opacity(), 0.0, 2 * platformFlash);
    }
};

QTEST_MAIN(TestCaretRest)
#include "tst_caret_rest.moc"

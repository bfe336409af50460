/*
 * Lays a two-row list over the running app, drags it down past its top with simulated mouse
 * events, and checks that the content follows the drag and then returns to 0.
 */
#include "support/test_app.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

// Every list of the app can be dragged even when its rows don't fill it, and
// springs back after overscrolling.
class TestBounceScroll : public QObject
{
    Q_OBJECT

private slots:
    void shortListDragsAndSpringsBack()
    {
        TestApp app;
        QVERIFY(app.start());
        QQmlComponent component(qmlEngine(app.window()->contentItem()));
        component.setData(R"(
            import QtQuick
            import Parlavo
            BounceListView {
                objectName: "shortList"
                anchors.fill: parent
                model: 2
                delegate: Rectangle { width: 200; height: 60; color: "gray" }
            })",
                          QUrl("qrc:/qt/qml/Parlavo/test.qml"));
        // create() leaves ownership with the caller. Being declared after app, the list is deleted
        // before it.
        QScopedPointer<QQuickItem> list(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(list, qPrintable(component.errorString()));
        list->setParentItem(app.window()->contentItem());
        // Puts the list above the app's own pages, so that the mouse events land on it.
        list->setZ(10000);
        TestApp::settle(50);

        const QPointF start = list->mapToScene(QPointF(list->width() / 2, 100));
        QTest::mousePress(app.window(), Qt::LeftButton, Qt::NoModifier, start.toPoint());
        // contentY turns negative when the content is pulled below its resting place, so the
        // furthest pull is the minimum. Twelve moves of 15 drag the pointer 180 pixels.
        double furthest = 0;
        for (int i = 1; i <= 12; ++i) {
            QTest::mouseMove(app.window(), (start + QPointF(0, 15 * i)).toPoint(), 16);
            furthest = qMin(furthest, list->property("contentY").toDouble());
        }
        QVERIFY2(furthest < -20, "a list shorter than its view still follows the finger");
        QTest::mouseRelease(app.window(), Qt::LeftButton, Qt::NoModifier, (start + QPointF(0, 180)).toPoint());
        QTRY_COMPARE_WITH_TIMEOUT(list->property("contentY").toDouble(), 0.0, 3000);
    }
};

QTEST_MAIN(TestBounceScroll)
#include "tst_bounce_scroll.moc"

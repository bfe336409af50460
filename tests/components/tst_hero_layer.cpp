/*
 * Checks that an avatar flies between two StackView pages carrying the same hero tag. The QML
 * scene holds the stack, an overlay that watches it and both pages, and its window functions push,
 * pop or replace a page. The tests call these, then read the flight count, the flying copy and the
 * `heroHidden` flag of the originals. A flight begins within the call itself, so its start is
 * checked before any events run, and TestApp::settle then lets the animation play out.
 */
#include "core/components/hero_layer.h"
#include "support/test_app.h"

#include <QPointer>
#include <QTest>

namespace {
// Two pages with the same tagged avatar at different places and sizes, a
// third tag only on the first page.
const char *scene = R"(
    import QtQuick
    import QtQuick.Controls
    import Parlavo
    Window {
        id: win
        width: 400; height: 600
        function pushSecond() { stack.push(second) }
        function popSecond() { stack.pop() }
        function replaceSecond() { stack.replace(null, second) }
        StackView {
            id: stack
            objectName: "stack"
            anchors.fill: parent
            initialItem: first
            pushEnter: Transition { XAnimator { from: stack.width; to: 0; duration: 300 } }
            pushExit: Transition { XAnimator { from: 0; to: -stack.width * 0.3; duration: 300 } }
            popEnter: Transition { XAnimator { from: -stack.width * 0.3; to: 0; duration: 300 } }
            popExit: Transition { XAnimator { from: 0; to: stack.width; duration: 300 } }
        }
        HeroOverlay { id: heroes; objectName: "heroes"; anchors.fill: parent; stackView: stack }
        Component {
            id: first
            Item {
                objectName: "firstPage"
                PvAvatar { objectName: "tileAvatar"; x: 16; y: 100; size: 54; faceKind: AvatarKind.Person; colorIndex: 3; text: "AK"; heroTag: "avatar-c1" }
                PvAvatar { objectName: "otherAvatar"; x: 16; y: 200; size: 54; heroTag: "avatar-c2" }
            }
        }
        Component {
            id: second
            Item {
                objectName: "secondPage"
                PvAvatar { objectName: "headerAvatar"; x: 56; y: 9; size: 38; faceKind: AvatarKind.Person; colorIndex: 3; text: "AK"; heroTag: "avatar-c1" }
            }
        }
    })";

// Scene coordinates are needed because the flying copy does not share a parent with the avatars.
// The overlay fills the window, so the copy's position can be compared with them directly. Read it
// while the page is at rest, since a sliding page shifts the result.
QRectF sceneRect(QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}
} // namespace

class TestHeroLayer : public QObject
{
    Q_OBJECT

private slots:
    void sharedTagsFollowTheIncomingPage()
    {
        // The second list is the incoming page's. The result keeps that list's order and drops
        // "avatar-c3", which the outgoing page lacks.
        QCOMPARE(HeroLayer::sharedTags({"avatar-c1", "avatar-c2"}, {"avatar-c3", "avatar-c2", "avatar-c1"}),
                 QStringList({"avatar-c2", "avatar-c1"}));
        QCOMPARE(HeroLayer::sharedTags({"avatar-c1"}, {"avatar-user-u1"}), QStringList());
    }

    void avatarFliesOnPushAndBackOnPop()
    {
        TestApp app;
        QVERIFY(app.startScene(scene));
        QObject *root = app.window();
        auto *heroes = qobject_cast<HeroLayer *>(app.find("heroes"));
        QVERIFY(heroes);
        QQuickItem *tile = app.find("tileAvatar");
        // Taken before the push, which slides the first page away; the last check also compares
        // against it.
        const QRectF tileRect = sceneRect(tile);

        // The flight starts with the slide, inside the push itself.
        QMetaObject::invokeMethod(root, "pushSecond");
        // One flight: only the shared tag flies; both originals are hidden meanwhile.
        QCOMPARE(heroes->flightCount(), 1);
        QQuickItem *header = app.find("headerAvatar");
        QQuickItem *flyer = app.find("heroFlyer");
        QVERIFY(flyer);
        QVERIFY(tile->property("heroHidden").toBool());
        QVERIFY(header->property("heroHidden").toBool());
        // Its tag has no partner on the second page, so it stays visible and slides out with its
        // page.
        QVERIFY(!app.find("otherAvatar")->property("heroHidden").toBool());
        QCOMPARE(flyer->property("text").toString(), "AK");
        QCOMPARE(flyer->property("colorIndex").toInt(), 3);
        // It leaves from the tile's place and size.
        QCOMPARE(flyer->position(), tileRect.topLeft());
        QCOMPARE(flyer->property("size").toDouble(), 54.0);
        // On its way it stays between the tile and the header.
        TestApp::settle(120);
        // Looked up again, because on a slow run the flight may already have ended and the earlier
        // pointer would be stale. The bounds are the two avatars' places and sizes in the scene.
        if (QQuickItem *f = app.find("heroFlyer")) {
            QVERIFY(f->x() >= 16 && f->x() <= 56);
            QVERIFY(f->y() >= 9 && f->y() <= 100);
            QVERIFY(f->property("size").toDouble() >= 38 && f->property("size").toDouble() <= 54);
        }

        // Well beyond the 300 ms slide, so the flight must be over and both originals shown again.
        TestApp::settle(600);
        QCOMPARE(heroes->flightCount(), 0);
        QVERIFY(!app.find("heroFlyer"));
        QVERIFY(!header->property("heroHidden").toBool());
        QVERIFY(!tile->property("heroHidden").toBool());

        // Back: it flies from the header to the tile.
        const QRectF headerRect = sceneRect(header);
        QCOMPARE(headerRect, QRectF(56, 9, 38, 38));
        QMetaObject::invokeMethod(root, "popSecond");
        QCOMPARE(heroes->flightCount(), 1);
        // The way back has a copy of its own; the old pointer belongs to the finished flight.
        flyer = app.find("heroFlyer");
        QVERIFY(flyer);
        QCOMPARE(flyer->position(), headerRect.topLeft());
        QCOMPARE(flyer->property("size").toDouble(), 38.0);
        TestApp::settle(600);
        QCOMPARE(heroes->flightCount(), 0);
        // Only the tile is checked from here on: StackView destroys a page it created from a
        // Component once it is popped, so `header` must not be used any more.
        QVERIFY(!tile->property("heroHidden").toBool());
        QCOMPARE(sceneRect(tile), tileRect);
    }

    // A layer that goes away mid-flight (the window closes during a push)
    // takes its flying copies along instead of leaving them until exit.
    void flyingCopyDiesWithTheLayer()
    {
        // QPointer turns null when its object is destroyed, and it is declared outside the block
        // so that it outlives the app.
        QPointer<QQuickItem> flyer;
        {
            TestApp app;
            QVERIFY(app.startScene(scene));
            QMetaObject::invokeMethod(app.window(), "pushSecond");
            flyer = app.find("heroFlyer");
            QVERIFY(flyer);
        }
        // The block ended without settling, so the copy was still in flight when the app went
        // away.
        QVERIFY(flyer.isNull());
    }

    // Replacing from null clears the whole stack, and although both pages carry "avatar-c1", no
    // flight may start.
    void replacingTheStackFliesNothing()
    {
        TestApp app;
        QVERIFY(app.startScene(scene));
        auto *heroes = qobject_cast<HeroLayer *>(app.find("heroes"));
        QMetaObject::invokeMethod(app.window(), "replaceSecond");
        // Lets queued work run first, so a flight started late would be counted too.
        QCoreApplication::processEvents();
        QCOMPARE(heroes->flightCount(), 0);
        TestApp::settle(400);
        // An avatar that never flew must not be left hidden.
        QVERIFY(!app.find("headerAvatar")->property("heroHidden").toBool());
    }
};

QTEST_MAIN(TestHeroLayer)
#include "tst_hero_layer.moc"

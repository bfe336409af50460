/*
 * Covers avatars at three levels: colour and zoom arithmetic, the face worked out from a chat or
 * user, and the QML items that draw it. The first two call AvatarStyle and AvatarFace directly on
 * plain values, while the drawing and viewer tests load a QML scene in a TestApp and read its
 * items by object name. Functions ending in `_data` fill a table, and Qt Test runs the function of
 * the same name once per row. A column's name and type must therefore match what the test fetches.
 * Each scene test builds its own TestApp, so no scene carries over to the next.
 */
#include "core/components/avatar_face.h"
#include "core/components/avatar_style.h"
#include "core/theme/pv_colors.h"
#include "data/mock/mock_data.h"
#include "models/chat.h"
#include "state/chats_notifier.h"
#include "state/contacts.h"
#include "state/me_provider.h"
#include "support/test_app.h"

#include <QTest>

namespace {
// The colour index is stored as given, so rows can pass values outside the palette such as -1 or
// 12. The default names give the initials "AK".
PvUser person(int colorIndex, bool online = false, QString first = "Aziz", std::optional<QString> last = "Karimov")
{
    PvUser u;
    u.id = "u9";
    u.firstName = first;
    u.lastName = last;
    u.colorIndex = colorIndex;
    u.isOnline = online;
    return u;
}

// The user is set for every chat type, groups included, because a group's colour is expected to
// come from that user while its letter comes from the title.
Chat chatOf(ChatType type, std::optional<QString> title, const PvUser &user)
{
    Chat c;
    c.id = "c9";
    c.type = type;
    c.title = title;
    c.user = user;
    return c;
}
} // namespace

class TestAvatar : public QObject
{
    Q_OBJECT

private slots:
    // The palette repeats every eight entries in both directions. Rows 8 and -1 sit just past each
    // end, and -9 shows that more than one whole turn below zero still lands on entry 7.
    void paletteWrapsBothWays_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("colour");
        QTest::newRow("0 red") << 0 << "#e5484d";
        QTest::newRow("5 blue") << 5 << "#2e7cf6";
        QTest::newRow("7 pink") << 7 << "#e93d82";
        QTest::newRow("8 is 0") << 8 << "#e5484d";
        QTest::newRow("-1 is pink") << -1 << "#e93d82";
        QTest::newRow("-9 is pink") << -9 << "#e93d82";
    }
    void paletteWrapsBothWays()
    {
        QFETCH(int, index);
        // QColor::name() writes lower-case hex, so the expected strings must be lower case too.
        QTEST(AvatarStyle::paletteColor(index).name(), "colour");
    }

    void gradientTopIsEighteenPercentTowardsWhite_data()
    {
        QTest::addColumn<QColor>("base");
        QTest::addColumn<QColor>("top");
        // base + (255 - base) * 0.18 per channel, rounded.
        QTest::newRow("red") << QColor("#E5484D") << QColor(234, 105, 109);
        // Worked for blue: 46 + 209 * 0.18 = 83.62, 124 + 131 * 0.18 = 147.58 and 246 + 9 * 0.18 =
        // 247.62, which round to 84, 148 and 248.
        QTest::newRow("blue") << QColor("#2E7CF6") << QColor(84, 148, 248);
        QTest::newRow("black") << QColor(0, 0, 0) << QColor(46, 46, 46);
        // White has no distance left to cover, so every channel must stay at 255 without
        // overflowing.
        QTest::newRow("white stays") << QColor(255, 255, 255) << QColor(255, 255, 255);
    }
    void gradientTopIsEighteenPercentTowardsWhite()
    {
        QFETCH(QColor, base);
        QTEST(AvatarStyle::topColor(base), "top");
    }

    void faceOfChat_data()
    {
        QTest::addColumn<Chat>("chat");
        QTest::addColumn<AvatarKind>("kind");
        QTest::addColumn<int>("colorIndex");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("online");

        // This user is online, so a false in the last column of the saved and group rows comes
        // from the chat type and not from an offline user.
        const PvUser online = person(3, true);
        QTest::newRow("private") << chatOf(ChatType::Private, {}, online) << AvatarKind::Person << 3 << "AK" << true;
        // Index -1 arrives as 7, already wrapped, and a single lower-case name gives one
        // upper-case initial.
        QTest::newRow("private, no last name")
            << chatOf(ChatType::Private, {}, person(-1, false, "nodira", std::nullopt)) << AvatarKind::Person << 7
            << "N" << false;
        QTest::newRow("saved never shows initials or dot")
            << chatOf(ChatType::Saved, {}, online) << AvatarKind::Saved << 3 << "" << false;
        QTest::newRow("group letter") << chatOf(ChatType::Group, "Do'stlar 🎉", online) << AvatarKind::Group << 3 << "D"
                                      << false;
        QTest::newRow("group of emoji only")
            << chatOf(ChatType::Group, "🎉🔥", online) << AvatarKind::Group << 3 << "👥" << false;
        // Digits and marks alone do not count as a usable title: without a letter anywhere, the
        // text falls back to the same symbol as for emoji only.
        QTest::newRow("group of digits and marks")
            << chatOf(ChatType::Group, "2024 - !", online) << AvatarKind::Group << 3 << "👥" << false;
        // A missing title is a different case from one without letters: it gives "G", not the
        // symbol.
        QTest::newRow("group without title")
            << chatOf(ChatType::Group, std::nullopt, online) << AvatarKind::Group << 3 << "G" << false;
        // One letter anywhere is enough for the title to be used, and then its first character is
        // taken even if it is a digit: "11-B sinf" gives "1".
        QTest::newRow("leading digit with letters")
            << chatOf(ChatType::Group, "11-B sinf", online) << AvatarKind::Group << 3 << "1" << false;
        QTest::newRow("leading space, lower case")
            << chatOf(ChatType::Group, "  oila", online) << AvatarKind::Group << 3 << "O" << false;
        QTest::newRow("cyrillic title") << chatOf(ChatType::Group, "друзья", online) << AvatarKind::Group << 3 << "Д"
                                        << false;
        // 12 wraps to 4, which shows that a group uses the index of the user stored in the chat.
        QTest::newRow("colour follows the stored member")
            << chatOf(ChatType::Group, "Ish", person(12, false)) << AvatarKind::Group << 4 << "I" << false;
    }
    void faceOfChat()
    {
        QFETCH(Chat, chat);
        const AvatarFace face = AvatarFace::forChat(chat);
        QTEST(face.kind, "kind");
        QTEST(face.colorIndex, "colorIndex");
        QTEST(face.text, "text");
        QTEST(face.online, "online");
    }

    // An absent user must still give a complete face, because an avatar can be drawn before its
    // data is there.
    void nobodyIsAQuestionMarkOnRed()
    {
        const AvatarFace face = AvatarFace::forUser(std::nullopt);
        QCOMPARE(face.kind, AvatarKind::Person);
        QCOMPARE(face.colorIndex, 0);
        QCOMPARE(face.text, "?");
        QVERIFY(!face.online);
    }

    // The drawn avatar: gradient ends, the dot's place and when it shows.
    void drawnAvatar()
    {
        TestApp app;
        // The first three avatars are handed their face outright; the last three have to look it
        // up from a user id, a chat id and a user record.
        QVERIFY(app.startScene(R"(
            import QtQuick
            import Parlavo
            Window {
                width: 300; height: 200
                Row {
                    PvAvatar { objectName: "online"; size: 54; faceKind: AvatarKind.Person; colorIndex: 5; text: "AK"; online: true; showOnline: true }
                    PvAvatar { objectName: "noDot"; size: 54; faceKind: AvatarKind.Person; colorIndex: 5; text: "AK"; online: true; showOnline: false }
                    PvAvatar { objectName: "saved"; size: 54; faceKind: AvatarKind.Saved; text: ""; online: true; showOnline: true }
                    PvAvatar { objectName: "seed"; size: 96; userId: "u1" }
                    PvAvatar { objectName: "savedChat"; size: 54; chatId: "saved"; showOnline: true }
                    PvAvatar { objectName: "self"; size: 54; user: MeProvider.user }
                }
            })"));
        QQuickItem *online = app.find("online");
        QQuickItem *dot = nullptr;
        // Several avatars can hold an item named "onlineDot", so the right one is picked by its
        // parent.
        for (QQuickItem *d : app.findAll("onlineDot")) {
            if (d->parentItem() == online)
                dot = d;
        }
        QVERIFY(dot && dot->isVisible());
        QCOMPARE(dot->width(), 54 * 0.26);
        // The dot's right and bottom edges lie at 53, one pixel inside the 54 pixel avatar.
        QCOMPARE(dot->x() + dot->width(), 54.0 - 1);
        QCOMPARE(dot->y() + dot->height(), 54.0 - 1);
        QCOMPARE(dot->property("color").value<QColor>(), PvColors::light().success);

        // Both are online. The first loses its dot through showOnline, the second through its kind
        // although showOnline is true.
        for (const char *name : {"noDot", "saved"})
            QVERIFY2(!app.find(name)->property("dotShown").toBool(), name);
        QCOMPARE(app.find("saved")->property("baseColor").value<QColor>(), PvColors::light().primary);
        QCOMPARE(online->property("baseColor").value<QColor>(), QColor("#2E7CF6"));

        // Built from a seed user id: the user's initials and colour.
        QQuickItem *seed = app.find("seed");
        const PvUser u1 = app.container().contacts()->user("u1");
        QCOMPARE(seed->property("text").toString(), u1.initials());
        // The remainder keeps the sign in C++, so 8 is added before the second one: -9 gives -1,
        // then 7.
        QCOMPARE(seed->property("colorIndex").toInt(), ((u1.colorIndex % 8) + 8) % 8);
        QCOMPARE(seed->width(), 96.0);
        // Built from a user record: the signed-in user's own face.
        QCOMPARE(app.find("self")->property("text").toString(), app.container().me()->user().initials());
        // Without this, the comparison above would also pass if both sides were the placeholder.
        QVERIFY(app.find("self")->property("text").toString() != "?");

        // Built from a chat id: follows the chat list once it has loaded.
        QQuickItem *savedChat = app.find("savedChat");
        // Must be read before time advances, while the chat list is still empty for this avatar.
        QCOMPARE(savedChat->property("text").toString(), "?");
        app.advance(120);
        const Chat *saved = nullptr;
        for (const Chat &c : app.container().chats()->state()) {
            if (c.type == ChatType::Saved)
                saved = &c;
        }
        QVERIFY(saved);
        // The id comes from the loaded list, so the check does not depend on the one written in
        // the scene.
        savedChat->setProperty("chatId", saved->id);
        QCOMPARE(savedChat->property("faceKind").toInt(), int(AvatarKind::Saved));
        QVERIFY(!savedChat->property("dotShown").toBool());
    }

    void viewerZoomStaysWithinLimits()
    {
        // An angle of 120 is one wheel step and scales by 1.2; a negative step divides by it. Two
        // steps up from 4.9 would give about 7.06 and one down from 0.55 about 0.46, so both are
        // cut to the limits.
        QCOMPARE(AvatarStyle::zoomed(1, 120), 1.2);
        QCOMPARE(AvatarStyle::zoomed(1.2, -120), 1.0);
        QCOMPARE(AvatarStyle::zoomed(4.9, 240), AvatarStyle::maxZoom);
        QCOMPARE(AvatarStyle::zoomed(0.55, -120), AvatarStyle::minZoom);
    }

    // The viewer zooms by wheel, pans by drag and closes on a tap, also after zooming.
    void viewerClosesOnATapAfterZooming_data()
    {
        QTest::addColumn<bool>("tapOnAvatar");
        QTest::newRow("tap on the avatar") << true;
        QTest::newRow("tap on the background") << false;
    }
    void viewerClosesOnATapAfterZooming()
    {
        QFETCH(bool, tapOnAvatar);
        TestApp app;
        QVERIFY(app.startScene(R"(
            import QtQuick
            import QtQuick.Controls
            import Parlavo
            ApplicationWindow {
                width: 420; height: 820
                visible: true
                AvatarViewer { objectName: "viewer"; userId: "u1" }
            })"));
        QObject *viewer = nullptr;
        // The viewer is looked up as a plain QObject and then driven through its method and
        // property names, so no C++ type for it is needed.
        for (QObject *o : app.window()->findChildren<QObject *>("viewer"))
            viewer = o;
        QVERIFY(viewer);
        QMetaObject::invokeMethod(viewer, "open");
        TestApp::settle(100);
        QVERIFY(viewer->property("opened").toBool());
        QQuickItem *box = app.findVisible("avatarViewerBox");
        QVERIFY(box);
        QCOMPARE(box->width(), 300.0);
        QCOMPARE(app.find("viewerAvatar")->property("dotShown").toBool(), false);

        app.wheel(box, 240);
        // An angle of 240 is two steps, hence 1.2 twice.
        QCOMPARE(box->scale(), 1.2 * 1.2);
        const QPointF before = box->position();
        app.drag(box, QPointF(60, 40));
        TestApp::settle(100);
        QVERIFY(box->position() != before);
        // A drag ends with a button release as a tap does, but must not close the viewer.
        QVERIFY(viewer->property("opened").toBool());

        if (tapOnAvatar) {
            app.click(box);
        } else {
            const QPoint corner(20, 20);
            // Sent to the window instead of an item, so whatever lies at that point receives the
            // click.
            QTest::mouseClick(app.window(), Qt::LeftButton, Qt::NoModifier, corner);
        }
        TestApp::settle(100);
        // Reads `visible`, as the viewer has to be gone after the tap and not merely closing.
        QVERIFY(!viewer->property("visible").toBool());
    }
};

QTEST_MAIN(TestAvatar)
#include "tst_avatar.moc"

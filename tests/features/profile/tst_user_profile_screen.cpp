/*
 * Opens a contact's profile on top of the chat list and checks what it shows and where its
 * controls lead. openProfile() builds the route stack that each test starts from, and most tests
 * end by comparing the router's paths, which tells a page that was popped from one that was pushed
 * or left alone. Notices are read through notice(), which counts a hidden one as empty. Expected
 * texts are partly computed with the same Fmt functions and contact records the app offers, so
 * those checks follow changes in formatting.
 */
#include "core/components/notice_host.h"
#include "core/router/router.h"
#include "core/utils/fmt.h"
#include "data/mock/mock_data.h"
#include "features/chats/chat_list_driver.h"
#include "state/contacts.h"

#include <QQmlProperty>
#include <QTest>

using namespace chat_list_driver;

// The contact profile driven through the real window.
class TstUserProfileScreen : public QObject
{
    Q_OBJECT

    // Opens the chat list, then `path` on top of it (with `extra` when given).
    static bool openProfile(TestApp &app, const QStringList &pushes, const std::optional<QString> &extra = {})
    {
        if (!app.start())
            return false;
        Router *r = app.container().router();
        r->go("/chats");
        // Only the last page receives `extra`. For {"/chat/c1", "/user/u1"} with "c1", the chat is
        // pushed without it and the profile with it, which tells the profile the chat it was
        // opened from.
        for (qsizetype i = 0; i < pushes.size(); ++i)
            r->push(pushes[i], i == pushes.size() - 1 ? extra : std::nullopt);
        TestApp::settle(450);
        // False when another screen is on top, so the caller's QVERIFY stops the test before it
        // looks for items of the profile.
        return app.currentScreen() == QLatin1String("UserProfileScreen");
    }
    static QString notice(TestApp &app)
    {
        NoticeHost *n = app.container().notices();
        // A hidden notice gives an empty string whatever text the host still holds, so a table row
        // can expect "no notice" with a plain QString().
        return n->visible() ? n->text() : QString();
    }
    static QStringList shownDetails(TestApp &app)
    {
        QStringList keys;
        for (const QString key : {"phone", "username", "bio"}) {
            if (app.findVisible("detail_" + key))
                keys << key;
        }
        return keys;
    }
    static int visibleDividers(TestApp &app)
    {
        int n = 0;
        // A divider counts only if it and its parent are both visible, so one that belongs to a
        // hidden detail is left out. The bool adds 1 or 0.
        for (QQuickItem *d : app.findAll("detailDivider"))
            n += d->isVisible() && d->parentItem() && d->parentItem()->isVisible();
        return n;
    }

private slots:
    void messageButton_data()
    {
        QTest::addColumn<bool>("fromChat");
        QTest::addColumn<QStringList>("pathsAfter");
        QTest::addColumn<QString>("noticeAfter");
        QTest::newRow("opened from the chat: back to it") << true << QStringList{"/chats", "/chat/c1"} << QString();
        QTest::newRow("opened without a chat: coming soon")
            << false << QStringList{"/chats", "/user/u1"} << "Chat ochish — keyingi bosqichda";
    }
    void messageButton()
    {
        QFETCH(bool, fromChat);
        TestApp app(signedIn());
        const QStringList pushes = fromChat ? QStringList{"/chat/c1", "/user/u1"} : QStringList{"/user/u1"};
        QVERIFY(openProfile(app, pushes, fromChat ? std::optional<QString>("c1") : std::nullopt));
        // The hero tag names the chat when the profile was opened from one and the user otherwise.
        QCOMPARE(app.findVisible("profileAvatar")->property("heroTag").toString(),
                 fromChat ? QStringLiteral("avatar-c1") : QStringLiteral("avatar-user-u1"));
        QVERIFY(app.clickOn("action_message"));
        TestApp::settle(450);
        // Coming from the chat, the button goes back to the page already below: the paths end in a
        // single /chat/c1, not in a second copy above the profile.
        QTEST(app.container().router()->paths(), "pathsAfter");
        QTEST(notice(app), "noticeAfter");
    }

    void headerActionsAndMenuNameTheirFeature_data()
    {
        QTest::addColumn<QString>("menuKey"); // empty: a header button
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("expected");
        QTest::newRow("call") << ""
                              << "action_call"
                              << "Qo'ng'iroq — keyingi bosqichda";
        QTest::newRow("video") << ""
                               << "action_video"
                               << "Video qo'ng'iroq — keyingi bosqichda";
        QTest::newRow("mute") << ""
                              << "action_mute"
                              << "Ovozsiz qilish — keyingi bosqichda";
        QTest::newRow("block") << "x"
                               << "Bloklash"
                               << "Bloklash — keyingi bosqichda";
        // The notice is built from the value behind the menu entry. Here the label has a second
        // word that the notice must not repeat.
        QTest::newRow("report: the value, not the label") << "x"
                                                          << "Shikoyat qilish"
                                                          << "Shikoyat — keyingi bosqichda";
        QTest::newRow("shortcut: the value, not the label") << "x"
                                                            << "Yorlik yaratish"
                                                            << "Yorlik — keyingi bosqichda";
    }
    void headerActionsAndMenuNameTheirFeature()
    {
        QFETCH(QString, menuKey);
        QFETCH(QString, control);
        TestApp app(signedIn());
        QVERIFY(openProfile(app, {"/user/u3"}));
        // The key is tested only for being empty; its content is not used. Anything else means
        // that the control is inside the menu, which must be opened and at rest before the entry
        // is clicked.
        if (!menuKey.isEmpty()) {
            QVERIFY(app.clickOn("profileMenuButton"));
            QTRY_VERIFY(app.findVisible(control));
            TestApp::settle(300);
        }
        QVERIFY(app.clickOn(control));
        QTEST(notice(app), "expected");
        QCOMPARE(app.container().router()->paths(), QStringList({"/chats", "/user/u3"}));
    }

    void userRecordDecidesWhatIsShown_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QStringList>("details");
        // An id without a contact still opens the screen: the id serves as the name, the presence
        // is offline, and the phone is the only detail.
        QTest::newRow("unknown id: shown as the id, never as the user") << "nobody"
                                                                        << "nobody" << false << QStringList{"phone"};
        QTest::newRow("username, no bio") << "u1"
                                          << "Borimat aka" << true << QStringList{"phone", "username"};
        QTest::newRow("neither username nor bio, offline") << "u10"
                                                           << "Delvira" << false << QStringList{"phone"};
    }
    void userRecordDecidesWhatIsShown()
    {
        QFETCH(QString, userId);
        QFETCH(bool, online);
        QFETCH(QStringList, details);
        TestApp app(signedIn());
        QVERIFY(openProfile(app, {"/user/" + userId}));
        QTEST(app.findVisible("profileName")->property("text").toString(), "name");
        const PvUser u = app.container().contacts()->user(userId);
        const QString presence = app.findVisible("profilePresence")->property("text").toString();
        // The last-seen text is computed from the app's own clock, not the system's, so that it
        // agrees with the text on the screen.
        QCOMPARE(presence, online ? QStringLiteral("onlayn") : Fmt::lastSeen(u.lastSeen, app.time().now()));
        QCOMPARE(presence == QLatin1String("onlayn"), online);
        QCOMPARE(shownDetails(app), details);
        // Dividers stand only between details: phone and username need one, and a lone phone needs
        // none.
        QCOMPARE(visibleDividers(app), details.size() - 1);
        QVERIFY(visibleText(app, Fmt::phone(u.phone)));
    }

    void avatarOpensTheViewerAndATapClosesIt()
    {
        TestApp app(signedIn());
        QVERIFY(openProfile(app, {"/user/u2"}));
        QVERIFY(!app.findVisible("AvatarViewer"));
        QVERIFY(app.clickOn("profileAvatar"));
        // No transition: open at once, named for a screen reader.
        QQuickItem *stage = app.findVisible("avatarViewerStage");
        QVERIFY(stage);
        QCOMPARE(QQmlProperty::read(stage, "Accessible.name", qmlContext(stage)).toString(),
                 QStringLiteral("Rasmni ko'rish"));
        QVERIFY(app.clickOn("avatarViewerStage"));
        QTRY_VERIFY(!app.findVisible("avatarViewerStage"));
        // The tap closes just the viewer. The profile must still be on top of the list, as it was
        // before the picture was opened.
        QCOMPARE(app.container().router()->paths(), QStringList({"/chats", "/user/u2"}));
    }

    void tabsAndPagerFollowEachOther()
    {
        TestApp app(signedIn());
        QVERIFY(openProfile(app, {"/user/u2"}));
        QQuickItem *pager = app.findVisible("mediaPager");
        QVERIFY(pager);
        QCOMPARE(pager->property("currentIndex").toInt(), 0);
        QVERIFY(visibleText(app, "Umumiy rasmlar yo'q"));
        QVERIFY(app.clickOn("tab_links"));
        // The links tab is page 2 and the files tab is page 1, so the drag further down has to
        // lead from 2 to 1.
        QTRY_COMPARE(pager->property("currentIndex").toInt(), 2);
        QTRY_VERIFY(visibleText(app, "Umumiy havolalar yo'q"));
        // The tab moves the pages in real time: let them rest on the links page first.
        auto *view = pager->property("contentItem").value<QQuickItem *>();
        QVERIFY(view);
        // The pager's index changes before the pages have arrived, so it cannot tell that they
        // rest. This also asks that the view is not moving and that its contentX is within one
        // pixel of the current page.
        const auto resting = [view] {
            auto *current = view->property("currentItem").value<QQuickItem *>();
            return current && !view->property("moving").toBool() &&
                   qAbs(view->property("contentX").toDouble() - current->x()) < 1;
        };
        QTRY_VERIFY_WITH_TIMEOUT(resting(), 20000);
        // Dragging to the right uncovers the previous page, and 0.6 of the width takes it past the
        // middle. Starting before the view rests could end on a different page.
        app.drag(pager, QPointF(pager->width() * 0.6, 0));
        QTRY_COMPARE_WITH_TIMEOUT(pager->property("currentIndex").toInt(), 1, 20000);
        // This is the opposite direction to the click above: the page was changed by dragging, and
        // the tab has to follow it.
        QCOMPARE(app.findVisible("tab_files")->property("checked").toBool(),
                 pager->property("currentIndex").toInt() == 1);
    }

    void escAndMouseBackGoBack_data()
    {
        QTest::addColumn<bool>("mouse");
        QTest::newRow("Esc") << false;
        QTest::newRow("mouse back button") << true;
    }
    void escAndMouseBackGoBack()
    {
        QFETCH(bool, mouse);
        TestApp app(signedIn());
        // Three pages are stacked so that the result shows how far back it goes: only the profile
        // may be dropped, leaving the chat on top of the list.
        QVERIFY(openProfile(app, {"/chat/c1", "/user/u1"}, QString("c1")));
        if (mouse)
            QTest::mouseClick(app.window(), Qt::BackButton, Qt::NoModifier, QPoint(200, 500));
        else
            app.key(Qt::Key_Escape);
        TestApp::settle(450);
        QCOMPARE(app.container().router()->paths(), QStringList({"/chats", "/chat/c1"}));
    }
};

QTEST_MAIN(TstUserProfileScreen)
#include "tst_user_profile_screen.moc"

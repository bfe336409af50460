#include "app/page_stack.h"
#include "core/router/router.h"
#include "features/chat/chat_screen_driver.h"

#include <QPointer>
#include <QTest>

using namespace chat_screen_driver;

namespace {

bool viewsAtRest(TestApp &app)
{
    return QTest::qWaitFor(
        [&] {
            return !app.find(QStringLiteral("pageStack"))->property("busy").toBool() &&
                   !app.find(QStringLiteral("listPane"))->property("busy").toBool();
        },
        20000);
}

QQuickItem *shownOnTop(TestApp &app)
{
    return qvariant_cast<QQuickItem *>(app.find(QStringLiteral("pageStack"))->property("currentItem"));
}

} // namespace

class TestPageStack : public QObject
{
    Q_OBJECT

private slots:
    // The pages follow the router one for one; a page taken off lives on
    // while it slides out and is freed once the views rest, so opening and
    // leaving pages keeps no memory.
    void pagesFollowTheRouterAndLeaveOnceShownOut()
    {
        TestApp app(signedIn());
        QVERIFY(openChat(app, QStringLiteral("c1")));
        auto *pages = app.window()->findChild<PageStack *>();
        QVERIFY(pages);
        Router *router = app.container().router();
        QCOMPARE(pages->pages().size(), 2);
        QPointer<QQuickItem> list = pages->first();
        QPointer<QQuickItem> chat = pages->pages().last();
        QCOMPARE(list->objectName(), QStringLiteral("ChatListScreen"));
        QCOMPARE(shownOnTop(app), chat.data());

        router->push(QStringLiteral("/user/u1"), std::optional<QString>(QStringLiteral("c1")));
        QPointer<QQuickItem> profile = pages->pages().last();
        QCOMPARE(pages->pages().size(), 3);
        QCOMPARE(shownOnTop(app), profile.data());
        QVERIFY(viewsAtRest(app));
        router->pop();
        QVERIFY(app.find(QStringLiteral("pageStack"))->property("busy").toBool());
        QVERIFY(profile);
        QCOMPARE(pages->leavingCount(), 1);
        QVERIFY(viewsAtRest(app));
        QTRY_VERIFY(!profile);
        QCOMPARE(pages->pages(), (QList<QQuickItem *>{list, chat}));

        // Beside the list, a chat opened from it takes the other's place.
        app.window()->resize(1200, 820);
        QTRY_VERIFY(pages->split());
        QCOMPARE(pages->first(), list.data());
        QCOMPARE(pages->beside(), QList<QQuickItem *>{chat});
        router->open(QStringLiteral("/chat/c2"));
        QVERIFY(viewsAtRest(app));
        QTRY_VERIFY(!chat);
        QCOMPARE(pages->pages().size(), 2);
        QCOMPARE(pages->first(), list.data());
        QCOMPARE(shownOnTop(app)->property("chatId").toString(), QStringLiteral("c2"));

        // A new root replaces every page, the list's column included.
        QPointer<QQuickItem> chat2 = shownOnTop(app);
        router->go(QStringLiteral("/auth/phone"));
        QVERIFY(viewsAtRest(app));
        QTRY_VERIFY(!list && !chat2);
        QCOMPARE(pages->pages().size(), 1);
        QVERIFY(!pages->split());
        QCOMPARE(shownOnTop(app), pages->first());
        QCOMPARE(pages->leavingCount(), 0);
    }
};

QTEST_MAIN(TestPageStack)
#include "tst_page_stack.moc"

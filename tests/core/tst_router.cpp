/*
 * Checks how paths are matched to pages and how the router keeps its stack of them.
 * RouteTable::match turns a path and an optional extra string into a pattern, a screen and the
 * properties for that screen; Router stores such a match with each stack entry. Going to a path
 * replaces the whole stack, pushing adds a page on top, and popping removes the top one but
 * refuses to take the last. The tests build their own Router without a parent, so no stack carries
 * over between them.
 */
#include "core/router/route_table.h"
#include "core/router/router.h"

#include <QSignalSpy>
#include <QTest>

class TestRouter : public QObject
{
    Q_OBJECT

private slots:
    void startsAtSplash()
    {
        Router r(nullptr);
        QCOMPARE(r.paths(), QStringList({"/"}));
        // The first entry carries a match from the table like a pushed page, not just a path.
        QCOMPARE(r.stack().first().match.pattern, "/");
    }

    void tableHasNineteenRoutes()
    {
        // A fixed count, so adding or removing a route means changing this number and the test's
        // name.
        QCOMPARE(RouteTable::patterns().size(), 19);
        QCOMPARE(RouteTable::patterns().count("/settings/chat"), 1);
    }

    void matching_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariant>("extra");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QVariantMap>("props");
        // An invalid QVariant stands for no extra; matching() turns it into nullopt.
        const QVariant none;
        QTest::newRow("splash") << "/" << none << "/" << QVariantMap();
        // The phone property is present but empty without an extra, whereas the user route below
        // leaves fromChatId out altogether. The maps are compared whole, so the difference counts.
        QTest::newRow("otp without extra") << "/auth/otp" << none << "/auth/otp" << QVariantMap{{"phone", ""}};
        QTest::newRow("otp with extra") << "/auth/otp" << QVariant("+998 90 123 45 67") << "/auth/otp"
                                        << QVariantMap{{"phone", "+998 90 123 45 67"}};
        QTest::newRow("profile without extra")
            << "/auth/profile" << none << "/auth/profile" << QVariantMap{{"phone", ""}};
        QTest::newRow("account sign-in") << "/auth/account" << none << "/auth/account" << QVariantMap();
        QTest::newRow("chat") << "/chat/c1" << none << "/chat/:id" << QVariantMap{{"chatId", "c1"}};
        // The id is taken as it stands, with "@" and dots; a slash is what ends it.
        QTest::newRow("chat on a server")
            << "/chat/aziza@example.uz" << none << "/chat/:id" << QVariantMap{{"chatId", "aziza@example.uz"}};
        QTest::newRow("user without extra") << "/user/u3" << none << "/user/:id" << QVariantMap{{"userId", "u3"}};
        QTest::newRow("user with extra") << "/user/u3" << QVariant("c4") << "/user/:id"
                                         << QVariantMap{{"userId", "u3"}, {"fromChatId", "c4"}};
        QTest::newRow("settings devices") << "/settings/devices" << none << "/settings/devices" << QVariantMap();
        QTest::newRow("new chat") << "/new-chat" << none << "/new-chat" << QVariantMap();
        QTest::newRow("contact requests") << "/contact-requests" << none << "/contact-requests" << QVariantMap();
        // An empty pattern means that no route matches: ":id" needs a segment that is not empty,
        // and it takes exactly one, so "/chat/c1/x" fails as well.
        QTest::newRow("chat without id") << "/chat/" << none << "" << QVariantMap();
        QTest::newRow("unknown") << "/nowhere" << none << "" << QVariantMap();
        QTest::newRow("nested too deep") << "/chat/c1/x" << none << "" << QVariantMap();
    }

    void matching()
    {
        QFETCH(QString, path);
        QFETCH(QVariant, extra);
        QFETCH(QString, pattern);
        QFETCH(QVariantMap, props);
        const auto m =
            RouteTable::match(path, extra.isValid() ? std::optional<QString>(extra.toString()) : std::nullopt);
        QCOMPARE(m.pattern, pattern);
        // found() and a non-empty pattern must agree, as the empty pattern is how a row asks for
        // the not-found page.
        QCOMPARE(m.found(), !pattern.isEmpty());
        QVariantMap got = m.props;
        got.remove("routePath"); // only for placeholders and the not-found page
        QCOMPARE(got, props);
        if (!m.found())
            QVERIFY(m.screen.endsWith("NotFoundScreen.qml"));
    }

    void goPushPop()
    {
        Router r(nullptr);
        // The spies are attached after construction, so the starting page is not in their counts.
        QSignalSpy replaced(&r, &Router::replaced);
        QSignalSpy pushed(&r, &Router::pushed);
        QSignalSpy popped(&r, &Router::popped);

        r.go("/chats");
        QCOMPARE(r.paths(), QStringList({"/chats"}));
        QCOMPARE(replaced.count(), 1);

        // The typed optional selects the C++ overload of push; the one taking a QVariant has its
        // own test below.
        r.push("/chat/c1", std::optional<QString>());
        r.push("/user/u1", std::optional<QString>("c1"));
        QCOMPARE(r.paths(), QStringList({"/chats", "/chat/c1", "/user/u1"}));
        QCOMPARE(r.stack().last().extra, std::optional<QString>("c1"));
        QCOMPARE(pushed.count(), 2);
        // The second argument of pushed is the property map, where the extra "c1" has become
        // fromChatId.
        QCOMPARE(pushed.last().at(1).toMap().value("fromChatId"), QVariant("c1"));

        QVERIFY(r.pop());
        QCOMPARE(r.paths(), QStringList({"/chats", "/chat/c1"}));
        QVERIFY(r.pop());
        // The last page stays: the chat list has nothing to go back to.
        QVERIFY(!r.pop());
        QCOMPARE(r.paths(), QStringList({"/chats"}));
        // pop() was called three times, but the refused one must not emit popped.
        QCOMPARE(popped.count(), 2);

        // Two pages are on the stack before go(), which shows that it clears them all and not just
        // the top one.
        r.push("/auth/otp", std::optional<QString>());
        r.go("/auth/phone");
        QCOMPARE(r.paths(), QStringList({"/auth/phone"}));
    }

    // Beside the list, the right pane's first page has no way back (Esc
    // closes it); every page above it does, and so does any page on a narrow window.
    void backShownAboveEachPanesFirstPage()
    {
        // On a narrow window back is shown from two pages up, in split view from three. With two
        // pages, setSplit(true) therefore hides it; a third page shows it, popping that page hides
        // it, and leaving split view shows it again at two.
        Router r(nullptr);
        r.go(QStringLiteral("/chats"));
        QVERIFY(!r.backShown());
        r.push(QStringLiteral("/chat/c1"), std::nullopt);
        QVERIFY(r.backShown());
        // Attached after the push, so the single change counted is the one made by setSplit.
        QSignalSpy changed(&r, &Router::backShownChanged);
        r.setSplit(true);
        QVERIFY(!r.backShown());
        QCOMPARE(changed.count(), 1);
        r.push(QStringLiteral("/user/u1"), std::optional<QString>(QStringLiteral("c1")));
        QVERIFY(r.backShown());
        r.pop();
        QVERIFY(!r.backShown());
        r.setSplit(false);
        QVERIFY(r.backShown());
    }

    void qmlPushTakesNullAsNoExtra()
    {
        Router r(nullptr);
        r.push("/user/u3", QVariant());
        QCOMPARE(r.stack().last().extra, std::nullopt);
        QVERIFY(!r.stack().last().match.props.contains("fromChatId"));
        // A null from QML arrives as a valid QVariant holding nullptr, so a check with isValid()
        // alone would take it for an extra.
        r.push("/user/u3", QVariant::fromValue(nullptr));
        QCOMPARE(r.stack().last().extra, std::nullopt);
        // The same path for the third time: a repeated push must still bring its own extra to the
        // top entry.
        r.push("/user/u3", QVariant("c4"));
        QCOMPARE(r.stack().last().match.props.value("fromChatId"), QVariant("c4"));
    }
};

// Runs on a QCoreApplication without a GUI, so screens are checked by file name and never loaded.
QTEST_GUILESS_MAIN(TestRouter)
#include "tst_router.moc"

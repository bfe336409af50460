#include "core/router/router.h"
#include "features/chats/chat_list_driver.h"
#include "state/account_session.h"
#include "state/contact_requests.h"
#include "support/scripted_account.h"

#include <QQmlContext>
#include <QQmlProperty>
#include <QTest>

// "Kontakt so'rovlari" through the real window: the quiet row above an
// account's chats, its page, the answers by pointer and by keyboard, requests
// that come and go while it shows, the wide window, and the demonstration,
// which has none.

namespace {

const QString own = QStringLiteral("men@example.uz");

struct RequestsApp
{
    TestApp app;
    ScriptedAccounts *accounts = nullptr;

    explicit RequestsApp(int requests) : app(chat_list_driver::signedIn(SampleAccount::signedIn(own)))
    {
        auto made = std::make_unique<ScriptedAccounts>();
        accounts = made.get();
        accounts->script = [this, requests](ScriptedBackend &b) {
            SampleAccount::fill(b, app.time().now());
            b.requests = SampleAccount::askers(requests);
            b.setConnection(Backend::Connection::Online);
        };
        app.container().setAccountFactory(std::move(made));
    }
    ScriptedBackend &backend() { return *accounts->last; }
    QStringList paths() { return app.container().router()->paths(); }

    bool openList()
    {
        if (!app.start())
            return false;
        app.container().router()->go(QStringLiteral("/chats"));
        return waitFor(QStringLiteral("ChatListScreen"), QStringLiteral("chatRow_aziza@example.uz"));
    }
    bool waitFor(const QString &screen, const QString &item = {})
    {
        QQuickItem *stack = app.find(QStringLiteral("pageStack"));
        return QTest::qWaitFor(
            [&] {
                return app.currentScreen() == screen && stack && !stack->property("busy").toBool() &&
                       (item.isEmpty() || app.findVisible(item));
            },
            20000);
    }
    QQuickItem *requestRow(const QString &address) { return app.findVisible(QStringLiteral("requestRow_") + address); }
    QQuickItem *inRequest(const QString &address, const QString &name)
    {
        QQuickItem *r = requestRow(address);
        return r ? chat_list_driver::findIn(r, name) : nullptr;
    }
    // The addresses on the page, top to bottom.
    QStringList shown()
    {
        QQuickItem *list = app.findVisible(QStringLiteral("requestList"));
        if (!list)
            return {};
        auto *content = qvariant_cast<QQuickItem *>(list->property("contentItem"));
        QList<QQuickItem *> rows;
        for (QQuickItem *child : content->childItems()) {
            if (child->isVisible() && child->objectName().startsWith(QLatin1String("requestRow_")))
                rows << child;
        }
        std::sort(rows.begin(), rows.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        QStringList out;
        for (QQuickItem *r : rows)
            out << r->objectName().mid(11);
        return out;
    }
    QString focusedName() const
    {
        QQuickItem *f = app.window()->activeFocusItem();
        return f ? f->objectName() : QString();
    }
};

QString badgeOf(QQuickItem *row)
{
    QQuickItem *badge = chat_list_driver::findIn(row, QStringLiteral("contactRequestsBadge"));
    return badge ? badge->childItems().first()->property("text").toString() : QString();
}

const QString dilshod = QStringLiteral("dilshod.rahimov@mail.uz");
const QString nargiza = QStringLiteral("nargiza@example.uz");
const QString timur = QStringLiteral("timur_92@jabber.uz");

} // namespace

class TestContactRequestsScreen : public QObject
{
    Q_OBJECT

private slots:
    // The row counts; its page lists the newest first, with the address as
    // it came; answered by pointer and by keyboard, each request leaves, and
    // the last answer leads back to the list, where the row is gone.
    void theRequestsAreAnsweredOneByOne()
    {
        RequestsApp a(3);
        QVERIFY(a.openList());
        QQuickItem *row = a.app.findVisible(QStringLiteral("contactRequestsRow"));
        QVERIFY(row);
        QCOMPARE(badgeOf(row), QStringLiteral("3"));
        QCOMPARE(QQmlProperty::read(row, QStringLiteral("Accessible.name"), qmlContext(row)).toString(),
                 QStringLiteral("Kontakt so'rovlari: 3"));
        a.app.click(row);
        QVERIFY(a.waitFor(QStringLiteral("ContactRequestsScreen"), QStringLiteral("requestRow_") + timur));
        QCOMPARE(a.shown(), (QStringList{timur, nargiza, dilshod}));
        QQuickItem *address = a.inRequest(nargiza, QStringLiteral("requestAddress"));
        QCOMPARE(address->property("text").toString(), nargiza);
        QCOMPARE(address->property("textFormat").toInt(), int(Qt::PlainText));

        a.app.click(a.inRequest(nargiza, QStringLiteral("acceptRequest")));
        QCOMPARE(a.backend().accepted, QStringList{nargiza});
        QTRY_COMPARE(a.shown(), (QStringList{timur, dilshod}));

        // By keyboard: the focus stands on the row that took the answered
        // one's place; Tab leads to its decline, Enter gives it.
        QTRY_COMPARE(a.focusedName(), QStringLiteral("acceptRequest"));
        a.app.key(Qt::Key_Tab);
        QCOMPARE(a.focusedName(), QStringLiteral("declineRequest"));
        a.app.key(Qt::Key_Return);
        QCOMPARE(a.backend().declined, QStringList{dilshod});
        QTRY_COMPARE(a.shown(), QStringList{timur});

        // Its ring shows: the keyboard answered.
        QTRY_COMPARE(a.focusedName(), QStringLiteral("acceptRequest"));
        QVERIFY(a.app.window()->activeFocusItem()->property("visualFocus").toBool());
        QVERIFY(a.inRequest(timur, QStringLiteral("acceptFocusRing"))->isVisible());
        a.app.key(Qt::Key_Return);
        QCOMPARE(a.backend().accepted, (QStringList{nargiza, timur}));
        QVERIFY(a.waitFor(QStringLiteral("ChatListScreen"), QStringLiteral("chatRow_aziza@example.uz")));
        QCOMPARE(a.paths(), QStringList{QStringLiteral("/chats")});
        QVERIFY(!a.app.findVisible(QStringLiteral("contactRequestsRow")));
    }

    // From the chat list by keyboard alone: Tab reaches the row, Enter opens it.
    void theRowOpensByKeyboard()
    {
        RequestsApp a(1);
        QVERIFY(a.openList());
        for (int i = 0; i < 30 && a.focusedName() != QLatin1String("contactRequestsRow"); ++i)
            a.app.key(Qt::Key_Tab);
        QCOMPARE(a.focusedName(), QStringLiteral("contactRequestsRow"));
        a.app.key(Qt::Key_Return);
        QVERIFY(a.waitFor(QStringLiteral("ContactRequestsScreen"), QStringLiteral("requestRow_") + dilshod));
        QTRY_COMPARE(a.focusedName(), QStringLiteral("acceptRequest"));
    }

    // Beside the list in a wide window: a new request comes in on top, and
    // the page goes when the last one is withdrawn; the row with it.
    void requestsComeAndGoWhileThePageShows()
    {
        RequestsApp a(2);
        QVERIFY(a.openList());
        a.app.window()->resize(1200, 820);
        QTRY_VERIFY(a.app.container().router()->split());
        QVERIFY(a.app.clickOn(QStringLiteral("contactRequestsRow")));
        QVERIFY(a.waitFor(QStringLiteral("ContactRequestsScreen"), QStringLiteral("requestRow_") + nargiza));
        QCOMPARE(a.paths(), (QStringList{QStringLiteral("/chats"), QStringLiteral("/contact-requests")}));
        QVERIFY(a.app.findVisible(QStringLiteral("contactRequestsRow"))->property("selected").toBool());

        emit a.backend().contactRequested(SampleAccount::askers(3).last());
        QTRY_COMPARE(a.shown(), (QStringList{timur, nargiza, dilshod}));
        QTRY_COMPARE(badgeOf(a.app.findVisible(QStringLiteral("contactRequestsRow"))), QStringLiteral("3"));

        for (const QString &gone : {nargiza, dilshod})
            emit a.backend().contactRequestEnded(gone);
        QTRY_COMPARE(a.shown(), QStringList{timur});
        emit a.backend().contactRequestEnded(timur);
        QTRY_COMPARE(a.paths(), QStringList{QStringLiteral("/chats")});
        QTRY_VERIFY(!a.app.findVisible(QStringLiteral("contactRequestsRow")));
        QVERIFY(a.backend().accepted.isEmpty() && a.backend().declined.isEmpty());
    }

    void theDemonstrationHasNoRequests()
    {
        TestApp app(chat_list_driver::signedIn());
        QVERIFY(chat_list_driver::openChatList(app));
        QVERIFY(app.find(QStringLiteral("contactRequestsRow")));
        QVERIFY(!app.findVisible(QStringLiteral("contactRequestsRow")));
        QCOMPARE(app.container().account()->requests()->count(), 0);
    }
};

QTEST_MAIN(TestContactRequestsScreen)
#include "tst_contact_requests_screen.moc"

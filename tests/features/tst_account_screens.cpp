/*
 * Signs a made-up user in over a scripted backend, opens a page and then takes both sides in turn:
 * it clicks and types as the user, and emits the backend's signals as the server would. What comes
 * of it is read from items found by object name, from the router and the notices, and from the
 * lists in which the backend records what the app asked of it. The backend is reached through the
 * account factory, so the list or a chat has to be opened before a test speaks for the server.
 */
#include "core/components/notice_host.h"
#include "features/chat/chat_screen_driver.h"
#include "state/account_session.h"
#include "state/chats_notifier.h"
#include "state/contacts.h"
#include "support/scripted_account.h"

#include <QClipboard>
#include <QImage>
#include <QTemporaryDir>

// The screens of an account on a chat server, driven through the real
// window over a backend the test plays: the list's title while connecting,
// "Yangi chat", people's presence, addresses and pictures, deleting and
// sending again, and the features that still only announce themselves.

using namespace chat_screen_driver;

namespace {

// The account's own address doubles as the id of its saved messages chat, so the tests use it both
// for the text shown and for the row and route.
const QString own = QStringLiteral("men@example.uz");
// A one-to-one chat has the other person's address as its id. This one is in the sample data, and
// its row is the sign that the list has been filled.
const QString aziza = QStringLiteral("aziza@example.uz");

// Puts the app together in the order it needs: stored settings, then the account factory, then the
// start. The script holds a pointer to this object, so it must stay where it was built and not be
// copied or moved while the app can still run the script.
struct AccountApp
{
    TestApp app;
    // Does not own: the constructor hands the factory to the container, and this pointer is good
    // for as long as the container keeps it.
    ScriptedAccounts *accounts = nullptr;

    // By default the account is online, without pictures and without server settings of its own.
    // Whatever is in `server` is laid over the signed-in settings before the app sees them.
    explicit AccountApp(Backend::Connection connection = Backend::Connection::Online, QString pictureFolder = {},
                        const QVariantMap &server = {})
        : app(signedIn(withServer(SampleAccount::signedIn(own), server)))
    {
        auto made = std::make_unique<ScriptedAccounts>();
        // Taken before the move below, after which `made` no longer points to the factory.
        accounts = made.get();
        // The connection and the folder are captured by value, because the constructor's
        // parameters are gone by the time a later call runs this. The sample data goes in before
        // the connection state is set.
        accounts->script = [this, connection, pictureFolder](ScriptedBackend &b) {
            SampleAccount::fill(b, app.time().now(), pictureFolder);
            b.setConnection(connection);
        };
        app.container().setAccountFactory(std::move(made));
    }
    // Follows `last` without a check, so it is for use after openList() or openChat() has started
    // the app and the backend has been made.
    ScriptedBackend &backend() { return *accounts->last; }
    // Inserting one map into another replaces the values of keys they share, so an entry in
    // `server` wins over the signed-in default.
    static QVariantMap withServer(QVariantMap prefs, const QVariantMap &server)
    {
        prefs.insert(server);
        return prefs;
    }

    // Starts the app and waits for the list with its data. It gives false when the app does not
    // start or the row does not appear in time, so callers wrap it in QVERIFY.
    bool openList()
    {
        // This hint belongs to the whole application, not to one window, and stays set for the
        // tests that run afterwards.
        QGuiApplication::styleHints()->setMousePressAndHoldInterval(250);
        if (!app.start())
            return false;
        app.container().router()->go(QStringLiteral("/chats"));
        // Waiting for a row, and not just for the screen, means the contacts and chats have
        // arrived when a test begins.
        return waitFor(QStringLiteral("ChatListScreen"), QStringLiteral("chatRow_") + aziza);
    }
    // The page on top at rest, with `item` on it.
    bool waitFor(const QString &screen, const QString &item = {})
    {
        // Looked up once before the wait. With no page stack the condition cannot come true, and
        // the call gives false after the full 20 seconds.
        QQuickItem *stack = app.find(QStringLiteral("pageStack"));
        return QTest::qWaitFor(
            [&] {
                // The name of the screen can be right while the page is still sliding in, so the
                // stack must have stopped being busy too; a click during the slide could land
                // beside its target. With an empty `item` the last condition is passed over.
                return app.currentScreen() == screen && stack && !stack->property("busy").toBool() &&
                       (item.isEmpty() || app.findVisible(item));
            },
            20000);
    }
    // Goes by way of the list, so the chat lies on top of it and going back has somewhere to lead.
    bool openChat(const QString &chatId)
    {
        if (!openList())
            return false;
        app.container().router()->push(QStringLiteral("/chat/") + chatId, std::optional<QString>());
        return waitFor(QStringLiteral("ChatScreen"));
    }
    // Reads the item without a null check: the page with the title has to be on screen when this
    // is called.
    QString title() { return app.findVisible(QStringLiteral("appTitle"))->property("text").toString(); }
    QString notice() { return app.container().notices()->text(); }
    // Builds a message from Aziza in her own chat, stamped with the app's clock. For another
    // sender both the chat and the sender have to be replaced, as the new chat test does.
    Message incoming(const QString &id, const QString &text)
    {
        Message m;
        m.id = id;
        m.chatId = aziza;
        m.senderId = aziza;
        m.text = text;
        m.time = app.time().now();
        m.status = MessageStatus::Read;
        return m;
    }
};

} // namespace

class TestAccountScreens : public QObject
{
    Q_OBJECT

private slots:
    void theTitleSaysWhileTheConnectionIsMade()
    {
        AccountApp a(Backend::Connection::Connecting);
        QVERIFY(a.openList());
        // The title is compared right after the state is set, without waiting, so the change has
        // to reach the page within the same call.
        QCOMPARE(a.title(), QStringLiteral("Ulanmoqda..."));
        a.backend().setConnection(Backend::Connection::Online);
        QCOMPARE(a.title(), QStringLiteral("Parlavo"));
        // Dropped, and waiting to be made again.
        a.backend().setConnection(Backend::Connection::Offline);
        // Offline reads the same as connecting: to the user both mean that the app is still
        // trying.
        QCOMPARE(a.title(), QStringLiteral("Ulanmoqda..."));
    }

    // A server that turns the account away ends the waiting: the title is the
    // app's again, a notice says why, and its action opens the sign-in with
    // the account's address and server filled in.
    void aRefusedAccountSaysWhyAndOffersTheSignIn_data()
    {
        // Each row pairs a reason for the refusal with the full text of its notice, so a reason
        // that got the other's words would fail.
        QTest::addColumn<Backend::Refusal>("why");
        QTest::addColumn<QString>("notice");
        QTest::newRow("password") << Backend::Refusal::Password
                                  << QStringLiteral("Server bu hisobning parolini qabul qilmadi: qayta kiring.");
        QTest::newRow("certificate") << Backend::Refusal::Certificate
                                     << QStringLiteral("Server sertifikati ishonilganidan boshqa, shuning uchun "
                                                       "ulanilmadi: qayta kiring va uni tekshiring.");
    }
    void aRefusedAccountSaysWhyAndOffersTheSignIn()
    {
        QFETCH(Backend::Refusal, why);
        QFETCH(QString, notice);
        // Starts while connecting, so there is a wait for the refusal to end. The host and port go
        // in through the stored settings and are looked for again in the sign-in form; the port is
        // stored as the number 5300 and shown as the text "5300".
        AccountApp a(Backend::Connection::Connecting, {},
                     {{QStringLiteral("account_host"), QStringLiteral("127.0.0.1")},
                      {QStringLiteral("account_port"), qint64(5300)}});
        QVERIFY(a.openList());
        QCOMPARE(a.title(), QStringLiteral("Ulanmoqda..."));
        a.backend().refuse(why);
        QCOMPARE(a.title(), QStringLiteral("Parlavo"));
        QCOMPARE(a.notice(), notice);
        // Still there after the usual notice would have gone.
        a.app.advance(NoticeHost::defaultDurationMs + 1000);
        // Polls, so the action may take a moment to be on screen. It has to be found before the
        // click, which needs something to aim at.
        QTRY_VERIFY(a.app.findVisible(QStringLiteral("snackBarAction")));
        QVERIFY(a.app.clickOn(QStringLiteral("snackBarAction")));
        QVERIFY(a.waitFor(QStringLiteral("AccountScreen"), QStringLiteral("accountAddress")));
        QCOMPARE(a.app.findVisible(QStringLiteral("accountAddress"))->property("text").toString(), own);
        QCOMPARE(a.app.findVisible(QStringLiteral("accountHost"))->property("text").toString(),
                 QStringLiteral("127.0.0.1"));
        QCOMPARE(a.app.findVisible(QStringLiteral("accountPort"))->property("text").toString(), QStringLiteral("5300"));
        // Back, the list is as it was.
        a.app.key(Qt::Key_Escape);
        QVERIFY(a.waitFor(QStringLiteral("ChatListScreen"), QStringLiteral("chatRow_") + aziza));
        // Leaving the sign-in without changing anything does not put the account back to waiting.
        QCOMPARE(a.title(), QStringLiteral("Parlavo"));
    }

    // The compose button opens "Yangi chat"; a wrong address is said and
    // kept, a right one starts the chat in the page's place.
    void aNewChatStartsByAddress()
    {
        AccountApp a;
        QVERIFY(a.openList());
        QVERIFY(a.app.clickOn(QStringLiteral("newChatButton")));
        QVERIFY(a.waitFor(QStringLiteral("NewChatScreen"), QStringLiteral("addressField")));
        // With nothing typed there is no address to try, so the button cannot be pressed.
        QCOMPARE(a.app.findVisible(QStringLiteral("startChatButton"))->isEnabled(), false);
        // Enough to enable the button but not an address, as nothing follows the @. The press then
        // shows the error, the page stays, and the backend is not asked to add anyone.
        a.app.typeText(QStringLiteral("jamshid@"));
        QVERIFY(a.app.clickOn(QStringLiteral("startChatButton")));
        QVERIFY(a.app.findVisible(QStringLiteral("addressError")));
        QCOMPARE(a.app.currentScreen(), QStringLiteral("NewChatScreen"));
        QVERIFY(a.backend().added.isEmpty());
        // Typing on clears the complaint; Enter starts the chat.
        a.app.typeText(QStringLiteral("Example.uz"));
        QVERIFY(!a.app.findVisible(QStringLiteral("addressError")));
        a.app.key(Qt::Key_Return);
        QVERIFY(a.waitFor(QStringLiteral("ChatScreen"), QStringLiteral("headerName")));
        // The capital letter is gone: the address is put in lower case before the backend gets it,
        // so one person does not end up with two chats that differ in case.
        QCOMPARE(a.backend().added, QStringList{QStringLiteral("jamshid@example.uz")});
        // Until the server gives a name, the part before the @ stands in for it.
        QCOMPARE(action(a.app, "displayName").toString(), QStringLiteral("jamshid"));
        // The chat has taken the place of the "Yangi chat" page, so going back leads straight to
        // the list and not to a form already used.
        QCOMPARE(a.app.container().router()->paths(),
                 (QStringList{QStringLiteral("/chats"), QStringLiteral("/chat/jamshid@example.uz")}));
        // The server's roster entry names the person, on screen at once.
        PvUser named = SampleAccount::person(QStringLiteral("jamshid"), QStringLiteral("Jamshid Tursunov"), true);
        emit a.backend().contactChanged(named);
        // Read straight after the signal: the open header follows the contact without the chat
        // being opened again.
        QCOMPARE(a.app.findVisible(QStringLiteral("headerName"))->property("text").toString(),
                 QStringLiteral("Jamshid Tursunov"));
        QCOMPARE(action(a.app, "statusText").toString(), QStringLiteral("onlayn"));
        // Empty, it is not in the list; its first message puts it there.
        QVERIFY(a.app.container().router()->pop());
        QVERIFY(a.waitFor(QStringLiteral("ChatListScreen")));
        // row() gives null for a chat that has no row.
        QVERIFY(!row(a.app, QStringLiteral("jamshid@example.uz")));
        Message first = a.incoming(QStringLiteral("j1"), QStringLiteral("Salom"));
        // incoming() fills in Aziza for both fields, so both are changed; with the sender alone
        // replaced, the message would still land in her chat.
        first.chatId = first.senderId = QStringLiteral("jamshid@example.uz");
        emit a.backend().messageReceived(first);
        // The row's item may be made a little after the model has the chat, hence the wait.
        QVERIFY(QTest::qWaitFor([&] { return row(a.app, QStringLiteral("jamshid@example.uz")) != nullptr; }));
    }

    void theOnlineDotAndThePictureFollowThePerson()
    {
        // Declared before the app, so it is destroyed after it and the picture files outlast the
        // window that shows them.
        QTemporaryDir pictures;
        AccountApp a(Backend::Connection::Online, pictures.path());
        QVERIFY(a.openList());
        QVERIFY(inRow(a.app, aziza, QStringLiteral("onlineDot"), "visible").toBool());
        // The dot can be checked at once, but a picture has to be loaded from its file first, so
        // this one is waited for.
        QVERIFY(
            QTest::qWaitFor([&] { return inRow(a.app, aziza, QStringLiteral("avatarImage"), "visible").toBool(); }));
        QVERIFY(!inRow(a.app, QStringLiteral("bekzod@example.uz"), QStringLiteral("avatarImage"), "visible").toBool());

        // A copy of the stored person with two fields changed, so the name stays as it was. The
        // stored one changes when the signal delivers the copy.
        PvUser away = *a.app.container().contacts()->find(aziza);
        away.isOnline = false;
        away.avatar.reset();
        emit a.backend().contactChanged(away);
        QVERIFY(!inRow(a.app, aziza, QStringLiteral("onlineDot"), "visible").toBool());
        QVERIFY(!inRow(a.app, aziza, QStringLiteral("avatarImage"), "visible").toBool());
        // With no picture the circle falls back to the initials, "AK" for Aziza Karimova.
        QCOMPARE(inRow(a.app, aziza, QStringLiteral("avatarText"), "text").toString(), QStringLiteral("AK"));
    }

    // The profile shows where the person is reached: their address.
    void theProfileShowsTheAddress()
    {
        AccountApp a;
        QVERIFY(a.openChat(aziza));
        QVERIFY(a.app.clickOn(QStringLiteral("chatHeader")));
        QVERIFY(a.waitFor(QStringLiteral("UserProfileScreen"), QStringLiteral("detail_address")));
        QCOMPARE(a.app.findVisible(QStringLiteral("profileName"))->property("text").toString(),
                 QStringLiteral("Aziza Karimova"));
        QQuickItem *address = a.app.findVisible(QStringLiteral("detail_address"));
        // Checked first because the next line reads a property through the pointer.
        QVERIFY(findIn(address, QStringLiteral("detailTitle")));
        QCOMPARE(findIn(address, QStringLiteral("detailTitle"))->property("text").toString(), aziza);
        QVERIFY(!a.app.findVisible(QStringLiteral("detail_phone")));
        QVERIFY(!a.app.findVisible(QStringLiteral("detail_username")));
    }

    void groupsFilesAndCallsStillAnnounceThemselves_data()
    {
        // `screen` says where to begin, `clicks` lists the items to press in order, the last of
        // which brings the notice, and `notice` holds the feature's name without the ending that
        // the test adds.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("notice");
        QTest::newRow("call in the chat header") << "chat" << QStringList{"callButton"} << "Qo'ng'iroq";
        QTest::newRow("an attachment") << "chat" << QStringList{"attachButton", "attach_Fayl"} << "Fayl";
        QTest::newRow("voice message") << "chat" << QStringList{"micButton"} << "Ovozli xabar";
        QTest::newRow("call in the profile") << "profile" << QStringList{"action_call"} << "Qo'ng'iroq";
        QTest::newRow("video call in the profile") << "profile" << QStringList{"action_video"} << "Video qo'ng'iroq";
        QTest::newRow("a new group") << "list" << QStringList{"menuButton", "drawer_newGroup"} << "Yangi guruh";
    }
    void groupsFilesAndCallsStillAnnounceThemselves()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, clicks);
        AccountApp a;
        // The profile is reached through the header of the chat, so it shares the chat's way in
        // and goes one step further.
        if (screen == QLatin1String("list")) {
            QVERIFY(a.openList());
        } else {
            QVERIFY(a.openChat(aziza));
            if (screen == QLatin1String("profile")) {
                QVERIFY(a.app.clickOn(QStringLiteral("chatHeader")));
                QVERIFY(a.waitFor(QStringLiteral("UserProfileScreen")));
            }
        }
        for (const QString &name : std::as_const(clicks)) {
            // A later name in the chain may lie in a menu or drawer that the click before has just
            // opened. The wait is for it to be there, and the settling for it to stop moving; on
            // failure the item's name is printed.
            QVERIFY2(QTest::qWaitFor([&] { return a.app.findVisible(name) != nullptr; }), qPrintable(name));
            TestApp::settle(300);
            QVERIFY(a.app.clickOn(name));
        }
        TestApp::settle(300);
        QFETCH(QString, notice);
        // For the attachment row this makes "Fayl — keyingi bosqichda".
        QCOMPARE(a.notice(), notice + QStringLiteral(" — keyingi bosqichda"));
    }

    // The drawer names the account by its address and leads to its own chat,
    // which the list shows too.
    void theDrawerLeadsToTheSavedMessages()
    {
        AccountApp a;
        QVERIFY(a.openList());
        // The saved messages are in the list before they hold a message, under the others.
        QQuickItem *saved = row(a.app, own);
        QVERIFY(saved);
        // A larger y is further down the list, so the empty saved chat stands below a chat that
        // has messages.
        QVERIFY(saved->y() > row(a.app, QStringLiteral("jasur@example.uz"))->y());
        QVERIFY(a.app.clickOn(QStringLiteral("menuButton")));
        TestApp::settle(400);
        // The item is named for a phone, but for an account of this kind it holds the address.
        QCOMPARE(a.app.findVisible(QStringLiteral("drawerPhone"))->property("text").toString(), own);
        QVERIFY(a.app.clickOn(QStringLiteral("drawer_saved")));
        QVERIFY(a.waitFor(QStringLiteral("ChatScreen"), QStringLiteral("headerName")));
        QCOMPARE(action(a.app, "chatId").toString(), own);
        QCOMPARE(action(a.app, "displayName").toString(), QStringLiteral("Saqlangan xabarlar"));
        QCOMPARE(action(a.app, "statusText").toString(), QStringLiteral("bulut xotira"));
    }

    // The user's own page shows the account by its address, not a phone,
    // and names the user as their server does; the saved messages keep their name.
    void theSettingsShowTheAccountAndTheServersName()
    {
        AccountApp a;
        QVERIFY(a.openList());
        const auto nameIn = [&](const QString &item) {
            QQuickItem *i = a.app.findVisible(item);
            return i ? i->property("text").toString() : QStringLiteral("<none>");
        };
        // The name carries markup on purpose: a label that guessed its format would drop the tags
        // and draw the word in bold.
        const QString name = QStringLiteral("Men <b>Serverdagi</b>");
        emit a.backend().ownNameChanged(name);
        QVERIFY(a.app.clickOn(QStringLiteral("menuButton")));
        TestApp::settle(400);
        QCOMPARE(nameIn(QStringLiteral("drawerName")), name);
        QVERIFY(a.app.clickOn(QStringLiteral("drawer_settings")));
        QVERIFY(a.waitFor(QStringLiteral("SettingsScreen"), QStringLiteral("addressRow")));
        QQuickItem *address = a.app.findVisible(QStringLiteral("addressRow"));
        // The address is the row's title and the word "Manzil" its subtitle, which is why both are
        // read from inside the one row.
        QCOMPARE(findIn(address, QStringLiteral("rowTitle"))->property("text").toString(), own);
        QCOMPARE(findIn(address, QStringLiteral("rowSubtitle"))->property("text").toString(), QStringLiteral("Manzil"));
        QVERIFY(!a.app.findVisible(QStringLiteral("phoneRow")));
        QVERIFY(!a.app.findVisible(QStringLiteral("usernameRow")));
        QCOMPARE(findIn(a.app.findVisible(QStringLiteral("bioRow")), QStringLiteral("rowTitle"))
                     ->property("text")
                     .toString(),
                 QStringLiteral("Bio qo'shish"));
        QQuickItem *title = a.app.findVisible(QStringLiteral("headerTitle"));
        QCOMPARE(title->property("text").toString(), name);
        // Shown as the characters it has.
        QCOMPARE(title->property("textFormat").toInt(), int(Qt::PlainText));
        // Renamed on another device meanwhile.
        emit a.backend().ownNameChanged(QStringLiteral("Umi"));
        // The same item is read again, so an open page has to follow the new name without being
        // built anew.
        QCOMPARE(title->property("text").toString(), QStringLiteral("Umi"));

        // The address is there to be given to others.
        QGuiApplication::clipboard()->clear();
        QVERIFY(a.app.clickOn(QStringLiteral("addressRow")));
        // The clipboard was emptied first, so text from an earlier copy cannot pass for this one.
        // It is polled, since the platform may deliver it a little later.
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), own);
        QCOMPARE(a.notice(), QStringLiteral("Nusxalandi"));

        a.app.container().router()->push(QStringLiteral("/chat/") + own, std::optional<QString>());
        QVERIFY(a.waitFor(QStringLiteral("ChatScreen"), QStringLiteral("headerName")));
        // The account is called "Umi" by now, yet its own chat does not take that name.
        QCOMPARE(action(a.app, "displayName").toString(), QStringLiteral("Saqlangan xabarlar"));
    }

    // The saved messages while empty show their name alone, in the middle of
    // the row; the first message brings the second line, and the two lines
    // stand in the middle together. The row keeps its height.
    void anEmptySavedChatShowsItsNameInTheMiddle()
    {
        AccountApp a;
        QVERIFY(a.openList());
        QQuickItem *saved = row(a.app, own);
        QVERIFY(saved);
        // Searches below this one row, so parts with the same object names in other rows are not
        // picked up.
        const auto part = [&](const char *name) { return saved->findChild<QQuickItem *>(QLatin1String(name)); };
        // The vertical centre of a part in the row's own coordinates, however deeply the part is
        // nested. With the row 76 high, a part in the middle gives 38.
        const auto middleOf = [&](QQuickItem *item) {
            return item->mapToItem(saved, QPointF(0, item->height() / 2)).y();
        };
        QQuickItem *name = part("chatName");
        QQuickItem *second = part("secondLine");
        QVERIFY(name && second);
        const qreal height = saved->height();
        QCOMPARE(height, 76.0);
        QVERIFY(!second->isVisible());
        QCOMPARE(name->property("text").toString(), QStringLiteral("Saqlangan xabarlar"));
        QCOMPARE(middleOf(name), height / 2);
        QCOMPARE(middleOf(part("chatAvatar")), height / 2);

        Message note;
        note.id = QStringLiteral("eslatma");
        note.chatId = own;
        // "me" marks a message as the user's own; the account's address is not used for that.
        note.senderId = QStringLiteral("me");
        note.text = QStringLiteral("Non olish");
        note.time = a.app.time().now();
        note.status = MessageStatus::Sent;
        emit a.backend().messageReceived(note);
        TestApp::settle(300);
        // The pointers to the name and the second line were taken before the message came, and
        // they are still good only because the row was moved and not made again.
        QCOMPARE(row(a.app, own), saved); // the same row, moved
        QVERIFY(second->isVisible());
        QCOMPARE(part("previewText")->property("text").toString(), QStringLiteral("Non olish"));
        QCOMPARE(saved->height(), height);
        // The name has to rise clearly, its centre above 30 where it stood at 38, so a rounding
        // difference does not count as having made room.
        QVERIFY(middleOf(name) < height / 2 - 8);
        const qreal top = name->mapToItem(saved, QPointF(0, 0)).y();
        const qreal bottom = second->mapToItem(saved, QPointF(0, second->height())).y();
        // Measured from the top of the name to the bottom of the second line: the pair as a block
        // is centred on 38, though neither line is.
        QCOMPARE((top + bottom) / 2, height / 2);
    }

    // A message the server refused goes out again from its menu; what is
    // deleted goes for everyone only when it is the user's own.
    void failedMessagesGoAgainAndDeletesAreChosen()
    {
        AccountApp a;
        QVERIFY(a.openChat(aziza));
        sendText(a.app, QStringLiteral("Salom!"));
        QCOMPARE(a.backend().sent.size(), 1);
        // The app chose this id when it sent the text. The rest of the test finds the bubble, the
        // stored message and the resend by it.
        const QString id = a.backend().sent.first().id;
        emit a.backend().messageStatus(aziza, id, id, MessageStatus::Failed);
        // The new bubble has grown in and the list has followed it.
        TestApp::settle(600);
        rightClick(a.app, bubble(a.app, id));
        QVERIFY(a.app.clickOn(QStringLiteral("msgMenu_resend")));
        TestApp::settle(300);
        QCOMPARE(a.backend().sent.size(), 2);
        // Sending again reuses the id. A new one would leave the failed message in the chat with
        // its copy beside it.
        QCOMPARE(a.backend().sent.last().id, id);
        // Back from Failed to Sending, since the new attempt has not been answered yet.
        QCOMPARE(message(a.app, aziza, id)->status, MessageStatus::Sending);

        emit a.backend().messageReceived(a.incoming(QStringLiteral("in1"), QStringLiteral("Qalaysiz?")));
        TestApp::settle(300);
        rightClick(a.app, bubble(a.app, QStringLiteral("in1")));
        QVERIFY(a.app.clickOn(QStringLiteral("msgMenu_delete")));
        TestApp::settle(300);
        QVERIFY(a.app.findVisible(QStringLiteral("deleteChoice_here")));
        // Another person's message can be removed from this device alone, so the wider choice must
        // not be offered.
        QVERIFY(!a.app.findVisible(QStringLiteral("deleteChoice_everyone")));
        QVERIFY(a.app.clickOn(QStringLiteral("deleteChoice_here")));
        TestApp::settle(300);
        QVERIFY(!message(a.app, aziza, QStringLiteral("in1")));
        // Deleting here takes the message out of the chat without a word to the server.
        QVERIFY(a.backend().removed.isEmpty());

        // The user's own message, still in Sending after the second attempt, can be deleted for
        // everyone.
        rightClick(a.app, bubble(a.app, id));
        QVERIFY(a.app.clickOn(QStringLiteral("msgMenu_delete")));
        TestApp::settle(300);
        QVERIFY(a.app.clickOn(QStringLiteral("deleteChoice_everyone")));
        TestApp::settle(300);
        QVERIFY(!message(a.app, aziza, id));
        // The list holds this id and no other, so the earlier deletion was not sent late either.
        QCOMPARE(a.backend().removed, QStringList{id});
    }
};

// Makes an application with a graphical side, which the window and the clipboard need. The moc
// file is included below because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(TestAccountScreens)
#include "tst_account_screens.moc"

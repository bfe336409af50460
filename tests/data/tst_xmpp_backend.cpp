/*
 * Drives XmppBackend objects through a live server and watches their signals with spies, waiting
 * in the event loop because results arrive asynchronously. One server serves the whole class, so
 * its accounts and archive carry over from test to test. Qt Test runs the slots in the order they
 * are declared, and the last test reads the messages the earlier ones left behind; reordering,
 * removing or running tests alone can break it.
 */
#include "data/xmpp/xmpp_backend.h"
#include "platform/clock.h"
#include "platform/qt_scheduler.h"
#include "support/prosody_server.h"

#include <QSignalSpy>
#include <QTest>

// Two accounts on a real Prosody on loopback, each behind the seam the
// screens use: what one does, the other's events show.

namespace {

// Builds the sign-in details by the same rule initTestCase() uses to create accounts: "aziza"
// becomes aziza@localhost with the password parol-aziza. The two must change together, or sign-in
// fails.
XmppAccount account(const ProsodyServer &server, const QString &name)
{
    XmppAccount a;
    a.jid = name + QStringLiteral("@localhost");
    a.password = QStringLiteral("parol-") + name;
    a.host = QStringLiteral("127.0.0.1");
    a.port = server.port();
    // The server's own certificate file is given as the authority, so the encrypted connection can
    // be verified.
    a.caFile = server.certificateFile();
    return a;
}

// Builds a message as a screen would hand it over: the chat is named by the other person's address
// and the sender is "me". The receiving side sees real addresses instead.
Message outgoing(const QString &id, const QString &to, const QString &text)
{
    Message m;
    m.id = id;
    m.chatId = to;
    m.senderId = QStringLiteral("me");
    m.text = text;
    m.time = QDateTime::currentDateTime();
    return m;
}

// Returns at once if the backend is already online, otherwise runs the event loop for up to 20
// seconds. False means the time ran out.
bool online(XmppBackend &b)
{
    return QTest::qWaitFor([&] { return b.connection() == Backend::Connection::Online; }, 20000);
}

// The statuses reported for one message, in order.
QList<MessageStatus> statusesOf(const QSignalSpy &spy, const QString &id)
{
    QList<MessageStatus> out;
    // In messageStatus, argument 0 is the chat, 1 the message id and 3 the new status. Filtering
    // by id keeps other messages' reports out of the list.
    for (const QList<QVariant> &args : spy) {
        if (args.at(1).toString() == id)
            out << args.at(3).value<MessageStatus>();
    }
    return out;
}

} // namespace

class TestXmppBackend : public QObject
{
    Q_OBJECT

    ProsodyServer m_server;
    // The clock and the scheduler are members so that they outlive the backends, which are locals
    // of each test.
    SystemClock m_clock;
    QtScheduler m_scheduler;

private slots:
    void initTestCase()
    {
        // start() returns an error text, empty on success, which QVERIFY2 prints as the reason.
        const QString why = m_server.start();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        for (const QString &name : {QStringLiteral("aziza"), QStringLiteral("bekzod"), QStringLiteral("dilnoza")})
            QVERIFY(m_server.addAccount(name, QStringLiteral("parol-") + name));
    }

    // Sending → Sent (the server has it) → Delivered (a receipt) → Read (a
    // displayed marker); typing, a correction and a retraction arrive as such.
    void aConversationBetweenTwoAccounts()
    {
        XmppBackend aziza(account(m_server, QStringLiteral("aziza")), m_clock, m_scheduler);
        XmppBackend bekzod(account(m_server, QStringLiteral("bekzod")), m_clock, m_scheduler);
        aziza.start();
        bekzod.start();
        QVERIFY(online(aziza));
        QVERIFY(online(bekzod));
        // The spies are attached once both sides are online, so they record the conversation and
        // not the sign-in.
        QSignalSpy status(&aziza, &Backend::messageStatus);
        QSignalSpy got(&bekzod, &Backend::messageReceived);
        QSignalSpy typing(&bekzod, &Backend::typingChanged);
        QSignalSpy edited(&bekzod, &Backend::messageEdited);
        QSignalSpy deleted(&bekzod, &Backend::messageDeleted);

        aziza.setTyping(QStringLiteral("bekzod@localhost"), true);
        QVERIFY(QTest::qWaitFor([&] { return !typing.isEmpty(); }, 10000));
        // The receiver's signal names the chat from its own side: Aziza typed into her chat with
        // Bekzod, and he sees it in his chat with Aziza.
        QCOMPARE(typing.first().at(0).toString(), QStringLiteral("aziza@localhost"));
        QCOMPARE(typing.first().at(1).toBool(), true);

        // The tags in the text show that it crosses the connection as plain characters and not as
        // XML.
        aziza.send(outgoing(QStringLiteral("local_1"), QStringLiteral("bekzod@localhost"),
                            QStringLiteral("Salom, <b>Bekzod</b>!")));
        QVERIFY(QTest::qWaitFor([&] { return !got.isEmpty(); }, 10000));
        const Message m = got.first().at(0).value<Message>();
        // The id chosen by the sender is kept on the receiving side. The read marker, the
        // correction and the retraction below rely on both sides knowing the message as local_1.
        QCOMPARE(m.id, QStringLiteral("local_1"));
        QCOMPARE(m.chatId, QStringLiteral("aziza@localhost"));
        QCOMPARE(m.senderId, QStringLiteral("aziza@localhost"));
        QCOMPARE(m.text, QStringLiteral("Salom, <b>Bekzod</b>!"));
        // Delivered has to be seen before markRead() is called, otherwise the receipt and the
        // marker could race and the exact order checked below would not be certain.
        QVERIFY(QTest::qWaitFor(
            [&] { return statusesOf(status, QStringLiteral("local_1")).contains(MessageStatus::Delivered); }, 10000));

        bekzod.markRead(QStringLiteral("aziza@localhost"), QStringLiteral("local_1"));
        QVERIFY(QTest::qWaitFor(
            [&] { return statusesOf(status, QStringLiteral("local_1")).contains(MessageStatus::Read); }, 10000));
        // The waits above only ask whether a status occurred; the full list also shows that none
        // was repeated, skipped or out of order.
        QCOMPARE(statusesOf(status, QStringLiteral("local_1")),
                 (QList<MessageStatus>{MessageStatus::Sent, MessageStatus::Delivered, MessageStatus::Read}));
        QCOMPARE(status.first().at(0).toString(), QStringLiteral("bekzod@localhost"));

        aziza.edit(QStringLiteral("bekzod@localhost"), QStringLiteral("local_1"), QStringLiteral("Salom, Bekzod!"));
        QVERIFY(QTest::qWaitFor([&] { return !edited.isEmpty(); }, 10000));
        QCOMPARE(edited.first().at(1).toString(), QStringLiteral("local_1"));
        QCOMPARE(edited.first().at(2).toString(), QStringLiteral("Salom, Bekzod!"));

        // This also prepares the archive test, which expects neither wording of local_1 in the
        // history.
        aziza.remove(QStringLiteral("bekzod@localhost"), QStringLiteral("local_1"));
        QVERIFY(QTest::qWaitFor([&] { return !deleted.isEmpty(); }, 10000));
        QCOMPARE(deleted.first().at(1).toString(), QStringLiteral("local_1"));
    }

    // Someone else cannot change, remove or mark what another wrote.
    void aThirdPersonCannotTouchOthersMessages()
    {
        XmppBackend aziza(account(m_server, QStringLiteral("aziza")), m_clock, m_scheduler);
        XmppBackend bekzod(account(m_server, QStringLiteral("bekzod")), m_clock, m_scheduler);
        XmppBackend dilnoza(account(m_server, QStringLiteral("dilnoza")), m_clock, m_scheduler);
        for (XmppBackend *b : {&aziza, &bekzod, &dilnoza})
            b->start();
        for (XmppBackend *b : {&aziza, &bekzod, &dilnoza})
            QVERIFY(online(*b));
        QSignalSpy got(&bekzod, &Backend::messageReceived);
        QSignalSpy edited(&bekzod, &Backend::messageEdited);
        QSignalSpy deleted(&bekzod, &Backend::messageDeleted);
        QSignalSpy status(&aziza, &Backend::messageStatus);

        aziza.send(outgoing(QStringLiteral("local_7"), QStringLiteral("bekzod@localhost"), QStringLiteral("Asl matn")));
        // The original must have reached Bekzod first, so that the foreign edit and retraction
        // below refer to a message he really has.
        QVERIFY(QTest::qWaitFor([&] { return got.size() == 1; }, 10000));
        // Dilnoza refers to Aziza's message id in her own chat with each.
        dilnoza.edit(QStringLiteral("bekzod@localhost"), QStringLiteral("local_7"), QStringLiteral("Soxta"));
        dilnoza.remove(QStringLiteral("bekzod@localhost"), QStringLiteral("local_7"));
        // A new message that reuses the id, from a different sender. The check for exactly two
        // received messages below shows that this one is not announced.
        dilnoza.send(
            outgoing(QStringLiteral("local_7"), QStringLiteral("bekzod@localhost"), QStringLiteral("Xuddi shu id")));
        // The probe goes last over the same connection, so once it has arrived the earlier stanzas
        // have been through too. Without it, empty spies could just mean that the edit and the
        // retraction were still on their way.
        dilnoza.send(outgoing(QStringLiteral("probe"), QStringLiteral("bekzod@localhost"), QStringLiteral("oxirgi")));
        QVERIFY(QTest::qWaitFor([&] { return got.size() == 2; }, 10000));
        // Two messages received with the probe last: the first is Aziza's original and nothing
        // came between.
        QCOMPARE(got.last().at(0).value<Message>().id, QStringLiteral("probe"));
        QVERIFY(edited.isEmpty());
        QVERIFY(deleted.isEmpty());
    }

    // Written while the connection is not up yet: they wait as Sending and
    // go out in order once it is.
    void messagesWrittenOfflineGoOutInOrder()
    {
        // Left unstarted on purpose, so that the three messages are written with no connection at
        // all.
        XmppBackend aziza(account(m_server, QStringLiteral("aziza")), m_clock, m_scheduler);
        XmppBackend bekzod(account(m_server, QStringLiteral("bekzod")), m_clock, m_scheduler);
        bekzod.start();
        QVERIFY(online(bekzod));
        QSignalSpy got(&bekzod, &Backend::messageReceived);
        QSignalSpy status(&aziza, &Backend::messageStatus);
        for (int k = 1; k <= 3; ++k)
            aziza.send(
                outgoing(QStringLiteral("off_%1").arg(k), QStringLiteral("bekzod@localhost"), QString::number(k)));
        // Waiting is not reported through messageStatus; the first signal comes once there is a
        // connection.
        QVERIFY(status.isEmpty());
        aziza.start();
        // The longer limit covers Aziza's sign-in as well as the delivery.
        QVERIFY(QTest::qWaitFor([&] { return got.size() == 3; }, 20000));
        // Entry k of the spy must hold the text k + 1: "1" first, "3" last.
        for (int k = 0; k < 3; ++k)
            QCOMPARE(got.at(k).at(0).value<Message>().text, QString::number(k + 1));
        QVERIFY(QTest::qWaitFor(
            [&] { return statusesOf(status, QStringLiteral("off_3")).contains(MessageStatus::Sent); }, 10000));
    }

    // A connection that drops comes back by itself; what was written in
    // between goes out then.
    void aDroppedConnectionComesBackAndSendsWhatWaited()
    {
        XmppBackend aziza(account(m_server, QStringLiteral("aziza")), m_clock, m_scheduler);
        XmppBackend bekzod(account(m_server, QStringLiteral("bekzod")), m_clock, m_scheduler);
        aziza.start();
        bekzod.start();
        QVERIFY(online(aziza));
        QVERIFY(online(bekzod));
        QSignalSpy got(&bekzod, &Backend::messageReceived);
        QSignalSpy status(&aziza, &Backend::messageStatus);

        m_server.stop();
        // The loss has to be noticed before the message is written. Otherwise it could be handed
        // to a connection that still looks open, and the test would not cover waiting messages.
        QVERIFY(QTest::qWaitFor([&] { return aziza.connection() != Backend::Connection::Online; }, 10000));
        aziza.send(
            outgoing(QStringLiteral("late_1"), QStringLiteral("bekzod@localhost"), QStringLiteral("Qaytdingmi?")));
        // The accounts were built with the port known at the start, so the server has to come back
        // on that port. Its accounts and archive must survive as well, since both sides sign in
        // again and the next test reads older messages.
        const QString why = m_server.restart();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        // start() is not called again: getting back online is left to the backend.
        QVERIFY(online(aziza));
        QVERIFY(online(bekzod));
        QVERIFY(QTest::qWaitFor([&] { return !got.isEmpty(); }, 20000));
        QCOMPARE(got.first().at(0).value<Message>().text, QStringLiteral("Qaytdingmi?"));
        QVERIFY(QTest::qWaitFor(
            [&] { return statusesOf(status, QStringLiteral("late_1")).contains(MessageStatus::Sent); }, 10000));
    }

    // The chat list and history come from the server's archive, with a
    // retracted message left out and a corrected one in its last words.
    void theArchiveGivesTheChatsAndTheirHistory()
    {
        // Bekzod needs no session here, because the answers come from the server. The data is what
        // the earlier tests sent between the two.
        XmppBackend aziza(account(m_server, QStringLiteral("aziza")), m_clock, m_scheduler);
        aziza.start();
        QVERIFY(online(aziza));
        // Attached before the request, so that a quick answer is not missed.
        QSignalSpy chats(&aziza, &Backend::chatsLoaded);
        aziza.requestChats();
        QVERIFY(QTest::qWaitFor([&] { return !chats.isEmpty(); }, 10000));
        const QList<Chat> list = chats.first().at(0).value<QList<Chat>>();
        QStringList ids;
        for (const Chat &c : list)
            ids << c.id;
        QVERIFY2(ids.contains(QStringLiteral("bekzod@localhost")), qPrintable(ids.join(QLatin1Char(' '))));

        QSignalSpy page(&aziza, &Backend::historyPage);
        aziza.requestHistory(QStringLiteral("bekzod@localhost"), {}, 50);
        QVERIFY(QTest::qWaitFor([&] { return !page.isEmpty(); }, 10000));
        const QList<Message> messages = page.first().at(2).value<QList<Message>>();
        QStringList texts;
        for (const Message &m : messages) {
            // Aziza wrote these messages herself, yet they are filed under the other person's
            // address, as they are when live.
            QCOMPARE(m.chatId, QStringLiteral("bekzod@localhost"));
            texts << m.text;
        }
        // local_1 was corrected and then retracted, so the first wording and the corrected one
        // must both be gone.
        QVERIFY2(!texts.contains(QStringLiteral("Salom, <b>Bekzod</b>!")) &&
                     !texts.contains(QStringLiteral("Salom, Bekzod!")),
                 qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY2(texts.contains(QStringLiteral("Asl matn")), qPrintable(texts.join(QLatin1Char('|'))));
        // Oldest first.
        const qsizetype one = texts.indexOf(QStringLiteral("1")), three = texts.indexOf(QStringLiteral("3"));
        // The test for one >= 0 matters because indexOf() gives -1 for a missing text: with "1"
        // absent, "2" at 0 and "3" at 1 would otherwise satisfy the sums.
        QVERIFY2(one >= 0 && texts.indexOf(QStringLiteral("2")) == one + 1 && three == one + 2,
                 qPrintable(texts.join(QLatin1Char('|'))));
    }
};

QTEST_GUILESS_MAIN(TestXmppBackend)
#include "tst_xmpp_backend.moc"

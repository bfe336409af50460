#include "data/xmpp/xmpp_backend.h"
#include "models/message_limits.h"
#include "platform/manual_time.h"
#include "support/hostile_server.h"
#include "support/xmpp_test_util.h"

#include <QSignalSpy>
#include <QTest>

// A server that sends what no server should. The app never crashes or
// stalls: what can be read is read within bounds, and a stream that cannot
// go on is dropped at once (and tried again later, as any lost connection).

namespace {

QByteArray message(const QByteArray &inside, const QByteArray &id = "m1")
{
    return "<message from='bekzod@localhost/x' to='aziza@localhost/r1' type='chat' id='" + id + "'>" + inside +
           "</message>";
}

const QByteArray probe = message("<body>hali ham shu yerdaman</body>", "probe");

// The sanitizers make the library's parsing several times slower.
#ifdef __SANITIZE_ADDRESS__
constexpr int patienceMs = 60000;
#else
constexpr int patienceMs = 10000;
#endif

QByteArray entityBomb()
{
    QByteArray bomb = "<!DOCTYPE stream:stream [<!ENTITY lol0 'lollollollollollollollollollol'>";
    for (int k = 1; k <= 9; ++k) {
        const QByteArray use = "&lol" + QByteArray::number(k - 1) + ";";
        bomb += "<!ENTITY lol" + QByteArray::number(k) + " '" + use.repeated(10) + "'>";
    }
    return bomb + "]>";
}

QByteArray manyAttributes(int count)
{
    QByteArray a;
    for (int k = 0; k < count; ++k)
        a += " a" + QByteArray::number(k) + "='x'";
    return a;
}

} // namespace

class TestXmppHostile : public QObject
{
    Q_OBJECT

    struct Client
    {
        ManualTime time;
        XmppBackend backend;
        QSignalSpy got{&backend, &Backend::messageReceived};

        explicit Client(const HostileServer &server) : backend(XmppTest::account(server), time, time) {}
        std::optional<Message> find(const QString &id) const
        {
            for (const QList<QVariant> &args : got) {
                const Message m = args.at(0).value<Message>();
                if (m.id == id)
                    return m;
            }
            return std::nullopt;
        }
        bool dropped() const { return backend.failure() == XmppLink::Failure::Refused; }
    };

    // One server for every case (its certificate takes a while to make);
    // each case sets what it sends.
    HostileServer m_server;

private slots:
    void initTestCase()
    {
        const QString why = m_server.start();
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    void aHostileStreamNeverTakesTheAppDown_data()
    {
        QTest::addColumn<QByteArray>("prolog");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("survives");  // the connection goes on: the next message arrives
        QTest::addColumn<int>("textLength"); // of the hostile message, when it arrives

        const QByteArray none;
        const int limit = MessageLimits::maxTextLength;
        QTest::newRow("elements nobody knows")
            << none
            << message(QByteArray("<x xmlns='urn:example:unknown'><y z='1'/></x>").repeated(1000) +
                       "<body>salom</body>")
            << true << 5;
        QTest::newRow("nesting deep, but within bounds")
            << none << message(QByteArray("<a>").repeated(2000) + QByteArray("</a>").repeated(2000) + "<body>ok</body>")
            << true << 2;
        QTest::newRow("a text over the message limit")
            << none << message("<body>" + QByteArray(100000, 'x') + "</body>") << true << limit;
        QTest::newRow("nesting that never ends")
            << none << QByteArray("<message><a>") + QByteArray("<a>").repeated(400000) << false << -1;
        QTest::newRow("a text of a megabyte")
            << none << message("<body>" + QByteArray(1 << 20, 'x') + "</body>") << false << -1;
        // The library gathers a text line by line, each time from its start:
        // short lines cost most. At the worst (one letter a line) a stanza at
        // the bound holds the network thread for about half a second.
        QTest::newRow("a text of endless short lines")
            << none << message("<body>" + QByteArray("sakkizta harf\n").repeated(1 << 16) + "</body>") << false << -1;
        QTest::newRow("endless attributes")
            << none << message("<body" + manyAttributes(100000) + ">x</body>") << false << -1;
        QTest::newRow("entities the server declares (billion laughs)")
            << entityBomb() << message("<body>&lol9;</body>") << false << -1;
        QTest::newRow("an entity nobody declared") << none << message("<body>&nowhere;</body>") << false << -1;
        QTest::newRow("bytes that are not UTF-8") << none << message("<body>\xff\xfe\xc3</body>") << false << -1;
    }

    void aHostileStreamNeverTakesTheAppDown()
    {
        QFETCH(QByteArray, prolog);
        QFETCH(QByteArray, payload);
        QFETCH(bool, survives);
        QFETCH(int, textLength);
        m_server.prolog = prolog;
        m_server.afterSignIn = {payload, probe};
        const int before = m_server.connections();
        Client client(m_server);
        client.backend.start();
        // Either way it comes quickly: a stall of the stream would take
        // many seconds for each of these.
        QVERIFY(QTest::qWaitFor([&] { return client.find(QStringLiteral("probe")) || client.dropped(); }, patienceMs));
        if (survives) {
            QVERIFY2(!client.dropped(), qPrintable(QString::number(int(client.backend.failure()))));
            const std::optional<Message> m = client.find(QStringLiteral("m1"));
            QVERIFY(m);
            QCOMPARE(m->text.size(), textLength);
            return;
        }
        QVERIFY(!client.find(QStringLiteral("probe")));
        QVERIFY(client.backend.connection() != Backend::Connection::Online);
        for (const QList<QVariant> &args : std::as_const(client.got))
            QVERIFY(args.at(0).value<Message>().text.size() <= MessageLimits::maxTextLength);
        // Tried again later, as a lost connection is.
        QCOMPARE(m_server.connections(), before + 1);
        client.time.advance(XmppBackend::reconnectDelayMs(0));
        QVERIFY(QTest::qWaitFor([&] { return m_server.connections() == before + 2; }, 10000));
    }

    // A server without an archive that never says so: what the user wrote
    // waits for the catch-up only so long.
    void aCatchUpThatNeverAnswersHoldsNothingBackForLong()
    {
        m_server.prolog.clear();
        m_server.afterSignIn.clear();
        Client client(m_server);
        client.backend.catchUpFrom(QStringLiteral("a1"));
        client.backend.start();
        QVERIFY(QTest::qWaitFor([&] { return client.backend.connection() == Backend::Connection::Online; }, 10000));
        QVERIFY(client.backend.catchingUp());
        Message m;
        m.id = QStringLiteral("held");
        m.chatId = QStringLiteral("bekzod@localhost");
        m.senderId = QStringLiteral("me");
        m.text = QStringLiteral("kutib turibdi");
        client.backend.send(m);
        QTest::qWait(100);
        QVERIFY(!m_server.heard.contains("kutib turibdi"));
        client.time.advance(XmppBackend::catchUpPatienceMs);
        QVERIFY(QTest::qWaitFor([&] { return m_server.heard.contains("kutib turibdi"); }, 10000));
        QVERIFY(!client.backend.catchingUp());
    }

    // A server that takes the stream but never answers: the keep-alive finds
    // it out, and the connection is given up to be made again.
    void aServerThatStopsAnsweringIsGivenUp()
    {
        m_server.prolog.clear();
        m_server.afterSignIn.clear();
        const int before = m_server.connections();
        Client client(m_server);
        client.backend.start();
        QVERIFY(QTest::qWaitFor([&] { return client.backend.connection() == Backend::Connection::Online; }, 10000));
        // What came at sign-in counts as heard for the first tick only.
        client.time.advance(XmppBackend::keepAliveMs);
        client.time.advance(XmppBackend::keepAliveMs);
        QTest::qWait(50);
        QCOMPARE(client.backend.connection(), Backend::Connection::Online);
        client.time.advance(XmppBackend::keepAliveAnswerMs);
        QVERIFY(QTest::qWaitFor([&] { return client.backend.connection() != Backend::Connection::Online; }, 10000));
        client.time.advance(XmppBackend::reconnectDelayMs(0));
        QVERIFY(QTest::qWaitFor([&] { return m_server.connections() == before + 2; }, 10000));
        // It binds the same address again, but knows nothing of resuming: a
        // new session, set up anew.
        QVERIFY(QTest::qWaitFor([&] { return client.backend.connection() == Backend::Connection::Online; }, 10000));
        QVERIFY(!client.backend.link().resumed());
    }

    // The user's name is told only by their own server, under their own bare
    // address: a contact's published nickname, or one that a device of theirs
    // claims to publish, renames nobody.
    void nobodyElseNamesTheUser()
    {
        const auto nick = [](const QByteArray &from, const QByteArray &name) {
            return "<message from='" + from +
                   "' to='aziza@localhost/r1'><event xmlns='http://jabber.org/protocol/pubsub#event'>"
                   "<items node='http://jabber.org/protocol/nick'><item id='current'>"
                   "<nick xmlns='http://jabber.org/protocol/nick'>" +
                   name + "</nick></item></items></event></message>";
        };
        m_server.prolog.clear();
        m_server.afterSignIn = {nick("bekzod@localhost", "Bekzod"), nick("aziza@localhost/boshqa", "Soxta"),
                                nick("aziza@localhost", "  Aziza\n  Qodirova "), probe};
        Client client(m_server);
        QSignalSpy named(&client.backend, &Backend::ownNameChanged);
        client.backend.start();
        QVERIFY(QTest::qWaitFor([&] { return client.find(QStringLiteral("probe")).has_value(); }, patienceMs));
        QCOMPARE(named.size(), 1);
        QCOMPARE(named.at(0).at(0).toString(), QStringLiteral("Aziza Qodirova"));
    }
};

QTEST_GUILESS_MAIN(TestXmppHostile)
#include "tst_xmpp_hostile.moc"

/*
 * Exercises XmppLink, the single connection beneath the backend, through opening, registering,
 * sending and closing. Tests build an XmppAccount, let the link reach Online or Offline, and then
 * read its state and failure, which together tell a refusal from an orderly end. The server and
 * its accounts are shared by the class, while links are created afresh so that no state leaks
 * between cases.
 */
#include "data/xmpp/xmpp_link.h"
#include "support/prosody_server.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

// The connection against a real Prosody on loopback: sign-in and its
// failures, the certificate rules, and stanzas both ways.

namespace {

// The default namespace of client stanzas, which received messages are checked against.
const QString ns = QStringLiteral("jabber:client");

// The password is passed in, so a test can ask for a wrong one or for an account that does not
// exist.
XmppAccount account(const ProsodyServer &server, const QString &name, const QString &password)
{
    XmppAccount a;
    a.jid = name + QLatin1Char('@') + server.domain();
    a.password = password;
    a.host = QStringLiteral("127.0.0.1");
    a.port = server.port();
    a.caFile = server.certificateFile();
    return a;
}

// Opens and waits for the link to settle: Online, or Offline with a failure.
XmppLink::State settle(XmppLink &link, const XmppAccount &a)
{
    // The spy is attached before open(), so a failure reported straight away is still recorded.
    QSignalSpy spy(&link, &XmppLink::stateChanged);
    link.open(a);
    const bool settled = QTest::qWaitFor(
        [&] {
            // Looks through the recorded changes and not just at the current state, so a
            // short-lived Online or Offline also counts as settled. std::as_const keeps the loop
            // from detaching the spy's list.
            for (const QList<QVariant> &args : std::as_const(spy)) {
                const auto s = args.at(0).value<XmppLink::State>();
                if (s == XmppLink::State::Online || s == XmppLink::State::Offline)
                    return true;
            }
            return false;
        },
        20000);
    // A timeout gives Connecting, which none of the callers expects, so their comparison fails.
    // Otherwise the current state is returned, which may be later than the one that ended the
    // wait.
    return settled ? link.state() : XmppLink::State::Connecting;
}

XmlElement chat(const QString &to, const QString &body)
{
    // The text goes in unescaped; turning it into valid XML is left to the link. The sender is not
    // set either.
    return XmlElement(QStringLiteral("message"))
        .set(QStringLiteral("to"), to)
        .set(QStringLiteral("type"), QStringLiteral("chat"))
        .set(QStringLiteral("id"), QStringLiteral("m1"))
        .add(XmlElement(QStringLiteral("body")).withText(body));
}

} // namespace

class TestXmppLink : public QObject
{
    Q_OBJECT

    ProsodyServer m_server;

private slots:
    void initTestCase()
    {
        const QString why = m_server.start();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        // The sign-in tests repeat these passwords as literals, so they have to match.
        QVERIFY(m_server.addAccount(QStringLiteral("aziza"), QStringLiteral("maxfiy-1")));
        QVERIFY(m_server.addAccount(QStringLiteral("bekzod"), QStringLiteral("maxfiy-2")));
    }

    void signInFailuresSayWhy_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<XmppLink::Failure>("failure");
        QTest::newRow("wrong password") << "boshqa" << true << XmppLink::Failure::NotAuthorized;
        // The empty password is a marker, not a value to send: the test swaps in an unknown name
        // for it. The expected failure equals that of a wrong password, so the answer does not
        // tell which accounts exist.
        QTest::newRow("no such account") << "" << true << XmppLink::Failure::NotAuthorized;
        // The password is correct here, so the missing listener is the only reason to fail.
        QTest::newRow("nobody listening") << "maxfiy-1" << false << XmppLink::Failure::Unreachable;
    }

    void signInFailuresSayWhy()
    {
        QFETCH(QString, password);
        QFETCH(bool, reachable);
        QFETCH(XmppLink::Failure, failure);
        // For the marker row this gives the name "yoq" with the password "x"; other rows sign in
        // as aziza with the password from the table.
        XmppAccount a = account(m_server, password.isEmpty() ? QStringLiteral("yoq") : QStringLiteral("aziza"),
                                password.isEmpty() ? QStringLiteral("x") : password);
        if (!reachable) {
            QTcpServer closed;
            // Port 0 lets the system pick a free port, whose number is read while the socket is
            // still open.
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            a.port = closed.serverPort();
        } // closed again here: nothing listens on that port
        XmppLink link;
        QCOMPARE(settle(link, a), XmppLink::State::Offline);
        QCOMPARE(link.failure(), failure);
    }

    // A certificate no authority vouches for is refused and its fingerprint
    // shown; trusting exactly that fingerprint lets the account in, and any
    // other trusted fingerprint does not.
    void anUntrustedCertificateIsRefusedUntilTrustedByItsFingerprint()
    {
        XmppAccount a = account(m_server, QStringLiteral("aziza"), QStringLiteral("maxfiy-1"));
        // With no authority file the server's certificate has nothing to vouch for it, while the
        // account itself stays correct.
        a.caFile.clear();
        {
            XmppLink link;
            QCOMPARE(settle(link, a), XmppLink::State::Offline);
            QCOMPARE(link.failure(), XmppLink::Failure::UntrustedCertificate);
            QCOMPARE(link.certificateFingerprint(), m_server.fingerprint());
        }
        {
            // Written differently from the form the link reports: "AB:CD" would become "abcd".
            // Getting in shows that case and colons do not matter in the comparison.
            a.trustedFingerprint = m_server.fingerprint().toLower().remove(QLatin1Char(':'));
            XmppLink link;
            QCOMPARE(settle(link, a), XmppLink::State::Online);
        }
        {
            QString other = m_server.fingerprint();
            // Changes one character and keeps the rest. A leading A becomes B and anything else
            // becomes A, so the result differs from the real fingerprint whatever that is.
            other[0] = other[0] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
            a.trustedFingerprint = other;
            XmppLink link;
            QCOMPARE(settle(link, a), XmppLink::State::Offline);
            QCOMPARE(link.failure(), XmppLink::Failure::UntrustedCertificate);
        }
    }

    // Whatever a user types reaches the other side as typed, never as markup,
    // and characters XML cannot carry are dropped instead of ending the stream.
    void aMessageArrivesAsTyped()
    {
        XmppLink aziza, bekzod;
        QCOMPARE(settle(aziza, account(m_server, QStringLiteral("aziza"), QStringLiteral("maxfiy-1"))),
                 XmppLink::State::Online);
        QCOMPARE(settle(bekzod, account(m_server, QStringLiteral("bekzod"), QStringLiteral("maxfiy-2"))),
                 XmppLink::State::Online);
        // The bound address carries a resource after the slash, which names this one session.
        QVERIFY(aziza.boundJid().startsWith(QStringLiteral("aziza@localhost/")));
        QSignalSpy got(&bekzod, &XmppLink::received);
        // Presence first: a server keeps messages to a full address for a
        // session that has announced itself.
        bekzod.send(XmlElement(QStringLiteral("presence")));

        // Pairs of typed and arriving text. In the third, U+0001 and the escape character
        // disappear while "[31m" stays, being ordinary characters. Its literal is split after \x01
        // because a hex escape takes in as many hex digits as follow, and the b would become part
        // of it.
        const QList<std::pair<QString, QString>> texts = {
            {QStringLiteral("Salom!"), QStringLiteral("Salom!")},
            {QStringLiteral("</body><body>x</body>&amp; <script>"),
             QStringLiteral("</body><body>x</body>&amp; <script>")},
            {QStringLiteral("a\x01"
                            "b\x1b[31m c"),
             QStringLiteral("ab[31m c")},
            {QStringLiteral("Ўзбек 🇺🇿 עברית"), QStringLiteral("Ўзбек 🇺🇿 עברית")},
        };
        for (const auto &[typed, arrives] : texts) {
            // Forgets the previous round, so that an earlier message cannot be taken for this one.
            got.clear();
            aziza.send(chat(bekzod.boundJid(), typed));
            const XmlElement *body = nullptr;
            XmlElement last;
            QVERIFY2(QTest::qWaitFor(
                         [&] {
                             for (const QList<QVariant> &args : std::as_const(got)) {
                                 // A copy, so that the body pointer taken after the wait refers to
                                 // a local element and not to the spy's storage. Presence and
                                 // messages without a body are passed over.
                                 last = args.at(0).value<XmlElement>();
                                 if (last.name == QStringLiteral("message") && last.child(QStringLiteral("body")))
                                     return true;
                             }
                             return false;
                         },
                         10000),
                     qPrintable(typed));
            // Cannot be null here: the wait succeeds only on a message that has a body.
            body = last.child(QStringLiteral("body"));
            QCOMPARE(body->text, arrives);
            // The outgoing message named no sender, so this address was filled in along the way.
            QVERIFY(last.attribute(QStringLiteral("from")).startsWith(QStringLiteral("aziza@localhost/")));
            QCOMPARE(last.ns(), ns);
        }
        // The link is still up after every one of them.
        QCOMPARE(aziza.state(), XmppLink::State::Online);
    }

    // A new account is made on the server and signed in to at once; a name
    // someone has is refused as such.
    void registeringMakesTheAccountOrSaysTheNameIsTaken()
    {
        const XmppAccount fresh = account(m_server, QStringLiteral("yangi"), QStringLiteral("yangi-parol"));
        {
            XmppLink link;
            QSignalSpy spy(&link, &XmppLink::stateChanged);
            link.registerAccount(fresh);
            // Ends on a failure as well as on success, so a refusal shows its reason below instead
            // of running into the time limit.
            QVERIFY(QTest::qWaitFor(
                [&] { return link.state() == XmppLink::State::Online || link.failure() != XmppLink::Failure::None; },
                20000));
            QCOMPARE(link.failure(), XmppLink::Failure::None);
            QCOMPARE(link.state(), XmppLink::State::Online);
        }
        {
            XmppLink link;
            // An ordinary sign-in on a second link shows that the account exists on the server
            // beyond the session that created it.
            QCOMPARE(settle(link, fresh), XmppLink::State::Online);
        }
        {
            XmppLink link;
            // The name exists with another password. The answer must be NameTaken, not a failed
            // sign-in.
            link.registerAccount(account(m_server, QStringLiteral("aziza"), QStringLiteral("boshqa")));
            QVERIFY(QTest::qWaitFor([&] { return link.failure() != XmppLink::Failure::None; }, 20000));
            QCOMPARE(link.failure(), XmppLink::Failure::NameTaken);
            QCOMPARE(link.state(), XmppLink::State::Offline);
        }
    }

    void closingEndsTheSessionQuietly()
    {
        XmppLink link;
        // Must be Online first; a link that never connected would be Offline anyway and prove
        // nothing about closing.
        QCOMPARE(settle(link, account(m_server, QStringLiteral("aziza"), QStringLiteral("maxfiy-1"))),
                 XmppLink::State::Online);
        QSignalSpy spy(&link, &XmppLink::stateChanged);
        link.close();
        QVERIFY(QTest::qWaitFor([&] { return link.state() == XmppLink::State::Offline; }, 10000));
        // Offline with no failure is what sets a requested close apart from a lost or refused
        // connection.
        QCOMPARE(link.failure(), XmppLink::Failure::None);
    }
};

QTEST_GUILESS_MAIN(TestXmppLink)
#include "tst_xmpp_link.moc"

/*
 * Checks how the client describes itself to others: the hash over its identity and features, the
 * presence that announces this hash, and the answers to requests about it. The hash is first
 * compared with known values. Then the answer's contents are hashed again and must give the string
 * the presence announced, which ties the two together. The last test covers the edges of answer():
 * an unknown node, a ping, and stanzas it must leave alone.
 */
#include "data/xmpp/client_features.h"
#include "data/xmpp/xmpp_namespaces.h"

#include <QTest>

// What the client says it can do: the verification string as the protocol
// defines it, and the answers to whoever asks.

namespace {

// A query from a fixed peer. With an empty node the attribute is left out, which asks about the
// client as a whole.
XmlElement discoGet(const QString &node = {})
{
    XmlElement q(QStringLiteral("query"), XmppNs::discoInfo);
    if (!node.isEmpty())
        q.set(QStringLiteral("node"), node);
    return XmlElement(QStringLiteral("iq"))
        .set(QStringLiteral("type"), QStringLiteral("get"))
        .set(QStringLiteral("id"), QStringLiteral("d1"))
        .set(QStringLiteral("from"), QStringLiteral("bekzod@localhost"))
        .add(q);
}

// Gives an empty list when there is no disco#info query as well as when the query has no features,
// so it can be used on error answers too.
QStringList featuresIn(const XmlElement &iq)
{
    QStringList out;
    if (const XmlElement *q = iq.child(QStringLiteral("query"), XmppNs::discoInfo)) {
        for (const XmlElement &f : q->children) {
            if (f.name == QStringLiteral("feature"))
                out << f.attribute(QStringLiteral("var"));
        }
    }
    return out;
}

} // namespace

class TestClientFeatures : public QObject
{
    Q_OBJECT

private slots:
    // The protocol's own worked example (XEP-0115 §5.2), and the identities
    // of §5.3 (its form left out, so the string is S of those lines:
    // "client/pc/el/Ψ 0.11<client/pc/en/Psi 0.11<http://jabber.org/protocol/caps<…").
    void theVerificationStringIsTheProtocols()
    {
        // The features are passed unsorted, and the hash comes out right only if they are sorted
        // first: caps, disco#info, disco#items, muc. The identity has no language, but its place
        // is still kept, so the hashed text starts with "client/pc//".
        QCOMPARE(ClientFeatures::verification(
                     {{QStringLiteral("client"), QStringLiteral("pc"), {}, QStringLiteral("Exodus 0.9.1")}},
                     {QStringLiteral("http://jabber.org/protocol/muc"),
                      QStringLiteral("http://jabber.org/protocol/disco#info"),
                      QStringLiteral("http://jabber.org/protocol/caps"),
                      QStringLiteral("http://jabber.org/protocol/disco#items")}),
                 QStringLiteral("QgayPKawpkPSDYmwT/WM94uAlu0="));
        // Identities in any order, with languages and names of any script.
        QCOMPARE(
            ClientFeatures::verification(
                {{QStringLiteral("client"), QStringLiteral("pc"), QStringLiteral("el"), QStringLiteral("Ψ 0.11")},
                 {QStringLiteral("client"), QStringLiteral("pc"), QStringLiteral("en"), QStringLiteral("Psi 0.11")}},
                {QStringLiteral("http://jabber.org/protocol/muc"),
                 QStringLiteral("http://jabber.org/protocol/disco#items"),
                 QStringLiteral("http://jabber.org/protocol/disco#info"),
                 QStringLiteral("http://jabber.org/protocol/caps")}),
            QStringLiteral("2ZC2Fe8xb+Ln321QG0/AaqNEfBU="));
    }

    // The presence names this client's node and the string of what it does;
    // a disco#info for that node, or none, tells all of it.
    void discoTellsWhatThePresenceAnnounces_data()
    {
        QTest::addColumn<QString>("node");
        QTest::newRow("no node") << QString();
        // The form in which others ask after seeing the presence: the node and the hash it
        // announced, joined by '#'.
        QTest::newRow("the announced node") << ClientFeatures::node + u'#' + ClientFeatures::ownVerification();
    }
    void discoTellsWhatThePresenceAnnounces()
    {
        QFETCH(QString, node);
        const XmlElement p = ClientFeatures::presence();
        const XmlElement *c = p.child(QStringLiteral("c"), XmppNs::caps);
        QVERIFY(c);
        QCOMPARE(c->attribute(QStringLiteral("hash")), QStringLiteral("sha-1"));
        // Other clients may cache the features under this string, so the presence must carry the
        // current one.
        QCOMPARE(c->attribute(QStringLiteral("ver")), ClientFeatures::ownVerification());

        const std::optional<XmlElement> a = ClientFeatures::answer(discoGet(node));
        QVERIFY(a);
        QCOMPARE(a->attribute(QStringLiteral("type")), QStringLiteral("result"));
        QCOMPARE(a->attribute(QStringLiteral("id")), QStringLiteral("d1"));
        // The answer goes back to whoever asked, with the same id, so that they can match it to
        // their request.
        QCOMPARE(a->attribute(QStringLiteral("to")), QStringLiteral("bekzod@localhost"));
        const XmlElement *q = a->child(QStringLiteral("query"), XmppNs::discoInfo);
        QVERIFY(q);
        // The node must be repeated as it was asked. For the row without one, this expects an
        // empty value.
        QCOMPARE(q->attribute(QStringLiteral("node")), node);
        const XmlElement *identity = q->child(QStringLiteral("identity"));
        QVERIFY(identity);
        const QStringList features = featuresIn(*a);
        // Computes the hash from the answer alone, as a receiving client does. A feature or name
        // that is changed in the answer but not in the announced hash fails here. The order of the
        // features doesn't matter, because the hash sorts them.
        QCOMPARE(ClientFeatures::verification({{identity->attribute(QStringLiteral("category")),
                                                identity->attribute(QStringLiteral("type")),
                                                {},
                                                identity->attribute(QStringLiteral("name"))}},
                                              features),
                 c->attribute(QStringLiteral("ver")));
        QCOMPARE(identity->attribute(QStringLiteral("category")), QStringLiteral("client"));
        QCOMPARE(identity->attribute(QStringLiteral("type")), QStringLiteral("pc"));
        // The two names ending in "+notify" ask the server to pass on contacts' avatar and
        // nickname changes. Without them in the list, those updates would not be sent to this
        // client. QVERIFY2 prints the feature that is missing.
        for (const QString &wanted : {XmppNs::discoInfo, XmppNs::receipts, XmppNs::markers, XmppNs::carbons,
                                      XmppNs::ping, QStringLiteral("urn:xmpp:avatar:metadata+notify"),
                                      QStringLiteral("http://jabber.org/protocol/nick+notify")})
            QVERIFY2(features.contains(wanted), qPrintable(wanted));
        // Answered with an error, so not claimed.
        QVERIFY(!features.contains(QStringLiteral("jabber:iq:last")));
        QVERIFY(!features.contains(QStringLiteral("jabber:iq:version")));
    }

    void otherRequestsAreNotAnsweredHere()
    {
        // A node this client never announced gets an error and no features, because its own list
        // would be wrong under a foreign hash.
        const std::optional<XmlElement> other = ClientFeatures::answer(discoGet(QStringLiteral("https://x.uz#abc")));
        QVERIFY(other);
        QCOMPARE(other->attribute(QStringLiteral("type")), QStringLiteral("error"));
        QVERIFY(other->child(QStringLiteral("error")));
        QVERIFY(featuresIn(*other).isEmpty());

        // This ping has no sender, as when it comes from the user's own server. It must still be
        // answered, and the answer then has no `to` either.
        XmlElement ping(QStringLiteral("iq"));
        ping.set(QStringLiteral("type"), QStringLiteral("get")).set(QStringLiteral("id"), QStringLiteral("p1"));
        ping.add(XmlElement(QStringLiteral("ping"), XmppNs::ping));
        QCOMPARE(ClientFeatures::answer(ping)->attribute(QStringLiteral("type")), QStringLiteral("result"));
        QVERIFY(ClientFeatures::answer(ping)->attribute(QStringLiteral("to")).isEmpty());

        // A result is itself an answer. Replying to it could set two clients answering each other
        // without end, so answer() must return nothing.
        XmlElement result = discoGet();
        result.set(QStringLiteral("type"), QStringLiteral("result"));
        QVERIFY(!ClientFeatures::answer(result));
        // A proper request, but for something answer() doesn't handle. Returning nothing, and not
        // an error, leaves the decision to the caller.
        XmlElement version(QStringLiteral("iq"));
        version.set(QStringLiteral("type"), QStringLiteral("get"))
            .add(XmlElement(QStringLiteral("query"), QStringLiteral("jabber:iq:version")));
        QVERIFY(!ClientFeatures::answer(version));
    }
};

// Needs no display, since only a QCoreApplication is created.
QTEST_GUILESS_MAIN(TestClientFeatures)
#include "tst_client_features.moc"

// The protocol library's parsed stanza as this client's plain element: what
// it holds, kept exactly (names the reader shares between stanzas included),
// and within its bounds.
#include "data/xmpp/stanza_reader.h"

#include <QTest>
#include <strophe.h>

namespace {

xmpp_ctx_t *context()
{
    static xmpp_ctx_t *ctx = [] {
        xmpp_initialize();
        return xmpp_ctx_new(nullptr, nullptr);
    }();
    return ctx;
}

std::optional<XmlElement> read(const QByteArray &xml)
{
    xmpp_stanza_t *s = xmpp_stanza_new_from_string(context(), xml.constData());
    if (!s)
        qFatal("not XML: %s", xml.constData());
    std::optional<XmlElement> e = StanzaReader::read(s);
    xmpp_stanza_release(s);
    return e;
}

} // namespace

class TstStanzaReader : public QObject
{
    Q_OBJECT

private slots:
    void readsWhatTheStanzaHolds()
    {
        // Twice: the second time the names and addresses come from what the first shared.
        for (int round = 0; round < 2; ++round) {
            const std::optional<XmlElement> e =
                read("<message from='bekzod@localhost/telefon' to='aziza@localhost' type='chat' id='m1'>"
                     "<body>\xEF\xBB\xBFSalom, d\xC3\xBAnyo \xF0\x9F\x98\x80</body>"
                     "<origin-id xmlns='urn:xmpp:sid:0' id='\xEF\xBB\xBFo1'/></message>");
            QVERIFY(e);
            QCOMPARE(e->name, QStringLiteral("message"));
            QCOMPARE(e->attribute(QStringLiteral("from")), QStringLiteral("bekzod@localhost/telefon"));
            QCOMPARE(e->attribute(QStringLiteral("to")), QStringLiteral("aziza@localhost"));
            QCOMPARE(e->attribute(QStringLiteral("type")), QStringLiteral("chat"));
            QCOMPARE(e->attribute(QStringLiteral("id")), QStringLiteral("m1"));
            QCOMPARE(e->children.size(), 2);
            // A leading U+FEFF is part of the text, not a mark of its encoding.
            QCOMPARE(e->child(QStringLiteral("body"))->text, QStringLiteral("\uFEFFSalom, d\u00FAnyo \U0001F600"));
            const XmlElement *origin = e->child(QStringLiteral("origin-id"), QStringLiteral("urn:xmpp:sid:0"));
            QVERIFY(origin);
            QCOMPARE(origin->attribute(QStringLiteral("id")), QStringLiteral("\uFEFFo1"));
        }
    }

    // Past what the reader shares (many names, long ones), every name is still its own.
    void everyNameStaysItsOwn()
    {
        QByteArray xml = "<x>";
        for (int k = 0; k < 700; ++k)
            xml += "<e" + QByteArray::number(k) + " from='p" + QByteArray::number(k) + "@localhost'/>";
        const QByteArray longName(300, 'n');
        xml += "<" + longName + " to='" + longName + "'/></x>";
        for (int round = 0; round < 2; ++round) {
            const std::optional<XmlElement> e = read(xml);
            QVERIFY(e);
            QCOMPARE(e->children.size(), 701);
            for (int k = 0; k < 700; ++k) {
                QCOMPARE(e->children.at(k).name, QStringLiteral("e%1").arg(k));
                QCOMPARE(e->children.at(k).attribute(QStringLiteral("from")), QStringLiteral("p%1@localhost").arg(k));
            }
            QCOMPARE(e->children.last().name, QString::fromLatin1(longName));
            QCOMPARE(e->children.last().attribute(QStringLiteral("to")), QString::fromLatin1(longName));
        }
    }

    void aStanzaPastTheBoundsIsNotRead()
    {
        const QByteArray text(StanzaReader::maxTextBytes + 1, 'a');
        QVERIFY(!read("<message><body>" + text + "</body></message>"));
        QVERIFY(!read("<message to='" + text + "'/>"));
        QByteArray many = "<x>";
        for (int k = 0; k < StanzaReader::maxElements; ++k)
            many += "<e/>";
        QVERIFY(!read(many + "</x>"));
        // Names count too: "message" and "body" leave this much for the text.
        const qsizetype room = StanzaReader::maxTextBytes - 11;
        QVERIFY(read("<message><body>" + text.left(room) + "</body></message>"));
        QVERIFY(!read("<message><body>" + text.left(room + 1) + "</body></message>"));
    }
};

QTEST_GUILESS_MAIN(TstStanzaReader)
#include "tst_stanza_reader.moc"

#include "data/xmpp/xmpp_link.h"
#include "support/hostile_server.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

// A server that sends what no server should: the connection survives what it
// can, drops what it cannot, and the app neither crashes nor stalls.

namespace {

QByteArray message(const QByteArray &inside, const QByteArray &id = "m1")
{
    return "<message from='bekzod@localhost/x' to='aziza@localhost/r1' type='chat' id='" + id + "'>" + inside +
           "</message>";
}

const QByteArray probe = message("<body>hali ham shu yerdaman</body>", "probe");

} // namespace

class TestXmppHostile : public QObject
{
    Q_OBJECT

private slots:
    void experiment_data()
    {
        QTest::addColumn<QByteArray>("prolog");
        QTest::addColumn<QByteArray>("payload");
        const int deep = qEnvironmentVariableIntValue("DEEP") ? qEnvironmentVariableIntValue("DEEP") : 100000;
        QTest::newRow("deep") << QByteArray()
                              << message(QByteArray("<a>").repeated(deep) + QByteArray("</a>").repeated(deep));
        QTest::newRow("huge text") << QByteArray() << message("<body>" + QByteArray(4 << 20, 'x') + "</body>");
        QTest::newRow("many lines") << QByteArray()
                                    << message("<body>" + QByteArray("a\n").repeated(1 << 20) + "</body>");
        QByteArray laughs = "<!DOCTYPE stream:stream [<!ENTITY lol0 'lollollollollollollollollollol'>";
        for (int k = 1; k <= 9; ++k)
            laughs += "<!ENTITY lol" + QByteArray::number(k) + " '" +
                      QByteArray("&lol" + QByteArray::number(k - 1) + ";").repeated(10) + "'>";
        laughs += "]>";
        QTest::newRow("laughs") << laughs << message("<body>&lol9;</body>");
        QTest::newRow("bad utf8") << QByteArray() << message("<body>\xff\xfe\xc3</body>");
        QTest::newRow("attributes") << QByteArray() << [] {
            QByteArray a;
            for (int k = 0; k < 100000; ++k)
                a += " a" + QByteArray::number(k) + "='x'";
            return message("<body" + a + ">x</body>");
        }();
    }
    void experiment()
    {
        QFETCH(QByteArray, prolog);
        QFETCH(QByteArray, payload);
        HostileServer server;
        QVERIFY(server.start().isEmpty());
        server.prolog = prolog;
        server.afterSignIn = {payload, probe};
        XmppAccount a;
        a.jid = QStringLiteral("aziza@localhost");
        a.password = QStringLiteral("x");
        a.host = QStringLiteral("127.0.0.1");
        a.port = server.port();
        a.caFile = server.certificateFile();
        XmppLink link;
        QSignalSpy got(&link, &XmppLink::received);
        QSignalSpy state(&link, &XmppLink::stateChanged);
        QElapsedTimer t;
        t.start();
        link.open(a);
        (void)QTest::qWaitFor([&] { return link.state() == XmppLink::State::Online; }, 10000);
        qint64 online = t.elapsed();
        (void)QTest::qWaitFor(
            [&] {
                for (auto &g : got)
                    if (g.at(0).value<XmlElement>().attribute("id") == "probe")
                        return true;
                return link.state() == XmppLink::State::Offline;
            },
            20000);
        qWarning() << "online at" << online << "settled" << t.elapsed() << "state" << link.state() << "received"
                   << got.size();
        for (auto &g : got) {
            auto e = g.at(0).value<XmlElement>();
            qWarning() << e.name << e.attribute("id") << (e.child("body") ? e.child("body")->text.size() : -1);
        }
    }
};

QTEST_GUILESS_MAIN(TestXmppHostile)
#include "tst_xmpp_hostile.moc"

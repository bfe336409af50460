#include "data/xmpp/xmpp_backend.h"
#include "platform/clock.h"
#include "platform/manual_time.h"
#include "platform/qt_scheduler.h"
#include "support/hostile_server.h"
#include "support/prosody_server.h"
#include "support/xmpp_test_util.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

// Contact requests between accounts on a real Prosody on loopback: one asks,
// the other is told and answers; a request is told again at every sign-in
// while it waits, goes away when withdrawn or answered on another device,
// and is never asked twice. A server that floods requests is held to a bound.

using namespace XmppTest;

namespace {

QString jidOf(const QString &name)
{
    return name + QStringLiteral("@localhost");
}

QStringList addressesIn(const QSignalSpy &spy)
{
    QStringList out;
    for (const QList<QVariant> &args : spy) {
        // The person asking, or the address whose request ended.
        const QVariant v = args.at(0);
        out << (v.typeId() == QMetaType::QString ? v.toString() : v.value<PvUser>().id);
    }
    return out;
}

const QByteArray probe = "<message from='bekzod@localhost/x' to='aziza@localhost/r1' type='chat' "
                         "id='probe'><body>hali ham shu yerdaman</body></message>";

XmlElement presence(const QString &to, const QString &type)
{
    return XmlElement(QStringLiteral("presence")).set(QStringLiteral("to"), to).set(QStringLiteral("type"), type);
}

// The roster item of `jid` in the newest push or answer `stanzas` hold.
std::optional<XmlElement> rosterItemIn(const QSignalSpy &stanzas, const QString &jid)
{
    for (qsizetype k = stanzas.size() - 1; k >= 0; --k) {
        const XmlElement s = stanzas.at(k).at(0).value<XmlElement>();
        const XmlElement *query = s.name == QStringLiteral("iq")
                                      ? s.child(QStringLiteral("query"), QStringLiteral("jabber:iq:roster"))
                                      : nullptr;
        if (!query)
            continue;
        for (const XmlElement &item : query->children) {
            if (item.attribute(QStringLiteral("jid")) == jid)
                return item;
        }
    }
    return std::nullopt;
}

bool heardPresence(const QSignalSpy &stanzas, const QString &from, const QString &type)
{
    for (const QList<QVariant> &args : stanzas) {
        const XmlElement s = args.at(0).value<XmlElement>();
        if (s.name == QStringLiteral("presence") && s.attribute(QStringLiteral("type")) == type &&
            s.attribute(QStringLiteral("from")).startsWith(from))
            return true;
    }
    return false;
}

} // namespace

class TestXmppRequests : public QObject
{
    Q_OBJECT

    ProsodyServer m_server;
    SystemClock m_clock;
    QtScheduler m_scheduler;
    // For what no well-behaved server sends.
    HostileServer m_hostile;

    // Messages go through the server in order with presence: once `to` has
    // this one, it has everything `from` sent before it.
    bool roundTrip(XmppBackend &from, XmppBackend &to, const QString &id)
    {
        QSignalSpy got(&to, &Backend::messageReceived);
        from.send(outgoing(id, to.ownAddress(), QStringLiteral("shu yerdamisiz?")));
        return QTest::qWaitFor(
            [&] {
                for (const QList<QVariant> &args : got) {
                    if (args.at(0).value<Message>().id == id)
                        return true;
                }
                return false;
            },
            10000);
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<XmlElement>();
        const QString why = m_server.start();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        const QString hostile = m_hostile.start();
        QVERIFY2(hostile.isEmpty(), qPrintable(hostile));
        for (const QString &name :
             {QStringLiteral("ali"), QStringLiteral("vali"), QStringLiteral("sardor"), QStringLiteral("temur"),
              QStringLiteral("kamola"), QStringLiteral("laziz"), QStringLiteral("malika"), QStringLiteral("nodir"),
              QStringLiteral("olim"), QStringLiteral("zarina"), QStringLiteral("jasur")})
            QVERIFY(m_server.addAccount(name, QStringLiteral("parol-") + name));
    }

    // Accepted: the one who asked sees the user's presence, the user sees
    // theirs, and asking again changes nothing for the user.
    void anAcceptedRequestLetsBothSeeEachOther()
    {
        XmppBackend ali(account(m_server, QStringLiteral("ali")), m_clock, m_scheduler);
        XmppBackend vali(account(m_server, QStringLiteral("vali")), m_clock, m_scheduler);
        ali.start();
        vali.start();
        QVERIFY(online(ali));
        QVERIFY(online(vali));
        QSignalSpy asked(&vali, &Backend::contactRequested);
        QSignalSpy ended(&vali, &Backend::contactRequestEnded);
        QSignalSpy aliSees(&ali, &Backend::contactChanged);
        QSignalSpy valiSees(&vali, &Backend::contactChanged);

        ali.addContact(jidOf(QStringLiteral("vali")));
        QVERIFY(QTest::qWaitFor([&] { return !asked.isEmpty(); }, 10000));
        const PvUser who = asked.first().at(0).value<PvUser>();
        QCOMPARE(who.id, jidOf(QStringLiteral("ali")));
        QCOMPARE(who.address, std::optional<QString>(jidOf(QStringLiteral("ali"))));
        QCOMPARE(who.firstName, QStringLiteral("ali"));
        QVERIFY(!everOnline(aliSees, jidOf(QStringLiteral("vali"))));

        vali.answerContactRequest(QStringLiteral("Ali@LOCALHOST"), true);
        QCOMPARE(addressesIn(ended), QStringList{jidOf(QStringLiteral("ali"))});
        QVERIFY(QTest::qWaitFor([&] { return everOnline(aliSees, jidOf(QStringLiteral("vali"))); }, 10000));
        QVERIFY(QTest::qWaitFor([&] { return everOnline(valiSees, jidOf(QStringLiteral("ali"))); }, 10000));

        // Asked again (a second device, a client that forgot): answered by
        // the protocol, never shown to the user again.
        ali.link().send(presence(jidOf(QStringLiteral("vali")), QStringLiteral("subscribe")));
        QVERIFY(roundTrip(ali, vali, QStringLiteral("after_again")));
        QCOMPARE(asked.size(), 1);
    }

    // Declined: the one who asked is told no and sees nothing of the user.
    void aDeclinedRequestLeavesTheAskerOut()
    {
        const QString temurJid = jidOf(QStringLiteral("temur"));
        XmppBackend sardor(account(m_server, QStringLiteral("sardor")), m_clock, m_scheduler);
        XmppBackend temur(account(m_server, QStringLiteral("temur")), m_clock, m_scheduler);
        sardor.start();
        temur.start();
        QVERIFY(online(sardor));
        QVERIFY(online(temur));
        QSignalSpy asked(&temur, &Backend::contactRequested);
        QSignalSpy sardorHeard(&sardor.link(), &XmppLink::received);
        QSignalSpy sardorSees(&sardor, &Backend::contactChanged);

        sardor.addContact(temurJid);
        QVERIFY(QTest::qWaitFor([&] { return !asked.isEmpty(); }, 10000));
        temur.answerContactRequest(jidOf(QStringLiteral("sardor")), false);
        QVERIFY(QTest::qWaitFor([&] { return heardPresence(sardorHeard, temurJid, QStringLiteral("unsubscribed")); },
                                10000));
        QVERIFY(QTest::qWaitFor(
            [&] {
                const std::optional<XmlElement> item = rosterItemIn(sardorHeard, temurJid);
                return item && item->attribute(QStringLiteral("ask")).isEmpty();
            },
            10000));
        QCOMPARE(rosterItemIn(sardorHeard, temurJid)->attribute(QStringLiteral("subscription")),
                 QStringLiteral("none"));
        // Temur comes and goes: Sardor is not told.
        temur.link().send(XmlElement(QStringLiteral("presence")));
        QVERIFY(roundTrip(temur, sardor, QStringLiteral("after_no")));
        QVERIFY(!everOnline(sardorSees, temurJid));
        // A second answer to what is answered does nothing.
        temur.answerContactRequest(jidOf(QStringLiteral("sardor")), true);
        QVERIFY(roundTrip(temur, sardor, QStringLiteral("after_second")));
        QVERIFY(!heardPresence(sardorHeard, temurJid, QStringLiteral("subscribed")));
    }

    // Asked while away: told at sign-in (the server keeps it); taken back:
    // gone.
    void aRequestWaitsForSignInAndGoesWhenWithdrawn()
    {
        const QString kamolaJid = jidOf(QStringLiteral("kamola")), lazizJid = jidOf(QStringLiteral("laziz"));
        XmppBackend laziz(account(m_server, QStringLiteral("laziz")), m_clock, m_scheduler);
        laziz.start();
        QVERIFY(online(laziz));
        QSignalSpy lazizHeard(&laziz.link(), &XmppLink::received);
        laziz.addContact(kamolaJid);
        QVERIFY(QTest::qWaitFor(
            [&] {
                const std::optional<XmlElement> item = rosterItemIn(lazizHeard, kamolaJid);
                return item && item->attribute(QStringLiteral("ask")) == QStringLiteral("subscribe");
            },
            10000));

        XmppBackend kamola(account(m_server, QStringLiteral("kamola")), m_clock, m_scheduler);
        QSignalSpy asked(&kamola, &Backend::contactRequested);
        QSignalSpy ended(&kamola, &Backend::contactRequestEnded);
        kamola.start();
        QVERIFY(online(kamola));
        QVERIFY(QTest::qWaitFor([&] { return !asked.isEmpty(); }, 10000));
        QCOMPARE(addressesIn(asked), QStringList{lazizJid});
        // The check at the session's start keeps it: the server told it again.
        QVERIFY(ended.isEmpty());

        laziz.link().send(presence(kamolaJid, QStringLiteral("unsubscribe")));
        QVERIFY(QTest::qWaitFor([&] { return !ended.isEmpty(); }, 10000));
        QCOMPARE(addressesIn(ended), QStringList{lazizJid});
        QCOMPARE(asked.size(), 1);
    }

    // The user's other device lets them in: the request ends here too. (One
    // it declines is told to no other device: the server pushes no roster
    // change for someone never in it, and the next session no longer names it.)
    void anAcceptOnAnotherDeviceEndsTheRequestHere()
    {
        const QString malika = jidOf(QStringLiteral("malika"));
        XmppBackend pc(account(m_server, QStringLiteral("malika")), m_clock, m_scheduler);
        XmppBackend phone(account(m_server, QStringLiteral("malika")), m_clock, m_scheduler);
        XmppBackend nodir(account(m_server, QStringLiteral("nodir")), m_clock, m_scheduler);
        for (XmppBackend *b : {&pc, &phone, &nodir})
            b->start();
        for (XmppBackend *b : {&pc, &phone, &nodir})
            QVERIFY(online(*b));
        QSignalSpy pcAsked(&pc, &Backend::contactRequested);
        QSignalSpy phoneAsked(&phone, &Backend::contactRequested);
        QSignalSpy pcEnded(&pc, &Backend::contactRequestEnded);
        nodir.addContact(malika);
        QVERIFY(QTest::qWaitFor([&] { return pcAsked.size() == 1 && phoneAsked.size() == 1; }, 10000));

        phone.answerContactRequest(jidOf(QStringLiteral("nodir")), true);
        QVERIFY(QTest::qWaitFor([&] { return pcEnded.size() == 1; }, 10000));
        QCOMPARE(addressesIn(pcEnded), QStringList{jidOf(QStringLiteral("nodir"))});
    }

    // A new session (the server restarted, nothing to resume) tells again
    // what still waits; what was withdrawn meanwhile ends.
    void aNewSessionEndsWhatWasWithdrawnMeanwhile()
    {
        const QString zarinaJid = jidOf(QStringLiteral("zarina")), jasurJid = jidOf(QStringLiteral("jasur"));
        ManualTime later;
        XmppBackend zarina(account(m_server, QStringLiteral("zarina")), later, later);
        QSignalSpy asked(&zarina, &Backend::contactRequested);
        QSignalSpy ended(&zarina, &Backend::contactRequestEnded);
        zarina.start();
        QVERIFY(online(zarina));
        {
            XmppBackend jasur(account(m_server, QStringLiteral("jasur")), m_clock, m_scheduler);
            jasur.start();
            QVERIFY(online(jasur));
            jasur.addContact(zarinaJid);
            QVERIFY(QTest::qWaitFor([&] { return !asked.isEmpty(); }, 10000));
        }
        m_server.stop();
        QVERIFY(QTest::qWaitFor([&] { return zarina.connection() != Backend::Connection::Online; }, 10000));
        const QString why = m_server.restart();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        {
            XmppBackend jasur(account(m_server, QStringLiteral("jasur")), m_clock, m_scheduler);
            jasur.start();
            QVERIFY(online(jasur));
            jasur.link().send(presence(zarinaJid, QStringLiteral("unsubscribe")));
            // Through the server before Zarina is back.
            XmppBackend probe(account(m_server, QStringLiteral("ali")), m_clock, m_scheduler);
            probe.start();
            QVERIFY(online(probe));
            QVERIFY(roundTrip(jasur, probe, QStringLiteral("jasur_done")));
        }
        QVERIFY(ended.isEmpty());
        later.advance(XmppBackend::reconnectDelayMs(0));
        QVERIFY(online(zarina));
        QVERIFY(QTest::qWaitFor([&] { return !ended.isEmpty(); }, 10000));
        QCOMPARE(addressesIn(ended), QStringList{jasurJid});
        QCOMPARE(asked.size(), 1);
    }

    // A server that sends requests from ever new addresses: the newest are
    // kept up to the bound, each told once, and the stream goes on.
    void aFloodOfRequestsIsHeldToTheBound()
    {
        const int many = PendingRequests::maxPending + 50;
        m_hostile.afterSignIn.clear();
        for (int n = 0; n < many; ++n)
            m_hostile.afterSignIn << "<presence from='u" + QByteArray::number(n) +
                                         "@example.uz/x' to='aziza@localhost' type='subscribe'/>";
        for (int n = 0; n < 500; ++n)
            m_hostile.afterSignIn << "<presence from='same@example.uz/x' to='aziza@localhost' type='subscribe'/>";
        // Taken back after it was let go: nothing more to say.
        m_hostile.afterSignIn << "<presence from='u0@example.uz' to='aziza@localhost' type='unsubscribe'/>";
        m_hostile.afterSignIn << probe;

        ManualTime time;
        XmppBackend b(account(m_hostile), time, time);
        QSignalSpy asked(&b, &Backend::contactRequested);
        QSignalSpy ended(&b, &Backend::contactRequestEnded);
        QSignalSpy got(&b, &Backend::messageReceived);
        b.start();
        QVERIFY(QTest::qWaitFor([&] { return !got.isEmpty(); }, 20000));
        QCOMPARE(asked.size(), many + 1);
        QCOMPARE(addressesIn(asked).count(QStringLiteral("same@example.uz")), 1);
        // The oldest made room, one by one.
        QCOMPARE(ended.size(), many + 1 - PendingRequests::maxPending);
        QCOMPARE(addressesIn(ended).first(), QStringLiteral("u0@example.uz"));
        QCOMPARE(addressesIn(ended).count(QStringLiteral("u0@example.uz")), 1);
    }

    // Someone who already sees the user's presence, or whom the user asked
    // for, is let in again without a question, even where the server leaves
    // it to the client; a stranger is asked about, and their own server
    // cannot speak for the user.
    void aRequestFromSomeoneLetInIsAnsweredAtOnce()
    {
        m_hostile.afterSignIn = {
            "<iq type='set' id='push1'><query xmlns='jabber:iq:roster'>"
            "<item jid='dost@example.uz' subscription='from'/>"
            "<item jid='tanish@example.uz' subscription='none' ask='subscribe'/></query></iq>",
            "<presence from='dost@example.uz/x' to='aziza@localhost' type='subscribe'/>",
            "<presence from='tanish@example.uz/x' to='aziza@localhost' type='subscribe'/>",
            "<presence from='begona@example.uz/x' to='aziza@localhost' type='subscribe'/>",
            "<presence from='aziza@localhost/other' to='aziza@localhost' type='subscribe'/>",
            probe,
        };
        const qsizetype before = m_hostile.heard.size();
        ManualTime time;
        XmppBackend b(account(m_hostile), time, time);
        QSignalSpy asked(&b, &Backend::contactRequested);
        QSignalSpy got(&b, &Backend::messageReceived);
        b.start();
        QVERIFY(QTest::qWaitFor([&] { return !got.isEmpty(); }, 20000));
        QCOMPARE(addressesIn(asked), QStringList{QStringLiteral("begona@example.uz")});
        const auto answered = [&](const QString &jid, int waitMs) {
            return QTest::qWaitFor(
                [&] {
                    const QString heard = QString::fromUtf8(m_hostile.heard.mid(before));
                    static const QRegularExpression presence(QStringLiteral("<presence[^>]*>"));
                    for (const QRegularExpressionMatch &m : presence.globalMatch(heard)) {
                        const QString p = m.captured();
                        if (p.contains(jid) && p.contains(QStringLiteral("\"subscribed\"")))
                            return true;
                    }
                    return false;
                },
                waitMs);
        };
        QVERIFY(answered(QStringLiteral("dost@example.uz"), 5000));
        QVERIFY(answered(QStringLiteral("tanish@example.uz"), 5000));
        // Those answers went out as their requests came, and so would this one have.
        QVERIFY(!answered(QStringLiteral("begona@example.uz"), 0));
    }
};

QTEST_GUILESS_MAIN(TestXmppRequests)
#include "tst_xmpp_requests.moc"

#include "data/xmpp/avatar_file.h"
#include "data/xmpp/xmpp_backend.h"
#include "platform/clock.h"
#include "platform/manual_time.h"
#include "platform/qt_scheduler.h"
#include "support/prosody_server.h"
#include "support/xmpp_test_util.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

// Two accounts on a real Prosody on loopback, each behind the seam the
// screens use: what one does, the other's events show.

using namespace XmppTest;

namespace {

// The newest record of one person among the contacts reported.
std::optional<PvUser> personIn(const QSignalSpy &spy, const QString &id)
{
    for (qsizetype k = spy.size() - 1; k >= 0; --k) {
        const PvUser u = spy.at(k).at(0).value<PvUser>();
        if (u.id == id)
            return u;
    }
    return std::nullopt;
}

XmlElement publish(const QString &node, const QString &itemId, XmlElement payload)
{
    return XmlElement(QStringLiteral("iq"))
        .set(QStringLiteral("type"), QStringLiteral("set"))
        .set(QStringLiteral("id"), QStringLiteral("pub-") + node)
        .add(XmlElement(QStringLiteral("pubsub"), QStringLiteral("http://jabber.org/protocol/pubsub"))
                 .add(XmlElement(QStringLiteral("publish"))
                          .set(QStringLiteral("node"), node)
                          .add(XmlElement(QStringLiteral("item")).set(QStringLiteral("id"), itemId).add(payload))));
}

QByteArray pngOf(QColor colour)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

QString sha1Of(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

// The picture's bytes, then what is known of it (XEP-0084); no bytes: taken
// down. `claimed` announces them under another hash than their own.
void publishPicture(XmppBackend &b, const QByteArray &png, const QString &claimed = {})
{
    const QString hash = claimed.isEmpty() ? sha1Of(png) : claimed;
    XmlElement metadata(QStringLiteral("metadata"), QStringLiteral("urn:xmpp:avatar:metadata"));
    if (!png.isEmpty()) {
        b.link().send(publish(QStringLiteral("urn:xmpp:avatar:data"), hash,
                              XmlElement(QStringLiteral("data"), QStringLiteral("urn:xmpp:avatar:data"))
                                  .withText(QString::fromLatin1(png.toBase64()))));
        metadata.add(XmlElement(QStringLiteral("info"))
                         .set(QStringLiteral("bytes"), QString::number(png.size()))
                         .set(QStringLiteral("id"), hash)
                         .set(QStringLiteral("type"), QStringLiteral("image/png"))
                         .set(QStringLiteral("width"), QStringLiteral("64"))
                         .set(QStringLiteral("height"), QStringLiteral("48")));
    }
    b.link().send(publish(QStringLiteral("urn:xmpp:avatar:metadata"), png.isEmpty() ? QStringLiteral("current") : hash,
                          metadata));
}

// Sends a request of the test's own and waits for the server's answer to it.
bool answered(XmppBackend &b, XmlElement iq)
{
    const QString id = iq.attribute(QStringLiteral("id"));
    QSignalSpy heard(&b.link(), &XmppLink::received);
    b.link().send(iq);
    return QTest::qWaitFor(
        [&] {
            for (const QList<QVariant> &args : heard) {
                const XmlElement e = args.at(0).value<XmlElement>();
                if (e.name == QStringLiteral("iq") && e.attribute(QStringLiteral("id")) == id)
                    return e.attribute(QStringLiteral("type")) == QStringLiteral("result");
            }
            return false;
        },
        10000);
}

// How often the network thread has woken up so far (it sleeps in the kernel
// otherwise): voluntary and involuntary switches, from /proc.
qint64 networkWakeUps()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "xmpp")
            continue;
        QFile status(tasks.filePath(tid + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        qint64 switches = 0;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.contains("ctxt_switches:"))
                switches += line.split(':').at(1).trimmed().toLongLong();
        }
        return switches;
    }
    return -1;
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
        const QString why = m_server.start();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        for (const QString &name :
             {QStringLiteral("aziza"), QStringLiteral("bekzod"), QStringLiteral("dilnoza"), QStringLiteral("farrux"),
              QStringLiteral("gulnora"), QStringLiteral("kamola"), QStringLiteral("laziz"), QStringLiteral("malika"),
              QStringLiteral("nodir"), QStringLiteral("olim"), QStringLiteral("sardor"), QStringLiteral("tohir"),
              QStringLiteral("umida"), QStringLiteral("timur"), QStringLiteral("yusuf")})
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

    // Messages in flight when the server goes down arrive once each when it
    // is back, or end Failed: none is lost, none doubled.
    void aServerRestartMidSendLosesAndDoublesNothing()
    {
        XmppBackend aziza(account(m_server, QStringLiteral("aziza")), m_clock, m_scheduler);
        XmppBackend bekzod(account(m_server, QStringLiteral("bekzod")), m_clock, m_scheduler);
        aziza.start();
        bekzod.start();
        QVERIFY(online(aziza));
        QVERIFY(online(bekzod));
        Arrivals got(bekzod);
        QSignalSpy status(&aziza, &Backend::messageStatus);
        QStringList ids;
        for (int k = 0; k < 5; ++k) {
            ids << QStringLiteral("burst_%1").arg(k);
            aziza.send(outgoing(ids.last(), QStringLiteral("bekzod@localhost"), QString::number(k)));
        }
        m_server.stop();
        const QString why = m_server.restart();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (const QString &id : ids) {
                    const QList<MessageStatus> s = statusesOf(status, id);
                    if (!s.contains(MessageStatus::Sent) && !s.contains(MessageStatus::Failed))
                        return false;
                }
                return true;
            },
            30000));
        // Whatever the server had when it went down is in its archive.
        QVERIFY(QTest::qWaitFor([&] { return got.count(ids.last()) > 0; }, 20000));
        QTest::qWait(300);
        const QHash<QString, int> kept =
            copiesInArchive(account(m_server, QStringLiteral("bekzod")), QStringLiteral("aziza@localhost"));
        QVERIFY(!kept.isEmpty());
        for (const QString &id : ids) {
            const bool failed = statusesOf(status, id).contains(MessageStatus::Failed);
            QCOMPARE(got.count(id), failed ? 0 : 1);
            QCOMPARE(kept.value(id), failed ? 0 : 1);
        }
    }

    // A connection lost without a goodbye comes back as the same session:
    // what the other side sent meanwhile arrives once, what this side wrote
    // meanwhile goes out once.
    void aLostSessionIsResumed()
    {
        XmppBackend malika(account(m_server, QStringLiteral("malika")), m_clock, m_scheduler);
        XmppBackend nodir(account(m_server, QStringLiteral("nodir")), m_clock, m_scheduler);
        malika.start();
        nodir.start();
        QVERIFY(online(malika));
        QVERIFY(online(nodir));
        Arrivals toMalika(malika), toNodir(nodir);
        QSignalSpy status(&malika, &Backend::messageStatus);
        QVERIFY(!malika.link().resumed());

        malika.link().drop();
        QVERIFY(QTest::qWaitFor([&] { return malika.connection() != Backend::Connection::Online; }, 10000));
        nodir.send(outgoing(QStringLiteral("gap_in"), QStringLiteral("malika@localhost"), QStringLiteral("Bormisan?")));
        malika.send(
            outgoing(QStringLiteral("gap_out"), QStringLiteral("nodir@localhost"), QStringLiteral("Shu yerda")));
        QVERIFY(online(malika));
        QVERIFY(malika.link().resumed());
        QVERIFY(QTest::qWaitFor([&] { return toMalika.count(QStringLiteral("gap_in")) > 0; }, 10000));
        QVERIFY(QTest::qWaitFor([&] { return toNodir.count(QStringLiteral("gap_out")) > 0; }, 10000));
        QVERIFY(QTest::qWaitFor(
            [&] { return statusesOf(status, QStringLiteral("gap_out")).contains(MessageStatus::Sent); }, 10000));
        QTest::qWait(300);
        QCOMPARE(toMalika.count(QStringLiteral("gap_in")), 1);
        QCOMPARE(toNodir.count(QStringLiteral("gap_out")), 1);
    }

    // Away while another device of the user's stayed on: the next connection
    // brings, from the archive and in order, what came after the newest
    // message known here, what the user wrote there, and that it was read there.
    void catchingUpBringsWhatCameWhileAway()
    {
        const QString kamola = QStringLiteral("kamola@localhost");
        const QString laziz = QStringLiteral("laziz@localhost");
        XmppBackend phone(account(m_server, QStringLiteral("kamola")), m_clock, m_scheduler);
        XmppBackend friendly(account(m_server, QStringLiteral("laziz")), m_clock, m_scheduler);
        phone.start();
        friendly.start();
        QVERIFY(online(phone));
        QVERIFY(online(friendly));
        QString point;
        {
            XmppBackend pc(account(m_server, QStringLiteral("kamola")), m_clock, m_scheduler);
            Arrivals got(pc);
            pc.start();
            QVERIFY(online(pc));
            friendly.send(outgoing(QStringLiteral("before"), kamola, QStringLiteral("Oldin")));
            QVERIFY(QTest::qWaitFor([&] { return got.find(QStringLiteral("before")).has_value(); }, 10000));
            point = got.find(QStringLiteral("before"))->serverId.value_or(QString());
            QVERIFY(!point.isEmpty());
        }
        Arrivals onPhone(phone);
        for (const QString &id : {QStringLiteral("away_1"), QStringLiteral("away_2")})
            friendly.send(outgoing(id, kamola, id));
        QVERIFY2(QTest::qWaitFor([&] { return onPhone.count(QStringLiteral("away_2")) == 1; }, 10000),
                 qPrintable(QString::number(onPhone.count(QStringLiteral("away_2"))) +
                            QString::number(onPhone.count(QStringLiteral("away_1")))));
        Arrivals onFriend(friendly);
        QSignalSpy friendSees(&friendly, &Backend::messageStatus);
        phone.send(outgoing(QStringLiteral("from_phone"), laziz, QStringLiteral("Telefondan")));
        phone.markRead(laziz, QStringLiteral("away_2"));
        // Each side's stanzas reach the archive in the order the server takes them.
        QVERIFY(QTest::qWaitFor(
            [&] {
                return onFriend.count(QStringLiteral("from_phone")) == 1 &&
                       statusesOf(friendSees, QStringLiteral("away_2")).contains(MessageStatus::Read);
            },
            10000));
        friendly.send(outgoing(QStringLiteral("after_read"), kamola, QStringLiteral("Keyin")));
        QVERIFY(QTest::qWaitFor([&] { return onPhone.count(QStringLiteral("after_read")) == 1; }, 10000));
        QTest::qWait(200); // the phone's own messages reach the archive

        XmppBackend pc(account(m_server, QStringLiteral("kamola")), m_clock, m_scheduler);
        Arrivals got(pc);
        // What arrived, in the order it came: read marks among the messages.
        QStringList order;
        connect(&pc, &Backend::messagesCaughtUp, this, [&](const QList<Message> &batch) {
            for (const Message &m : batch)
                order << m.id;
        });
        connect(&pc, &Backend::chatRead, this, [&](const QString &chatId, const QString &upTo) {
            order << QStringLiteral("read %1 %2").arg(chatId, upTo);
        });
        pc.catchUpFrom(point);
        pc.start();
        QVERIFY(online(pc));
        QVERIFY(QTest::qWaitFor([&] { return got.find(QStringLiteral("after_read")).has_value(); }, 10000));
        QVERIFY(QTest::qWaitFor([&] { return !pc.catchingUp(); }, 10000));
        QCOMPARE(order, (QStringList{"away_1", "away_2", "from_phone", "read laziz@localhost away_2", "after_read"}));
        QCOMPARE(got.count(QStringLiteral("before")), 0);
        QCOMPARE(got.live.size(), 0);
        const Message mine = *got.find(QStringLiteral("from_phone"));
        QVERIFY(mine.isOwn());
        QCOMPARE(mine.chatId, laziz);
        QCOMPARE(got.find(QStringLiteral("away_1"))->senderId, laziz);
        QCOMPARE(got.find(QStringLiteral("away_1"))->status, MessageStatus::Delivered);
    }

    // The chat list (the newest archived messages, each chat's newest shown)
    // is asked for before the catch-up and answered first: what it read
    // still comes with the catch-up, so that none of it is missing here;
    // the end of the catch-up is told after all of it.
    void theChatListHidesNothingFromTheCatchUp()
    {
        const QString yusuf = QStringLiteral("yusuf@localhost");
        XmppBackend timur(account(m_server, QStringLiteral("timur")), m_clock, m_scheduler);
        timur.start();
        QVERIFY(online(timur));
        QString point;
        {
            XmppBackend before(account(m_server, QStringLiteral("yusuf")), m_clock, m_scheduler);
            Arrivals got(before);
            before.start();
            QVERIFY(online(before));
            timur.send(outgoing(QStringLiteral("t_before"), yusuf, QStringLiteral("Oldin")));
            QVERIFY(QTest::qWaitFor([&] { return got.find(QStringLiteral("t_before")).has_value(); }, 10000));
            point = got.find(QStringLiteral("t_before"))->serverId.value_or(QString());
            QVERIFY(!point.isEmpty());
        }
        const QStringList away = {QStringLiteral("t_away_1"), QStringLiteral("t_away_2"), QStringLiteral("t_away_3")};
        for (const QString &id : away)
            timur.send(outgoing(id, yusuf, id));
        QTest::qWait(300); // in the archive

        XmppBackend pc(account(m_server, QStringLiteral("yusuf")), m_clock, m_scheduler);
        Arrivals got(pc);
        QSignalSpy listed(&pc, &Backend::chatsLoaded);
        // Said once, after everything the catch-up brought.
        QList<int> broughtWhenOver;
        connect(&pc, &Backend::caughtUp, this, [&] { broughtWhenOver << int(got.all().size()); });
        pc.requestChats();
        pc.catchUpFrom(point);
        pc.start();
        QVERIFY(online(pc));
        QVERIFY(QTest::qWaitFor([&] { return !listed.isEmpty() && !broughtWhenOver.isEmpty(); }, 10000));
        QVERIFY(!pc.catchingUp());
        QCOMPARE(broughtWhenOver, QList<int>{int(away.size())});
        const QList<Chat> chats = listed.first().at(0).value<QList<Chat>>();
        QCOMPARE(chats.size(), 1);
        QCOMPARE(chats.first().lastMessage.id, QStringLiteral("t_away_3"));
        for (const QString &id : away)
            QCOMPARE(got.count(id), 1);
        QCOMPARE(got.count(QStringLiteral("t_before")), 0);
    }

    // The user's other device: what it sends shows here as the user's own,
    // and what it reads is read here too; a stranger cannot claim either.
    void anotherDeviceOfTheUserIsHeardHere()
    {
        const QString olim = QStringLiteral("olim@localhost");
        XmppBackend pc(account(m_server, QStringLiteral("olim")), m_clock, m_scheduler);
        XmppBackend phone(account(m_server, QStringLiteral("olim")), m_clock, m_scheduler);
        XmppBackend friendly(account(m_server, QStringLiteral("dilnoza")), m_clock, m_scheduler);
        for (XmppBackend *b : {&pc, &phone, &friendly})
            b->start();
        for (XmppBackend *b : {&pc, &phone, &friendly})
            QVERIFY(online(*b));
        Arrivals got(pc), onPhone(phone);
        QSignalSpy read(&pc, &Backend::chatRead);
        QSignalSpy phoneStatus(&phone, &Backend::messageStatus);
        phone.send(
            outgoing(QStringLiteral("olim_phone"), QStringLiteral("dilnoza@localhost"), QStringLiteral("Salom")));
        QVERIFY(QTest::qWaitFor([&] { return got.count(QStringLiteral("olim_phone")) == 1; }, 10000));
        const Message mine = *got.find(QStringLiteral("olim_phone"));
        QVERIFY(mine.isOwn());
        QCOMPARE(mine.chatId, QStringLiteral("dilnoza@localhost"));
        // Sent: the server has taken everything before it, the phone's
        // presence among it, so that it is given what comes to the user.
        QVERIFY(QTest::qWaitFor(
            [&] { return statusesOf(phoneStatus, QStringLiteral("olim_phone")).contains(MessageStatus::Sent); },
            10000));
        friendly.send(outgoing(QStringLiteral("to_olim"), olim, QStringLiteral("Va alaykum")));
        QVERIFY(QTest::qWaitFor([&] { return got.count(QStringLiteral("to_olim")) == 1; }, 10000));
        // The phone marks only what it has.
        QVERIFY(QTest::qWaitFor([&] { return onPhone.count(QStringLiteral("to_olim")) == 1; }, 10000));
        phone.markRead(QStringLiteral("dilnoza@localhost"), QStringLiteral("to_olim"));
        QVERIFY(QTest::qWaitFor([&] { return !read.isEmpty(); }, 10000));
        QCOMPARE(read.first(), (QVariantList{QStringLiteral("dilnoza@localhost"), QStringLiteral("to_olim")}));
    }

    // Scrolling up past what this run knows: the page before a stored
    // message, found by its server id, or by its time when it has none.
    void historyBeforeAMessageOfAnEarlierRun()
    {
        XmppBackend writer(account(m_server, QStringLiteral("nodir")), m_clock, m_scheduler);
        XmppBackend reader(account(m_server, QStringLiteral("olim")), m_clock, m_scheduler);
        writer.start();
        reader.start();
        QVERIFY(online(writer));
        QVERIFY(online(reader));
        Arrivals got(reader);
        for (int k = 0; k < 4; ++k) {
            writer.send(
                outgoing(QStringLiteral("old_%1").arg(k), QStringLiteral("olim@localhost"), QString::number(k)));
            QVERIFY(QTest::qWaitFor([&] { return got.count(QStringLiteral("old_%1").arg(k)) == 1; }, 10000));
            QTest::qWait(5);
        }
        const Message newest = *got.find(QStringLiteral("old_3"));
        XmppBackend later(account(m_server, QStringLiteral("olim")), m_clock, m_scheduler);
        later.start();
        QVERIFY(online(later));
        QSignalSpy page(&later, &Backend::historyPage);
        Message byServerId = newest;
        byServerId.time = QDateTime();
        later.requestHistoryBefore(byServerId, 4);
        Message byTime = newest;
        byTime.serverId.reset();
        later.requestHistoryBefore(byTime, 4);
        QVERIFY(QTest::qWaitFor([&] { return page.size() == 2; }, 10000));
        for (const QList<QVariant> &args : std::as_const(page)) {
            QCOMPARE(args.at(1).toString(), QStringLiteral("old_3"));
            // The archive keeps the receipts too: a page holds fewer messages
            // than it was asked for, the newest ones just before old_3.
            QStringList ids;
            for (const Message &m : args.at(2).value<QList<Message>>())
                ids << m.id;
            QVERIFY2(!ids.isEmpty() && ids.constLast() == QStringLiteral("old_2") && !ids.contains("old_3"),
                     qPrintable(ids.join(QLatin1Char(' '))));
            QVERIFY(ids == QStringList({"old_1", "old_2"}) || ids == QStringList({"old_2"}));
        }
    }

    // A password the server does not take is not tried again: the backend
    // says it was turned away, and why, with nothing scheduled.
    void aRefusedPasswordIsNotTriedAgain()
    {
        ManualTime time;
        XmppAccount wrong = account(m_server, QStringLiteral("aziza"));
        wrong.password = QStringLiteral("boshqa");
        XmppBackend aziza(wrong, time, time);
        QSignalSpy changes(&aziza, &Backend::connectionChanged);
        aziza.start();
        QVERIFY(QTest::qWaitFor([&] { return aziza.connection() == Backend::Connection::Refused; }, 10000));
        QCOMPARE(aziza.refusal(), Backend::Refusal::Password);
        QCOMPARE(changes.last().at(0).value<Backend::Connection>(), Backend::Connection::Refused);
        QCOMPARE(time.pending(), 0);
    }

    // Connected and left alone: the network thread sleeps, and the one timer
    // is the keep-alive, minutes away; once due, it asks the server only
    // after the connection has been quiet.
    void anIdleConnectionCostsNothing()
    {
        ManualTime time;
        XmppBackend aziza(account(m_server, QStringLiteral("aziza")), time, time);
        aziza.start();
        QVERIFY(online(aziza));
        QTest::qWait(300); // the answers to signing in (roster, carbons) settle
        const qint64 before = networkWakeUps();
        QVERIFY(before >= 0);
        QCOMPARE(time.pending(), 1);
        time.advance(10000);
        QTest::qWait(2000);
        QCOMPARE(networkWakeUps(), before);
        QCOMPARE(time.pending(), 1);
        // The first tick finds what came at sign-in; the second asks.
        time.advance(XmppBackend::keepAliveMs);
        QTest::qWait(100);
        QCOMPARE(networkWakeUps(), before);
        time.advance(XmppBackend::keepAliveMs);
        QVERIFY(QTest::qWaitFor([&] { return networkWakeUps() > before; }, 5000));
        QCOMPARE(aziza.connection(), Backend::Connection::Online);
    }

    void reconnectionWaitsDoubleUpToAMinute_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("waitMs");
        QTest::newRow("first") << 0 << 1000;
        QTest::newRow("second") << 1 << 2000;
        QTest::newRow("third") << 2 << 4000;
        QTest::newRow("sixth") << 5 << 32000;
        QTest::newRow("seventh: a minute") << 6 << 60000;
        QTest::newRow("and no more") << 40 << 60000;
        QTest::newRow("nonsense") << -3 << 1000;
    }
    void reconnectionWaitsDoubleUpToAMinute()
    {
        QFETCH(int, failures);
        QTEST(XmppBackend::reconnectDelayMs(failures), "waitMs");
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

    // Adding someone asks to see their presence; they see it only once they
    // add the user too (a stranger's request is never taken by itself), and
    // from then on each sees the other come and go.
    void peopleWhoAddEachOtherSeeEachOthersPresence()
    {
        const QString farruxJid = QStringLiteral("farrux@localhost"), gulnoraJid = QStringLiteral("gulnora@localhost");
        XmppBackend farrux(account(m_server, QStringLiteral("farrux")), m_clock, m_scheduler);
        auto gulnora =
            std::make_unique<XmppBackend>(account(m_server, QStringLiteral("gulnora")), m_clock, m_scheduler);
        farrux.start();
        gulnora->start();
        QVERIFY(online(farrux));
        QVERIFY(online(*gulnora));
        QSignalSpy farruxSees(&farrux, &Backend::contactChanged);
        QSignalSpy gulnoraSees(gulnora.get(), &Backend::contactChanged);
        QSignalSpy farruxGot(&farrux, &Backend::messageReceived);
        QSignalSpy gulnoraGot(gulnora.get(), &Backend::messageReceived);

        farrux.addContact(QStringLiteral(" Gulnora@LOCALHOST "));
        QVERIFY(QTest::qWaitFor([&] { return personIn(farruxSees, gulnoraJid).has_value(); }, 10000));
        QCOMPARE(personIn(farruxSees, gulnoraJid)->address, std::optional<QString>(gulnoraJid));
        QCOMPARE(personIn(farruxSees, gulnoraJid)->firstName, QStringLiteral("gulnora"));

        // A message each way: whatever the request led to has arrived by then.
        farrux.send(outgoing(QStringLiteral("f1"), gulnoraJid, QStringLiteral("Salom")));
        QVERIFY(QTest::qWaitFor([&] { return !gulnoraGot.isEmpty(); }, 10000));
        gulnora->send(outgoing(QStringLiteral("g1"), farruxJid, QStringLiteral("Kim bu?")));
        QVERIFY(QTest::qWaitFor([&] { return !farruxGot.isEmpty(); }, 10000));
        QVERIFY(!everOnline(farruxSees, gulnoraJid));
        QVERIFY(!personIn(gulnoraSees, farruxJid));

        gulnora->addContact(farruxJid);
        QVERIFY(QTest::qWaitFor([&] { return everOnline(farruxSees, gulnoraJid); }, 10000));
        QVERIFY(QTest::qWaitFor([&] { return everOnline(gulnoraSees, farruxJid); }, 10000));

        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        gulnora.reset();
        QVERIFY(QTest::qWaitFor([&] { return !personIn(farruxSees, gulnoraJid)->isOnline; }, 10000));
        const std::optional<QDateTime> seen = personIn(farruxSees, gulnoraJid)->lastSeen;
        QVERIFY(seen && *seen >= before && *seen <= QDateTime::currentDateTime());
    }

    // Someone who left before the user came online: the server says since when.
    void lastSeenComesFromTheServer()
    {
        const QString gulnoraJid = QStringLiteral("gulnora@localhost");
        {
            XmppBackend gulnora(account(m_server, QStringLiteral("gulnora")), m_clock, m_scheduler);
            gulnora.start();
            QVERIFY(online(gulnora));
        }
        // The server counts in whole seconds; 0 would say it does not know.
        QTest::qWait(1200);
        XmppBackend farrux(account(m_server, QStringLiteral("farrux")), m_clock, m_scheduler);
        QSignalSpy sees(&farrux, &Backend::contactChanged);
        farrux.start();
        QVERIFY(QTest::qWaitFor(
            [&] {
                const std::optional<PvUser> g = personIn(sees, gulnoraJid);
                return g && g->lastSeen;
            },
            10000));
        const PvUser g = *personIn(sees, gulnoraJid);
        QVERIFY(!g.isOnline);
        const QDateTime now = QDateTime::currentDateTime();
        QVERIFY2(*g.lastSeen <= now.addSecs(-1) && *g.lastSeen >= now.addSecs(-60),
                 qPrintable(g.lastSeen->toString(Qt::ISODateWithMs)));
    }

    // A picture a contact publishes reaches the others as a round copy of
    // our own making, kept in the account's folder.
    void aPublishedPictureIsShownAsOurOwnCopy()
    {
        const QString gulnoraJid = QStringLiteral("gulnora@localhost");
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(QColor(0x22, 0xB3, 0x66));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&buffer, "PNG"));
        const QString hash = QString::fromLatin1(QCryptographicHash::hash(png, QCryptographicHash::Sha1).toHex());

        QTemporaryDir pictures;
        XmppBackend farrux(account(m_server, QStringLiteral("farrux")), m_clock, m_scheduler);
        farrux.setAvatarFolder(pictures.filePath(QStringLiteral("farrux")));
        XmppBackend gulnora(account(m_server, QStringLiteral("gulnora")), m_clock, m_scheduler);
        QSignalSpy sees(&farrux, &Backend::contactChanged);
        farrux.start();
        gulnora.start();
        QVERIFY(online(farrux));
        QVERIFY(online(gulnora));
        QVERIFY(QTest::qWaitFor([&] { return everOnline(sees, gulnoraJid); }, 10000));

        gulnora.link().send(publish(QStringLiteral("urn:xmpp:avatar:data"), hash,
                                    XmlElement(QStringLiteral("data"), QStringLiteral("urn:xmpp:avatar:data"))
                                        .withText(QString::fromLatin1(png.toBase64()))));
        gulnora.link().send(publish(QStringLiteral("urn:xmpp:avatar:metadata"), hash,
                                    XmlElement(QStringLiteral("metadata"), QStringLiteral("urn:xmpp:avatar:metadata"))
                                        .add(XmlElement(QStringLiteral("info"))
                                                 .set(QStringLiteral("bytes"), QString::number(png.size()))
                                                 .set(QStringLiteral("id"), hash)
                                                 .set(QStringLiteral("type"), QStringLiteral("image/png"))
                                                 .set(QStringLiteral("width"), QStringLiteral("64"))
                                                 .set(QStringLiteral("height"), QStringLiteral("48")))));
        // The server announces the picture with the next presence.
        gulnora.link().send(XmlElement(QStringLiteral("presence")));
        QVERIFY(QTest::qWaitFor(
            [&] {
                const std::optional<PvUser> g = personIn(sees, gulnoraJid);
                return g && g->avatar;
            },
            10000));
        const QString path = *personIn(sees, gulnoraJid)->avatar;
        QCOMPARE(path, AvatarFile::pathFor(pictures.filePath(QStringLiteral("farrux")), hash));
        const QImage kept(path);
        QCOMPARE(kept.size(), QSize(AvatarFile::side, AvatarFile::side));
        QCOMPARE(qAlpha(kept.pixel(0, 0)), 0);
        QCOMPARE(QColor(kept.pixel(AvatarFile::side / 2, AvatarFile::side / 2)), QColor(0x22, 0xB3, 0x66));
    }

    // The server tells of a contact's new picture as it is published, once it
    // knows from the user's presence that this client wants to hear of it:
    // no new presence of theirs is needed, and an empty one takes it down.
    void aPictureChangeIsHeardAsItIsPublished()
    {
        const QString sardorJid = QStringLiteral("sardor@localhost"), tohirJid = QStringLiteral("tohir@localhost");
        QTemporaryDir pictures;
        const QString folder = pictures.filePath(QStringLiteral("sardor"));
        XmppBackend sardor(account(m_server, QStringLiteral("sardor")), m_clock, m_scheduler);
        sardor.setAvatarFolder(folder);
        XmppBackend tohir(account(m_server, QStringLiteral("tohir")), m_clock, m_scheduler);
        QSignalSpy sees(&sardor, &Backend::contactChanged), seen(&tohir, &Backend::contactChanged);
        sardor.start();
        tohir.start();
        QVERIFY(online(sardor));
        QVERIFY(online(tohir));
        sardor.addContact(tohirJid);
        tohir.addContact(sardorJid);
        // Both ways: the server learns that Sardor wants to hear of Tohir's
        // picture from Sardor's presence reaching Tohir.
        QVERIFY(QTest::qWaitFor([&] { return everOnline(sees, tohirJid) && everOnline(seen, sardorJid); }, 10000));

        const auto shows = [&](const QString &path) {
            return QTest::qWaitFor(
                [&] {
                    const std::optional<PvUser> t = personIn(sees, tohirJid);
                    return t && t->avatar.value_or(QString()) == path;
                },
                10000);
        };
        const QByteArray green = pngOf(QColor(0x22, 0xB3, 0x66)), blue = pngOf(QColor(0x2E, 0x7C, 0xF6));
        publishPicture(tohir, green);
        QVERIFY(shows(AvatarFile::pathFor(folder, sha1Of(green))));
        QCOMPARE(
            QColor(
                QImage(AvatarFile::pathFor(folder, sha1Of(green))).pixel(AvatarFile::side / 2, AvatarFile::side / 2)),
            QColor(0x22, 0xB3, 0x66));
        publishPicture(tohir, blue);
        QVERIFY(shows(AvatarFile::pathFor(folder, sha1Of(blue))));
        QCOMPARE(
            QColor(QImage(AvatarFile::pathFor(folder, sha1Of(blue))).pixel(AvatarFile::side / 2, AvatarFile::side / 2)),
            QColor(0x2E, 0x7C, 0xF6));
        // Bytes that are not the picture announced are not taken, as those
        // of a presence's are not: the one shown stays.
        const QString claimed = sha1Of(pngOf(QColor(0xE5, 0x39, 0x35)));
        QSignalSpy fetched(&sardor.link(), &XmppLink::received);
        publishPicture(tohir, green, claimed);
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (const QList<QVariant> &args : fetched) {
                    const XmlElement e = args.at(0).value<XmlElement>();
                    const XmlElement *pubsub =
                        e.child(QStringLiteral("pubsub"), QStringLiteral("http://jabber.org/protocol/pubsub"));
                    const XmlElement *items = pubsub ? pubsub->child(QStringLiteral("items")) : nullptr;
                    const XmlElement *item = items ? items->child(QStringLiteral("item")) : nullptr;
                    if (e.name == QStringLiteral("iq") && item && item->attribute(QStringLiteral("id")) == claimed)
                        return true;
                }
                return false;
            },
            10000));
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        QCoreApplication::processEvents();
        QVERIFY(!QFile::exists(AvatarFile::pathFor(folder, claimed)));
        QCOMPARE(personIn(sees, tohirJid)->avatar, std::optional<QString>(AvatarFile::pathFor(folder, sha1Of(blue))));
        publishPicture(tohir, {});
        QVERIFY(shows(QString()));
        QVERIFY(personIn(sees, tohirJid)->isOnline);
    }

    // The name the user gave themselves on the server: the published nickname
    // first, then the vCard's full name, else the address's local part.
    void theAccountsOwnNameComesFromTheServer()
    {
        const auto nameAtStart = [&] {
            XmppBackend umida(account(m_server, QStringLiteral("umida")), m_clock, m_scheduler);
            QSignalSpy named(&umida, &Backend::ownNameChanged);
            umida.start();
            if (!online(umida) || !QTest::qWaitFor([&] { return !named.isEmpty(); }, 10000))
                return QStringLiteral("(none)");
            return named.last().at(0).toString();
        };
        QCOMPARE(nameAtStart(), QStringLiteral("umida"));
        {
            XmppBackend umida(account(m_server, QStringLiteral("umida")), m_clock, m_scheduler);
            umida.start();
            QVERIFY(online(umida));
            // One line, cut to a name's length, however the card has it.
            QVERIFY(answered(
                umida,
                XmlElement(QStringLiteral("iq"))
                    .set(QStringLiteral("type"), QStringLiteral("set"))
                    .set(QStringLiteral("id"), QStringLiteral("card"))
                    .add(XmlElement(QStringLiteral("vCard"), QStringLiteral("vcard-temp"))
                             .add(XmlElement(QStringLiteral("FN"))
                                      .withText(QStringLiteral("  Umida\n Karimova ") + QString(300, QLatin1Char('x'))))
                             .add(XmlElement(QStringLiteral("NICKNAME")).withText(QStringLiteral("umi"))))));
        }
        const QString fromCard = nameAtStart();
        QCOMPARE(fromCard.size(), XmppPeople::maxNameLength);
        QVERIFY2(fromCard.startsWith(QStringLiteral("Umida Karimova x")), qPrintable(fromCard));
        const auto nick = [](const QString &text) {
            return publish(
                QStringLiteral("http://jabber.org/protocol/nick"), QStringLiteral("current"),
                XmlElement(QStringLiteral("nick"), QStringLiteral("http://jabber.org/protocol/nick")).withText(text));
        };
        const auto hears = [](QSignalSpy &named, const QString &name) {
            return QTest::qWaitFor([&] { return !named.isEmpty() && named.last().at(0).toString() == name; }, 10000);
        };
        {
            XmppBackend umida(account(m_server, QStringLiteral("umida")), m_clock, m_scheduler);
            QSignalSpy named(&umida, &Backend::ownNameChanged);
            umida.start();
            QVERIFY(online(umida));
            QVERIFY(hears(named, fromCard));
            // Changed while signed in (here, or on another device): heard as it is published.
            QVERIFY(answered(umida, nick(QStringLiteral("Umi"))));
            QVERIFY(hears(named, QStringLiteral("Umi")));
            // An emptied nickname gives the card's name back.
            QVERIFY(answered(umida, nick(QStringLiteral("  "))));
            QVERIFY(hears(named, fromCard));
            QVERIFY(answered(umida, nick(QStringLiteral("Umi"))));
            QVERIFY(hears(named, QStringLiteral("Umi")));
        }
        QCOMPARE(nameAtStart(), QStringLiteral("Umi"));
    }
};

QTEST_GUILESS_MAIN(TestXmppBackend)
#include "tst_xmpp_backend.moc"

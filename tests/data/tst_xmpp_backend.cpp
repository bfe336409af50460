#include "data/xmpp/avatar_file.h"
#include "data/xmpp/xmpp_backend.h"
#include "platform/clock.h"
#include "platform/qt_scheduler.h"
#include "support/prosody_server.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Two accounts on a real Prosody on loopback, each behind the seam the
// screens use: what one does, the other's events show.

namespace {

XmppAccount account(const ProsodyServer &server, const QString &name)
{
    XmppAccount a;
    a.jid = name + QStringLiteral("@localhost");
    a.password = QStringLiteral("parol-") + name;
    a.host = QStringLiteral("127.0.0.1");
    a.port = server.port();
    a.caFile = server.certificateFile();
    return a;
}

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

bool online(XmppBackend &b)
{
    return QTest::qWaitFor([&] { return b.connection() == Backend::Connection::Online; }, 20000);
}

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

bool everOnline(const QSignalSpy &spy, const QString &id)
{
    for (const QList<QVariant> &args : spy) {
        const PvUser u = args.at(0).value<PvUser>();
        if (u.id == id && u.isOnline)
            return true;
    }
    return false;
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

// The statuses reported for one message, in order.
QList<MessageStatus> statusesOf(const QSignalSpy &spy, const QString &id)
{
    QList<MessageStatus> out;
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
    SystemClock m_clock;
    QtScheduler m_scheduler;

private slots:
    void initTestCase()
    {
        const QString why = m_server.start();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        for (const QString &name : {QStringLiteral("aziza"), QStringLiteral("bekzod"), QStringLiteral("dilnoza"),
                                    QStringLiteral("farrux"), QStringLiteral("gulnora")})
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
        QSignalSpy status(&aziza, &Backend::messageStatus);
        QSignalSpy got(&bekzod, &Backend::messageReceived);
        QSignalSpy typing(&bekzod, &Backend::typingChanged);
        QSignalSpy edited(&bekzod, &Backend::messageEdited);
        QSignalSpy deleted(&bekzod, &Backend::messageDeleted);

        aziza.setTyping(QStringLiteral("bekzod@localhost"), true);
        QVERIFY(QTest::qWaitFor([&] { return !typing.isEmpty(); }, 10000));
        QCOMPARE(typing.first().at(0).toString(), QStringLiteral("aziza@localhost"));
        QCOMPARE(typing.first().at(1).toBool(), true);

        aziza.send(outgoing(QStringLiteral("local_1"), QStringLiteral("bekzod@localhost"),
                            QStringLiteral("Salom, <b>Bekzod</b>!")));
        QVERIFY(QTest::qWaitFor([&] { return !got.isEmpty(); }, 10000));
        const Message m = got.first().at(0).value<Message>();
        QCOMPARE(m.id, QStringLiteral("local_1"));
        QCOMPARE(m.chatId, QStringLiteral("aziza@localhost"));
        QCOMPARE(m.senderId, QStringLiteral("aziza@localhost"));
        QCOMPARE(m.text, QStringLiteral("Salom, <b>Bekzod</b>!"));
        QVERIFY(QTest::qWaitFor(
            [&] { return statusesOf(status, QStringLiteral("local_1")).contains(MessageStatus::Delivered); }, 10000));

        bekzod.markRead(QStringLiteral("aziza@localhost"), QStringLiteral("local_1"));
        QVERIFY(QTest::qWaitFor(
            [&] { return statusesOf(status, QStringLiteral("local_1")).contains(MessageStatus::Read); }, 10000));
        QCOMPARE(statusesOf(status, QStringLiteral("local_1")),
                 (QList<MessageStatus>{MessageStatus::Sent, MessageStatus::Delivered, MessageStatus::Read}));
        QCOMPARE(status.first().at(0).toString(), QStringLiteral("bekzod@localhost"));

        aziza.edit(QStringLiteral("bekzod@localhost"), QStringLiteral("local_1"), QStringLiteral("Salom, Bekzod!"));
        QVERIFY(QTest::qWaitFor([&] { return !edited.isEmpty(); }, 10000));
        QCOMPARE(edited.first().at(1).toString(), QStringLiteral("local_1"));
        QCOMPARE(edited.first().at(2).toString(), QStringLiteral("Salom, Bekzod!"));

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
        QVERIFY(QTest::qWaitFor([&] { return got.size() == 1; }, 10000));
        // Dilnoza refers to Aziza's message id in her own chat with each.
        dilnoza.edit(QStringLiteral("bekzod@localhost"), QStringLiteral("local_7"), QStringLiteral("Soxta"));
        dilnoza.remove(QStringLiteral("bekzod@localhost"), QStringLiteral("local_7"));
        dilnoza.send(
            outgoing(QStringLiteral("local_7"), QStringLiteral("bekzod@localhost"), QStringLiteral("Xuddi shu id")));
        dilnoza.send(outgoing(QStringLiteral("probe"), QStringLiteral("bekzod@localhost"), QStringLiteral("oxirgi")));
        QVERIFY(QTest::qWaitFor([&] { return got.size() == 2; }, 10000));
        QCOMPARE(got.last().at(0).value<Message>().id, QStringLiteral("probe"));
        QVERIFY(edited.isEmpty());
        QVERIFY(deleted.isEmpty());
    }

    // Written while the connection is not up yet: they wait as Sending and
    // go out in order once it is.
    void messagesWrittenOfflineGoOutInOrder()
    {
        XmppBackend aziza(account(m_server, QStringLiteral("aziza")), m_clock, m_scheduler);
        XmppBackend bekzod(account(m_server, QStringLiteral("bekzod")), m_clock, m_scheduler);
        bekzod.start();
        QVERIFY(online(bekzod));
        QSignalSpy got(&bekzod, &Backend::messageReceived);
        QSignalSpy status(&aziza, &Backend::messageStatus);
        for (int k = 1; k <= 3; ++k)
            aziza.send(
                outgoing(QStringLiteral("off_%1").arg(k), QStringLiteral("bekzod@localhost"), QString::number(k)));
        QVERIFY(status.isEmpty());
        aziza.start();
        QVERIFY(QTest::qWaitFor([&] { return got.size() == 3; }, 20000));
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
        QVERIFY(QTest::qWaitFor([&] { return aziza.connection() != Backend::Connection::Online; }, 10000));
        aziza.send(
            outgoing(QStringLiteral("late_1"), QStringLiteral("bekzod@localhost"), QStringLiteral("Qaytdingmi?")));
        const QString why = m_server.restart();
        QVERIFY2(why.isEmpty(), qPrintable(why));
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
        XmppBackend aziza(account(m_server, QStringLiteral("aziza")), m_clock, m_scheduler);
        aziza.start();
        QVERIFY(online(aziza));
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
            QCOMPARE(m.chatId, QStringLiteral("bekzod@localhost"));
            texts << m.text;
        }
        QVERIFY2(!texts.contains(QStringLiteral("Salom, <b>Bekzod</b>!")) &&
                     !texts.contains(QStringLiteral("Salom, Bekzod!")),
                 qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY2(texts.contains(QStringLiteral("Asl matn")), qPrintable(texts.join(QLatin1Char('|'))));
        // Oldest first.
        const qsizetype one = texts.indexOf(QStringLiteral("1")), three = texts.indexOf(QStringLiteral("3"));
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
};

QTEST_GUILESS_MAIN(TestXmppBackend)
#include "tst_xmpp_backend.moc"

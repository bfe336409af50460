// An account on a real Prosody over a lasting store, killed mid-send and
// started again over the same file: every message ends delivered once.
#include "data/store/sqlite_message_store.h"
#include "data/store_test_util.h"
#include "platform/clock.h"
#include "platform/qt_scheduler.h"
#include "state/account_session.h"
#include "state/chats_notifier.h"
#include "state/messages_notifier.h"
#include "support/xmpp_test_util.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace XmppTest;

namespace {

const QString aziza = QStringLiteral("aziza@localhost");
const QString bekzod = QStringLiteral("bekzod@localhost");

} // namespace

class TstAccountSessionXmpp : public QObject
{
    Q_OBJECT

    ProsodyServer m_server;
    QTemporaryDir m_dir;
    SystemClock m_clock;
    QtScheduler m_scheduler;

    QString path() const { return m_dir.filePath(QLatin1String(QTest::currentTestFunction()) + ".db"); }

    // Aziza's account on this device; `reachable` false points it at a port
    // where nothing listens.
    std::unique_ptr<AccountSession> open(bool reachable = true)
    {
        XmppAccount a = account(m_server, QStringLiteral("aziza"));
        if (!reachable) {
            QTcpServer closed;
            if (closed.listen(QHostAddress::LocalHost, 0))
                a.port = closed.serverPort();
        }
        return std::make_unique<AccountSession>(std::make_unique<XmppBackend>(a, m_clock, m_scheduler),
                                                std::make_unique<SqliteMessageStore>(path()), nullptr, m_clock);
    }
    int copiesOnTheServer(const QString &id)
    {
        return copiesInArchive(account(m_server, QStringLiteral("bekzod")), aziza).value(id, 0);
    }
    static XmppBackend &backendOf(AccountSession &s) { return static_cast<XmppBackend &>(s.backend()); }
    static SqliteMessageStore &storeOf(AccountSession &s) { return static_cast<SqliteMessageStore &>(s.store()); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString why = m_server.start();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        for (const QString &name : {QStringLiteral("aziza"), QStringLiteral("bekzod")})
            QVERIFY(m_server.addAccount(name, QStringLiteral("parol-") + name));
    }

    // Killed before the message left: the next start sends it.
    void killedBeforeTheServerHadIt()
    {
        XmppBackend other(account(m_server, QStringLiteral("bekzod")), m_clock, m_scheduler);
        other.start();
        QVERIFY(online(other));
        Arrivals got(other);
        QString id;
        {
            std::unique_ptr<AccountSession> session = open(false);
            MessagesNotifier &conversation = *session->messages(bekzod);
            conversation.send(QStringLiteral("Yo'lda qolgan"));
            id = conversation.state().constLast().id;
            storeOf(*session).waitForWrites();
        }
        std::unique_ptr<AccountSession> session = open();
        QVERIFY(QTest::qWaitFor([&] { return got.count(id) == 1; }, 20000));
        QCOMPARE(got.find(id)->text, QStringLiteral("Yo'lda qolgan"));
        QVERIFY(QTest::qWaitFor(
            [&] {
                storeOf(*session).waitForWrites();
                const auto kept = StoreTest::message(storeOf(*session), bekzod, id);
                return kept && kept->status >= MessageStatus::Sent;
            },
            10000));
        QTest::qWait(300);
        QCOMPARE(got.count(id), 1);
        QCOMPARE(copiesOnTheServer(id), 1);
    }

    // Killed after the server had it, before this device heard so: the next
    // start finds it in the archive, takes it as sent, and does not send it
    // again.
    void killedAfterTheServerHadIt()
    {
        XmppBackend other(account(m_server, QStringLiteral("bekzod")), m_clock, m_scheduler);
        other.start();
        QVERIFY(online(other));
        Arrivals got(other);
        QString id;
        {
            std::unique_ptr<AccountSession> session = open();
            QVERIFY(online(backendOf(*session)));
            // Something from the server to catch up from.
            other.send(outgoing(QStringLiteral("oldin"), aziza, QStringLiteral("Salom")));
            MessagesNotifier &conversation = *session->messages(bekzod);
            QVERIFY(QTest::qWaitFor([&] { return conversation.message(QStringLiteral("oldin")); }, 10000));
            conversation.send(QStringLiteral("Yetib bordimi?"));
            id = conversation.state().constLast().id;
            QVERIFY(QTest::qWaitFor([&] { return got.count(id) == 1; }, 10000));
            storeOf(*session).waitForWrites();
        }
        {
            // The kill came before the answer was written.
            SqliteMessageStore store(path());
            QVERIFY(StoreTest::stored(
                [&](auto done) { store.updateMessage(bekzod, id, {.status = MessageStatus::Sending}, done); }));
        }
        std::unique_ptr<AccountSession> session = open();
        XmppBackend &backend = backendOf(*session);
        QVERIFY(online(backend));
        QVERIFY(QTest::qWaitFor([&] { return !backend.catchingUp(); }, 10000));
        QVERIFY(QTest::qWaitFor(
            [&] {
                storeOf(*session).waitForWrites();
                return StoreTest::message(storeOf(*session), bekzod, id)->status == MessageStatus::Sent;
            },
            10000));
        QTest::qWait(300);
        QCOMPARE(got.count(id), 1);
        QCOMPARE(copiesOnTheServer(id), 1);
        // And what the archive gave is not shown twice.
        MessagesNotifier &conversation = *session->messages(bekzod);
        QVERIFY(QTest::qWaitFor([&] { return conversation.loaded(); }, 10000));
        int copies = 0;
        for (const Message &m : conversation.state())
            copies += m.id == id ? 1 : 0;
        QCOMPARE(copies, 1);
    }

    // A message deleted on this device stays gone though the archive keeps
    // it: the next start's chat list, history page and catch-up all offer it
    // again and none brings it back, while the peer's other messages come.
    void aMessageDeletedHereStaysGone()
    {
        const QString vali = QStringLiteral("vali@localhost");
        QVERIFY(m_server.addAccount(QStringLiteral("vali"), QStringLiteral("parol-vali")));
        XmppBackend other(account(m_server, QStringLiteral("vali")), m_clock, m_scheduler);
        QSignalSpy statuses(&other, &Backend::messageStatus);
        other.start();
        QVERIFY(online(other));
        const auto sendFromVali = [&](const QString &id, const QString &text) {
            other.send(outgoing(id, aziza, text));
            return QTest::qWaitFor([&] { return statusesOf(statuses, id).contains(MessageStatus::Sent); }, 10000);
        };
        const auto offered = [](const QSignalSpy &spy, int at, const QString &id) {
            for (const QList<QVariant> &args : spy) {
                for (const Message &m : args.at(at).value<QList<Message>>()) {
                    if (m.id == id)
                        return true;
                }
            }
            return false;
        };
        {
            std::unique_ptr<AccountSession> session = open();
            QVERIFY(online(backendOf(*session)));
            MessagesNotifier &conversation = *session->messages(vali);
            QVERIFY(sendFromVali(QStringLiteral("v1"), QStringLiteral("Birinchi")));
            QVERIFY(sendFromVali(QStringLiteral("v2"), QStringLiteral("Ikkinchi")));
            QVERIFY(QTest::qWaitFor([&] { return conversation.message(QStringLiteral("v2")); }, 10000));
            conversation.deleteHere(QStringLiteral("v2"));
            QVERIFY(!conversation.message(QStringLiteral("v2")));
            storeOf(*session).waitForWrites();
        }
        {
            // The deleted one is the newest the server has of this chat.
            std::unique_ptr<AccountSession> session = open();
            XmppBackend &backend = backendOf(*session);
            QSignalSpy listed(&backend, &Backend::chatsLoaded);
            QSignalSpy pages(&backend, &Backend::historyPage);
            MessagesNotifier &conversation = *session->messages(vali);
            QVERIFY(online(backend));
            // The conversation's newest page, asked again now that the server answers.
            pages.clear();
            backend.requestHistory(vali, {}, MessagesNotifier::pageSize);
            QVERIFY(QTest::qWaitFor([&] { return !listed.isEmpty() && !pages.isEmpty(); }, 10000));
            QVERIFY(offered(pages, 2, QStringLiteral("v2")));
            bool listedAsLast = false;
            for (const Chat &c : listed.first().at(0).value<QList<Chat>>())
                listedAsLast = listedAsLast || (c.id == vali && c.lastMessage.id == QStringLiteral("v2"));
            QVERIFY(listedAsLast);
            QVERIFY(QTest::qWaitFor([&] { return conversation.message(QStringLiteral("v1")); }, 10000));
            QVERIFY(!conversation.message(QStringLiteral("v2")));
            QCOMPARE(session->chats()->find(vali)->lastMessage.id, QStringLiteral("v1"));
            storeOf(*session).waitForWrites();
        }
        // Written while this device was away (it comes as the server kept it
        // for this device, or caught up): the catch-up passes the deleted one.
        QVERIFY(sendFromVali(QStringLiteral("v3"), QStringLiteral("Uchinchi")));
        std::unique_ptr<AccountSession> session = open();
        XmppBackend &backend = backendOf(*session);
        QSignalSpy caught(&backend, &Backend::messagesCaughtUp);
        QVERIFY(online(backend));
        QVERIFY(QTest::qWaitFor([&] { return !backend.catchingUp(); }, 10000));
        QVERIFY(offered(caught, 0, QStringLiteral("v2")));
        MessagesNotifier &conversation = *session->messages(vali);
        QVERIFY(QTest::qWaitFor([&] { return conversation.message(QStringLiteral("v3")); }, 10000));
        QVERIFY(sendFromVali(QStringLiteral("v4"), QStringLiteral("To'rtinchi")));
        QVERIFY(QTest::qWaitFor([&] { return conversation.message(QStringLiteral("v4")); }, 10000));
        QVERIFY(!conversation.message(QStringLiteral("v2")));
        storeOf(*session).waitForWrites();
        QStringList kept;
        for (const Message &m : StoreTest::history(storeOf(*session), vali))
            kept << m.id;
        QCOMPARE(kept, (QStringList{"v1", "v3", "v4"}));
    }
};

QTEST_GUILESS_MAIN(TstAccountSessionXmpp)
#include "tst_account_session_xmpp.moc"

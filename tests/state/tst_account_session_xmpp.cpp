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
};

QTEST_GUILESS_MAIN(TstAccountSessionXmpp)
#include "tst_account_session_xmpp.moc"

// Catching up on 10 000 archived messages of one conversation from a chat
// server of the bench's own on 127.0.0.1: the app's CPU time beside the wall
// time the catch-up takes. The app's side is what a signed-in window runs:
// an AccountSession over an XmppBackend and an SQLite store, with its chat
// list. The store holds the conversation's first message, as a device that
// was away holds what came before; the session's own catch-up at sign-in
// fetches everything after it (messagesCaughtUp, page by page), the session
// adds it to the store and the list, and the time runs from the moment the
// account is online until the store has written the last of it.
// The CPU time is the whole process's (getrusage, the figure held to the
// budget), with its UI, network and store threads apart (/proc) and the UI
// and network threads' share on its own; the server's is shown beside it.
//
// Twice: with the archive in files, as a server keeps it, and in memory, the
// fastest server there is and so the hardest test of the ratio. The archive
// is filled beforehand by two bare library clients taking turns, so it holds
// both sides of a conversation. `bench_xmpp_catch_up internal|memory` runs one.
#include "../tests/data/store_test_util.h"
#include "data/store/sqlite_message_store.h"
#include "data/xmpp/xmpp_backend.h"
#include "platform/clock.h"
#include "platform/qt_scheduler.h"
#include "state/account_session.h"
#include "thread_cpu.h"
#include "xmpp_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

using namespace XmppFixture;

namespace {

constexpr int archived = 10000;
constexpr double budgetPercent = 10;

QString ms(double v)
{
    return QString::number(v, 'f', 0) + QStringLiteral(" ms");
}

// The conversation's oldest archived message, as the store of a device that
// was there then keeps it.
Message firstMessage(const ProsodyServer &server, const Login &me, const QString &chat)
{
    SystemClock clock;
    QtScheduler scheduler;
    XmppBackend backend(account(server, me), clock, scheduler);
    std::optional<Message> first;
    QObject::connect(&backend, &Backend::connectionChanged, &backend, [&](Backend::Connection c) {
        if (c == Backend::Connection::Online)
            backend.requestHistory(chat, {}, 1);
    });
    QObject::connect(&backend, &Backend::historyPage, &backend,
                     [&](const QString &, const QString &, const QList<Message> &page, bool) {
                         if (!page.isEmpty())
                             first = page.first();
                     });
    backend.start();
    if (!QTest::qWaitFor([&] { return first.has_value(); }, 30000) || !first->serverId)
        qFatal("the archive's first message did not come");
    return *first;
}

void catchUp(QTextStream &out, const QString &storage)
{
    ProsodyServer server({.maxArchiveQueryResults = 1000, .archiveItemLimit = 2 * archived, .archiveStorage = storage});
    const Login me{QStringLiteral("aziza")}, peer{QStringLiteral("bekzod")};
    start(server, {me, peer});
    const QString chat = peer.jid();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("account.db"));
    QElapsedTimer fillTime;
    fillTime.start();
    {
        BareClients filler(server, me, peer);
        filler.command(QStringLiteral("fill 1"), 60000);
        SqliteMessageStore seed(file);
        bool kept = false;
        seed.putMessages({firstMessage(server, me, chat)}, [&](bool stored) { kept = stored; });
        if (!QTest::qWaitFor([&] { return kept; }, 10000))
            qFatal("the store did not keep the first message");
        filler.command(QStringLiteral("fill %1").arg(archived), 600000);
    }
    out << "archive in " << storage << ": " << archived << " messages archived after the stored one in "
        << ms(fillTime.elapsed()) << "\n";

    SystemClock clock;
    QtScheduler scheduler;
    auto owned = std::make_unique<XmppBackend>(account(server, me), clock, scheduler);
    XmppBackend &backend = *owned;
    int fetched = 0;
    double appCpu = 0, storedMs = 0, ui = 0, network = 0, store = 0, serverSpent = 0;
    double cpu = 0, serverCpu = 0;
    QHash<QString, double> threads;
    QElapsedTimer wall;
    QEventLoop loop;
    // Connected before the session's own, so the clock starts as it comes online.
    QObject::connect(&backend, &Backend::connectionChanged, &loop, [&](Backend::Connection c) {
        if (c != Backend::Connection::Online || wall.isValid())
            return;
        cpu = ThreadCpu::processMs();
        threads = ThreadCpu::byThread();
        serverCpu = ThreadCpu::ofProcess(server.processId());
        wall.start();
    });
    AccountSession session(std::move(owned), std::make_unique<SqliteMessageStore>(file), nullptr, clock);
    // The chat list is up, as in a window.
    session.chats();
    QObject::connect(&backend, &Backend::messagesCaughtUp, &loop,
                     [&](const QList<Message> &batch) { fetched += int(batch.size()); });
    QObject::connect(&backend, &Backend::caughtUp, &loop, [&] {
        // Answered after every write made before it.
        session.store().loadNewest(chat, 1, [&](const MessagePage &) {
            storedMs = double(wall.nsecsElapsed()) / 1e6;
            appCpu = ThreadCpu::processMs() - cpu;
            const QHash<QString, double> after = ThreadCpu::byThread();
            const auto spent = [&](const QString &name) { return after.value(name) - threads.value(name); };
            ui = spent(QStringLiteral("main"));
            network = spent(QStringLiteral("xmpp"));
            store = spent(QStringLiteral("parlavo-store"));
            serverSpent = ThreadCpu::ofProcess(server.processId()) - serverCpu;
            loop.quit();
        });
    });
    QTimer::singleShot(600000, &loop, [] { qFatal("the catch-up took ten minutes"); });
    loop.exec();

    const int stored = int(StoreTest::history(session.store(), chat).size());
    if (fetched != archived || stored != archived + 1)
        qFatal("caught up on %d and stored %d of %d messages", fetched, stored, archived + 1);
    const double percent = 100 * appCpu / storedMs;
    out << "  catch-up: " << fetched << " messages, all stored " << ms(storedMs) << " after sign-in\n";
    out << "  the app's CPU: " << ms(appCpu) << " = " << QString::number(percent, 'f', 1) << " % of the wall time"
        << "   budget " << budgetPercent << " %: " << (percent <= budgetPercent ? "met" : "MISSED") << "\n";
    const double uiAndNetwork = 100 * (ui + network) / storedMs;
    out << "    by thread (clock ticks of 10 ms): UI " << ms(ui) << ", network " << ms(network) << ", store "
        << ms(store) << "\n";
    out << "    the UI and network threads alone: " << QString::number(uiAndNetwork, 'f', 1) << " %   budget "
        << budgetPercent << " %: " << (uiAndNetwork <= budgetPercent ? "met" : "MISSED") << "\n";
    out << "  the server's CPU meanwhile: " << ms(serverSpent) << "\n";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out << "catch-up of " << archived << " archived messages through a local Prosody over TLS\n";
    const QStringList asked = app.arguments().mid(1);
    for (const QString &storage : {QStringLiteral("internal"), QStringLiteral("memory")}) {
        if (!asked.isEmpty() && !asked.contains(storage))
            continue;
        out.flush();
        catchUp(out, storage);
    }
    return 0;
}

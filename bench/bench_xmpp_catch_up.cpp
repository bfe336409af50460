// Catching up on 10 000 archived messages of one conversation from a chat
// server of the bench's own on 127.0.0.1: the app's CPU time beside the wall
// time the catch-up takes. The app's side is what a signed-in window runs:
// an AccountSession over an XmppBackend and an SQLite store, which writes
// every page the backend brings into the store. The history is paged from
// the newest back to the oldest as the conversation asks for it (each page
// the 250 before the oldest one held), the backend's largest page; the time
// runs from the first request until the store has written the last page.
// The CPU time is the whole process's (getrusage, the figure held to the
// budget), with its UI, network and store threads apart (/proc) and the UI
// and network threads' share on its own; the server's is shown beside it.
//
// Twice: with the archive in files, as a server keeps it, and in memory, the
// fastest server there is and so the hardest test of the ratio. The archive
// is filled beforehand by two bare library clients taking turns, so it holds
// both sides of a conversation.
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
constexpr int pageLimit = 250;
constexpr double budgetPercent = 10;

QString ms(double v)
{
    return QString::number(v, 'f', 0) + QStringLiteral(" ms");
}

void catchUp(QTextStream &out, const QString &storage)
{
    ProsodyServer server({.maxArchiveQueryResults = 1000, .archiveItemLimit = 2 * archived, .archiveStorage = storage});
    const Login me{QStringLiteral("aziza")}, peer{QStringLiteral("bekzod")};
    start(server, {me, peer});
    QElapsedTimer fillTime;
    fillTime.start();
    {
        BareClients filler(server, me, peer);
        filler.command(QStringLiteral("fill %1").arg(archived), 600000);
    }
    out << "archive in " << storage << ": " << archived << " messages archived in " << ms(fillTime.elapsed()) << "\n";

    QTemporaryDir dir;
    SystemClock clock;
    QtScheduler scheduler;
    AccountSession session(std::make_unique<XmppBackend>(account(server, me), clock, scheduler),
                           std::make_unique<SqliteMessageStore>(dir.filePath(QStringLiteral("account.db"))), nullptr,
                           clock);
    if (!QTest::qWaitFor([&] { return session.connection() == Backend::Connection::Online; }, 30000))
        qFatal("the app's account did not sign in");
    // What a new connection brings (the roster, presence) is not the catch-up.
    QTest::qWait(500);

    Backend &backend = session.backend();
    const QString chat = peer.jid();
    int fetched = 0, pages = 0;
    double fetchedMs = 0, storedMs = 0;
    QEventLoop loop;
    QElapsedTimer wall;
    QObject::connect(&backend, &Backend::historyPage, &loop,
                     [&](const QString &chatId, const QString &, const QList<Message> &page, bool more) {
                         if (chatId != chat)
                             return;
                         fetched += int(page.size());
                         ++pages;
                         if (more && !page.isEmpty()) {
                             backend.requestHistory(chat, page.first().id, pageLimit);
                             return;
                         }
                         fetchedMs = double(wall.nsecsElapsed()) / 1e6;
                         // Answered after every write made before it.
                         session.store().loadNewest(chat, 1, [&](const MessagePage &) {
                             storedMs = double(wall.nsecsElapsed()) / 1e6;
                             loop.quit();
                         });
                     });
    QTimer::singleShot(600000, &loop, [] { qFatal("the catch-up took ten minutes"); });
    const double cpu = ThreadCpu::processMs();
    const QHash<QString, double> threads = ThreadCpu::byThread();
    const double serverCpu = ThreadCpu::ofProcess(server.processId());
    wall.start();
    backend.requestHistory(chat, {}, pageLimit);
    loop.exec();
    const double appCpu = ThreadCpu::processMs() - cpu;
    const QHash<QString, double> threadsAfter = ThreadCpu::byThread();
    const auto spent = [&](const QString &name) { return threadsAfter.value(name) - threads.value(name); };
    const double serverSpent = ThreadCpu::ofProcess(server.processId()) - serverCpu;

    const int stored = int(StoreTest::history(session.store(), chat).size());
    if (fetched != archived || stored != archived)
        qFatal("fetched %d and stored %d of %d messages", fetched, stored, archived);
    const double percent = 100 * appCpu / storedMs;
    out << "  catch-up: " << fetched << " messages in " << pages << " pages of " << pageLimit << ", fetched in "
        << ms(fetchedMs) << ", all stored after " << ms(storedMs) << "\n";
    out << "  the app's CPU: " << ms(appCpu) << " = " << QString::number(percent, 'f', 1) << " % of the wall time"
        << "   budget " << budgetPercent << " %: " << (percent <= budgetPercent ? "met" : "MISSED") << "\n";
    const double ui = spent(QStringLiteral("main")), network = spent(QStringLiteral("xmpp"));
    const double uiAndNetwork = 100 * (ui + network) / storedMs;
    out << "    by thread (clock ticks of 10 ms): UI " << ms(ui) << ", network " << ms(network) << ", store "
        << ms(spent(QStringLiteral("parlavo-store"))) << "\n";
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
    out.flush();
    catchUp(out, QStringLiteral("internal"));
    out.flush();
    catchUp(out, QStringLiteral("memory"));
    return 0;
}

// The chat list while an account catches up on 10 000 archived messages: the
// time between frames of the real window (Xvfb, Mesa) as the list scrolls a
// little more than a row per frame, with the catch-up running, beside the
// same scrolling before it and after it. The account is signed in to a
// Prosody this bench starts on 127.0.0.1, its store filled beforehand with
// 300 chats; the archive holds 10 000 messages with one more contact, filled
// by two bare library clients taking turns. The catch-up is paged as a
// conversation pages it (each page the 250 before the oldest one held) from
// the newest back to the oldest, and ends when the store has written the last
// page; the session writes every page into the store meanwhile, and the
// contact's chat takes its place in the list.
// Run it through bench/catch_up_frames.sh.
#include "app/account_files.h"
#include "real_app.h"
#include "spread.h"
#include "state/account_session.h"
#include "store_fixture.h"
#include "thread_cpu.h"
#include "xmpp_fixture.h"

#include <QGuiApplication>
#include <QTextStream>
#include <QtQml/qqmlextensionplugin.h>
#include <numeric>

Q_IMPORT_QML_PLUGIN(ParlavoPlugin)

using namespace XmppFixture;

namespace {

constexpr int archived = 10000;
constexpr int pageLimit = 250;
constexpr int quietFrames = 400;
constexpr double budgetRatio = 1.2;

// Waits for the next frame the window presents and returns when it came.
qint64 nextFrame(QQuickWindow &window, const QElapsedTimer &clock)
{
    bool swapped = false;
    const auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { swapped = true; });
    window.update();
    QElapsedTimer guard;
    guard.start();
    while (!swapped && guard.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(connection);
    return clock.nsecsElapsed();
}

// Frame times while the list scrolls, until `frames` were made or `until`
// says so; `ends`, when given, gets the time each frame came (ms since the start).
Spread scroll(QQuickWindow &window, QQuickItem &list, int frames, const std::function<bool()> &until = {},
              QList<double> *ends = nullptr)
{
    QElapsedTimer clock;
    clock.start();
    Spread out;
    qint64 last = nextFrame(window, clock);
    while (until ? !until() : int(out.ms.size()) < frames) {
        if (list.property("atYEnd").toBool())
            list.setProperty("contentY", 0);
        else
            list.setProperty("contentY", list.property("contentY").toDouble() + 90);
        const qint64 now = nextFrame(window, clock);
        out.ms << double(now - last) / 1e6;
        if (ends)
            *ends << double(now) / 1e6;
        last = now;
    }
    return out;
}

QString line(const char *what, const Spread &s)
{
    return QStringLiteral("%1 %2 frames: median %3 ms, p90 %4 ms, p99 %5 ms, worst %6 ms")
        .arg(QString::fromLatin1(what), -22)
        .arg(s.ms.size(), 5)
        .arg(s.median(), 6, 'f', 1)
        .arg(s.percentile(90), 6, 'f', 1)
        .arg(s.percentile(99), 6, 'f', 1)
        .arg(s.worst(), 6, 'f', 1);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    AppBootstrap::prepareApplication();
    QTextStream out(stdout);

    ProsodyServer server({.maxArchiveQueryResults = 1000, .archiveItemLimit = 2 * archived});
    const Login me{QStringLiteral("aziza")}, peer{QStringLiteral("bekzod")};
    start(server, {me, peer});
    QElapsedTimer fillTime;
    fillTime.start();
    BareClients(server, me, peer).command(QStringLiteral("fill %1").arg(archived), 600000);
    out << archived << " messages archived in " << fillTime.elapsed() << " ms (archive in files)" << Qt::endl;

    RealApp parlavo(
        RealApp::Account{me.jid(), me.password, QStringLiteral("127.0.0.1"), server.port(), server.fingerprint()});
    StoreFixture::fill(AccountFiles(parlavo.accountsFolder()).databaseOf(me.jid()), 300, 5, {},
                       QStringLiteral("do'st%1@localhost"));
    if (!parlavo.start())
        qFatal("the chat list did not come up");
    AccountSession &session = *parlavo.container().account();
    if (!QTest::qWaitFor([&] { return session.connection() == Backend::Connection::Online; }, 30000))
        qFatal("the account did not connect");
    // What a new connection brings (the roster, the newest messages) is not the catch-up.
    parlavo.settle(1500);
    QQuickItem *list = findItem(parlavo.pageStack(), QStringLiteral("chatList"));
    if (!list)
        qFatal("no chat list on the page stack");
    out << "the chat list: " << list->property("count").toInt() << " rows, window " << parlavo.window()->width() << "x"
        << parlavo.window()->height() << Qt::endl;

    const Spread before = scroll(*parlavo.window(), *list, quietFrames);

    Backend &backend = session.backend();
    const QString chat = peer.jid();
    int fetched = 0, pages = 0;
    QList<double> pageTimes; // when each page came, ms since the catch-up began
    bool done = false;
    QElapsedTimer wall;
    QObject::connect(&backend, &Backend::historyPage, &app,
                     [&](const QString &chatId, const QString &, const QList<Message> &page, bool more) {
                         if (chatId != chat)
                             return;
                         fetched += int(page.size());
                         ++pages;
                         pageTimes << double(wall.nsecsElapsed()) / 1e6;
                         if (more && !page.isEmpty()) {
                             backend.requestHistory(chat, page.first().id, pageLimit);
                             return;
                         }
                         // Answered after every write made before it.
                         session.store().loadNewest(chat, 1, [&](const MessagePage &) { done = true; });
                     });
    const double cpu = ThreadCpu::processMs();
    wall.start();
    backend.requestHistory(chat, {}, pageLimit);
    QList<double> frameEnds;
    const Spread during = scroll(
        *parlavo.window(), *list, 0, [&] { return done || wall.elapsed() > 600000; }, &frameEnds);
    const double catchUpMs = double(wall.nsecsElapsed()) / 1e6;
    const double catchUpCpu = ThreadCpu::processMs() - cpu;
    if (!done)
        qFatal("the catch-up took ten minutes");

    const Spread after = scroll(*parlavo.window(), *list, quietFrames);

    out << "catch-up: " << fetched << " messages in " << pages << " pages of " << pageLimit << " in "
        << QString::number(catchUpMs, 'f', 0) << " ms, the process's CPU meanwhile (scrolling included) "
        << QString::number(catchUpCpu, 'f', 0) << " ms" << Qt::endl;
    if (fetched != archived)
        qFatal("fetched %d of %d messages", fetched, archived);
    out << line("before the catch-up", before) << "\n";
    out << line("during the catch-up", during) << "\n";
    out << line("after the catch-up", after) << "\n";
    // Where the slowest frames of the catch-up fell: after which page.
    QList<qsizetype> slowest(during.ms.size());
    std::iota(slowest.begin(), slowest.end(), 0);
    std::sort(slowest.begin(), slowest.end(), [&](qsizetype a, qsizetype b) { return during.ms[a] > during.ms[b]; });
    out << "  the slowest frames during it:";
    for (qsizetype k = 0; k < std::min<qsizetype>(5, slowest.size()); ++k) {
        const double end = frameEnds.at(slowest[k]);
        const auto page = std::upper_bound(pageTimes.cbegin(), pageTimes.cend(), end) - pageTimes.cbegin();
        out << " " << QString::number(during.ms[slowest[k]], 'f', 1) << " ms at " << QString::number(end, 'f', 0)
            << " ms (page " << page << " in)";
    }
    out << "\n";
    // Against the quieter of the two without it, so a slow minute of the
    // machine's favours neither side.
    const double quietMedian = std::min(before.median(), after.median());
    const double quietP90 = std::min(before.percentile(90), after.percentile(90));
    const double rMedian = during.median() / quietMedian, rP90 = during.percentile(90) / quietP90;
    out << QStringLiteral("during / without: median %1x, p90 %2x   budget %3x: %4")
               .arg(rMedian, 0, 'f', 2)
               .arg(rP90, 0, 'f', 2)
               .arg(budgetRatio)
               .arg(rMedian <= budgetRatio && rP90 <= budgetRatio ? QStringLiteral("met") : QStringLiteral("MISSED"))
        << Qt::endl;
    return 0;
}

// The contact requests page under a flood: strangers' requests arrive from
// ever new addresses, 100 to a burst (what one read of the network may hand
// over), one burst per frame, while the page shows them on the real window
// (Xvfb, Mesa). The list holds the newest 100: each burst lets as many old
// ones go as it brings new ones. Prints the UI thread's work per burst, the
// frame times during the flood beside those of the same page at rest, and
// resident memory before, between and after two floods of 10 000. Every
// visible row is a new one after each burst: the frames during the floods
// are measured against a 60 Hz screen's frame, not against the page at rest.
// Run it through bench/contact_requests.sh.
#include "bench_support.h"
#include "core/router/router.h"
#include "spread.h"
#include "state/account_session.h"
#include "state/contact_requests.h"
#include "support/scripted_account.h"
#include "support/test_app.h"

#include <QGuiApplication>
#include <QTest>
#include <QTextStream>
#include <malloc.h>

namespace {

constexpr int flood = 10000;
constexpr int burst = 100;
constexpr int quietFrames = 100;
constexpr double burstBudgetMs = 16;
// The page keeps up with a 60 Hz screen while the floods turn its rows over.
constexpr double frameBudgetMs = 1000.0 / 60;
constexpr qint64 growthBudgetKiB = 1024;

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

QString line(const char *what, const Spread &s)
{
    return QStringLiteral("%1 %2 frames: median %3 ms, p90 %4 ms, worst %5 ms")
        .arg(QString::fromLatin1(what), -18)
        .arg(s.ms.size(), 4)
        .arg(s.median(), 6, 'f', 1)
        .arg(s.percentile(90), 6, 'f', 1)
        .arg(s.worst(), 6, 'f', 1);
}

PvUser stranger(int n)
{
    PvUser u;
    u.id = QStringLiteral("begona%1@example.uz").arg(n);
    u.address = u.id;
    u.firstName = u.id.section(QLatin1Char('@'), 0, 0);
    u.colorIndex = n % 8;
    return u;
}

qint64 settledKiB()
{
    TestApp::settle(300);
    malloc_trim(0);
    return residentKiB();
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);

    TestApp shot(SampleAccount::signedIn(), QDateTime::currentDateTime());
    auto accounts = std::make_unique<ScriptedAccounts>();
    ScriptedAccounts *made = accounts.get();
    accounts->script = [&](ScriptedBackend &b) {
        SampleAccount::fill(b, shot.time().now());
        b.requests = SampleAccount::askers(4);
        b.setConnection(Backend::Connection::Online);
    };
    shot.container().setAccountFactory(std::move(accounts));
    if (!shot.start())
        qFatal("the window did not load");
    shot.container().router()->go(QStringLiteral("/chats"));
    if (!QTest::qWaitFor([&] { return shot.findVisible(QStringLiteral("contactRequestsRow")) != nullptr; }, 20000))
        qFatal("no contact requests row");
    shot.container().router()->open(QStringLiteral("/contact-requests"), std::optional<QString>());
    if (!QTest::qWaitFor([&] { return shot.currentScreen() == QLatin1String("ContactRequestsScreen"); }, 20000))
        qFatal("the requests page did not open");
    TestApp::settle(500);
    QQuickWindow &window = *shot.window();
    ScriptedBackend &backend = *made->last;
    ContactRequests &held = *shot.container().account()->requests();

    QElapsedTimer clock;
    clock.start();
    Spread quiet;
    qint64 last = nextFrame(window, clock);
    for (int f = 0; f < quietFrames; ++f) {
        const qint64 now = nextFrame(window, clock);
        quiet.ms << double(now - last) / 1e6;
        last = now;
    }

    // As the backend tells it: the oldest let go first, then the new one.
    QStringList order;
    for (const PvUser &u : held.people())
        order.prepend(u.id);
    int next = 0;
    const auto runFlood = [&](Spread &work, Spread &frames) {
        qint64 before = nextFrame(window, clock);
        for (int sent = 0; sent < flood; sent += burst) {
            work.time([&] {
                for (int k = 0; k < burst; ++k) {
                    if (order.size() >= ContactRequests::maxHeld)
                        emit backend.contactRequestEnded(order.takeFirst());
                    const PvUser u = stranger(next++);
                    order << u.id;
                    emit backend.contactRequested(u);
                }
            });
            const qint64 now = nextFrame(window, clock);
            frames.ms << double(now - before) / 1e6;
            before = now;
        }
    };

    const qint64 startKiB = settledKiB();
    Spread work1, frames1, work2, frames2;
    runFlood(work1, frames1);
    const qint64 betweenKiB = settledKiB();
    runFlood(work2, frames2);
    const qint64 endKiB = settledKiB();
    if (held.count() != ContactRequests::maxHeld)
        qFatal("the list holds %d requests", held.count());

    Spread work = work1;
    work.ms << work2.ms;
    Spread frames = frames1;
    frames.ms << frames2.ms;
    out << "requests page, window " << window.width() << "x" << window.height() << ", " << flood
        << " requests a flood, " << burst << " a burst, the list holding " << held.count() << Qt::endl;
    out << "UI work per burst: " << work.report(burstBudgetMs) << Qt::endl;
    out << line("at rest", quiet) << Qt::endl;
    out << line("during the floods", frames) << Qt::endl;
    out << QStringLiteral("during / at rest: median %1x; median during the floods %2 ms   budget %3 ms: %4")
               .arg(frames.median() / quiet.median(), 0, 'f', 2)
               .arg(frames.median(), 0, 'f', 1)
               .arg(frameBudgetMs, 0, 'f', 1)
               .arg(frames.median() <= frameBudgetMs ? QStringLiteral("met") : QStringLiteral("MISSED"))
        << Qt::endl;
    const qint64 growth = endKiB - betweenKiB;
    out << "resident memory: " << startKiB / 1024 << " MiB before, " << betweenKiB / 1024
        << " MiB after the first flood, " << endKiB / 1024 << " MiB after the second; second flood's growth " << growth
        << " KiB   budget " << growthBudgetKiB << " KiB: " << (growth <= growthBudgetKiB ? "met" : "MISSED")
        << Qt::endl;
    return 0;
}

// A message's round trip through a chat server of the bench's own on
// 127.0.0.1: one account sends, a second receives it and answers with a
// receipt, and the time runs from the send to the receipt's arrival. The
// app's side is two XmppBackends in this process (one network thread, this
// thread as the UI thread), exactly as a window has them; the yardstick is
// the same exchange, with the same stanzas, between two bare libstrophe
// clients in a process of their own (xmpp_bare_clients, a plain run_once
// loop: see there why that is the fair and the strict comparison). The two
// take turns in rounds, so load on the machine falls on both alike; each
// side is idle while the other runs. Also: the one-way time (send to the
// other side's having it) and the CPU time each process spent per exchange.
#include "data/xmpp/xmpp_backend.h"
#include "platform/clock.h"
#include "platform/qt_scheduler.h"
#include "spread.h"
#include "thread_cpu.h"
#include "xmpp_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>

using namespace XmppFixture;

namespace {

constexpr int rounds = 10;
constexpr int perRound = 30;
constexpr int warmUp = 20;
constexpr double budget = 1.2;

struct Figures
{
    Spread arrival, receipt;
    double cpuMs = 0;
};

// The app's side of `count` exchanges, one message at a time: the next
// leaves when the receipt of the one before has arrived.
class AppExchange
{
public:
    AppExchange(XmppBackend &from, XmppBackend &to, QString toJid) : m_from(from), m_to(to), m_toJid(std::move(toJid))
    {
    }

    void run(int count, Figures *into)
    {
        QEventLoop loop;
        int left = count;
        QElapsedTimer clock;
        QString pending;
        double arrivedMs = -1;
        const auto sendNext = [&] {
            --left;
            Message m;
            m.id = QStringLiteral("app-%1").arg(++m_counter);
            m.chatId = m_toJid;
            m.senderId = QStringLiteral("me");
            m.text = QStringLiteral("Salom! Bugun uchrashamizmi?");
            m.time = QDateTime::currentDateTime();
            pending = m.id;
            arrivedMs = -1;
            clock.start();
            m_from.send(m);
        };
        const auto got = QObject::connect(&m_to, &Backend::messageReceived, &loop, [&](const Message &m) {
            if (m.id == pending)
                arrivedMs = double(clock.nsecsElapsed()) / 1e6;
        });
        const auto status = QObject::connect(&m_from, &Backend::messageStatus, &loop,
                                             [&](const QString &, const QString &id, const QString &, MessageStatus s) {
                                                 if (id != pending || s != MessageStatus::Delivered)
                                                     return;
                                                 const double ms = double(clock.nsecsElapsed()) / 1e6;
                                                 if (into) {
                                                     into->receipt.ms << ms;
                                                     into->arrival.ms << arrivedMs;
                                                 }
                                                 pending.clear();
                                                 left > 0 ? sendNext() : loop.quit();
                                             });
        QTimer::singleShot(120000, &loop, [] { qFatal("a receipt took two minutes"); });
        const double cpu = ThreadCpu::processMs();
        sendNext();
        loop.exec();
        if (into)
            into->cpuMs += ThreadCpu::processMs() - cpu;
        QObject::disconnect(got);
        QObject::disconnect(status);
    }

private:
    XmppBackend &m_from;
    XmppBackend &m_to;
    QString m_toJid;
    int m_counter = 0;
};

void bareRound(BareClients &bare, int count, Figures *into)
{
    const QStringList words = bare.command(QStringLiteral("round %1").arg(count), 120000);
    if (words.size() != 2 + 2 * count)
        qFatal("the bare clients answered a round with %d words", int(words.size()));
    if (!into)
        return;
    into->cpuMs += words.at(1).toDouble();
    for (int k = 0; k < count; ++k) {
        into->arrival.ms << words.at(2 + 2 * k).toDouble();
        into->receipt.ms << words.at(3 + 2 * k).toDouble();
    }
}

void waitOnline(const QList<XmppBackend *> &backends)
{
    QElapsedTimer t;
    t.start();
    while (!std::all_of(backends.cbegin(), backends.cend(),
                        [](XmppBackend *b) { return b->connection() == Backend::Connection::Online; })) {
        if (t.elapsed() > 30000)
            qFatal("the app's accounts did not sign in");
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}

QString line(const Spread &s)
{
    return QStringLiteral("median %1 ms, p90 %2 ms, worst %3 ms")
        .arg(s.median(), 0, 'f', 2)
        .arg(s.percentile(90), 0, 'f', 2)
        .arg(s.worst(), 0, 'f', 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    ProsodyServer server;
    const Login appFrom{QStringLiteral("aziza")}, appTo{QStringLiteral("bekzod")};
    const Login bareFrom{QStringLiteral("bare1")}, bareTo{QStringLiteral("bare2")};
    start(server, {appFrom, appTo, bareFrom, bareTo});

    BareClients bare(server, bareFrom, bareTo);
    SystemClock clock;
    QtScheduler scheduler;
    XmppBackend from(account(server, appFrom), clock, scheduler);
    XmppBackend to(account(server, appTo), clock, scheduler);
    from.start();
    to.start();
    waitOnline({&from, &to});
    AppExchange exchange(from, to, appTo.jid());

    // The first messages pay for what a fresh connection sets up.
    exchange.run(warmUp, nullptr);
    bareRound(bare, warmUp, nullptr);
    Figures appSide, bareSide;
    for (int r = 0; r < rounds; ++r) {
        // Who goes first alternates, so neither always follows the other's burst.
        if (r % 2 == 0) {
            exchange.run(perRound, &appSide);
            bareRound(bare, perRound, &bareSide);
        } else {
            bareRound(bare, perRound, &bareSide);
            exchange.run(perRound, &appSide);
        }
    }

    const int n = rounds * perRound;
    out << "round trip through a local Prosody over TLS: send, the other account receives and answers with a "
           "receipt; "
        << n << " messages each, one at a time, in " << rounds << " interleaved rounds\n";
    out << "  bare libstrophe, both clients on one run_once loop: " << line(bareSide.receipt) << "\n";
    out << "  the app's XmppBackend on both sides:                " << line(appSide.receipt) << "\n";
    const double ratio = appSide.receipt.median() / bareSide.receipt.median();
    out << "  median ratio " << QString::number(ratio, 'f', 2) << "   budget " << budget << ": "
        << (ratio <= budget ? "met" : "MISSED") << "\n";
    out << "  p90 ratio " << QString::number(appSide.receipt.percentile(90) / bareSide.receipt.percentile(90), 'f', 2)
        << ", worst ratio " << QString::number(appSide.receipt.worst() / bareSide.receipt.worst(), 'f', 2) << "\n";
    out << "one way (send until the other side has it):\n";
    out << "  bare: " << line(bareSide.arrival) << "\n";
    out << "  app:  " << line(appSide.arrival) << "\n";
    out << "CPU time per exchange, both sides' process (getrusage): bare "
        << QString::number(bareSide.cpuMs / n, 'f', 3) << " ms, app " << QString::number(appSide.cpuMs / n, 'f', 3)
        << " ms\n";
    from.stop();
    to.stop();
    return 0;
}

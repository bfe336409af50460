// The local message store at scale, each figure beside its small twin in the
// same run: opening a store and loading its chat list with 100 000 messages
// in 1 000 chats against 100 in 10; the newest page of a 100 000-message
// chat against a 100-message one (and a page from deep in its history); and
// one received message stored (median beside the budget).
#include "data/store/sqlite_message_store.h"
#include "spread.h"
#include "store_fixture.h"

#include "../tests/data/store_test_util.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>
#include <tuple>

using namespace StoreTest;
using namespace StoreFixture;

namespace {

constexpr int pageSize = 50;

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString startBig = dir.filePath(QStringLiteral("start-big.db"));
    const QString startSmall = dir.filePath(QStringLiteral("start-small.db"));
    const QString pages = dir.filePath(QStringLiteral("pages.db"));
    fill(startBig, 1000, 100);
    fill(startSmall, 10, 10);
    fill(pages, 0, 0, {{QStringLiteral("huge"), 100000}, {QStringLiteral("small"), 100}});

    // Start: open the file and load the chat list, as a signed-in start does.
    // The store's closing (a checkpoint of its log) is not part of a start.
    Spread openBig, openSmall, listBig, listSmall;
    for (int run = 0; run < 15; ++run) {
        for (const auto &[path, open, list] :
             {std::tuple(startBig, &openBig, &listBig), std::tuple(startSmall, &openSmall, &listSmall)}) {
            std::unique_ptr<SqliteMessageStore> store;
            QElapsedTimer t;
            t.start();
            store = std::make_unique<SqliteMessageStore>(path);
            if (!QTest::qWaitFor([&] { return store->isReady(); }))
                qFatal("the store did not open");
            const qint64 opened = t.nsecsElapsed();
            if (chats(*store).isEmpty())
                qFatal("no chats");
            open->ms << double(t.nsecsElapsed()) / 1e6;
            list->ms << double(t.nsecsElapsed() - opened) / 1e6;
        }
    }
    out << "start (open + chat list), 100 000 messages in 1 000 chats: " << openBig.report(1e9) << "\n";
    out << "start (open + chat list), 100 messages in 10 chats:         " << openSmall.report(1e9) << "\n";
    out << "  " << ratio(openBig, openSmall, 1.2) << "\n";
    out << "  of which the chat list alone: " << listBig.median() << " ms beside " << listSmall.median() << " ms\n";

    SqliteMessageStore store(pages);
    const QString deepId = QStringLiteral("huge-m%1").arg(50000);
    Spread newestHuge, newestSmall, deepHuge;
    for (int run = 0; run < 200; ++run) {
        newestHuge.time([&] { newest(store, QStringLiteral("huge"), pageSize); });
        newestSmall.time([&] { newest(store, QStringLiteral("small"), pageSize); });
        deepHuge.time([&] { before(store, QStringLiteral("huge"), deepId, pageSize); });
    }
    out << "newest page of 50, 100 000-message chat: " << newestHuge.report(1e9) << "\n";
    out << "newest page of 50, 100-message chat:     " << newestSmall.report(1e9) << "\n";
    out << "  " << ratio(newestHuge, newestSmall, 1.2) << "\n";
    out << "a page of 50 from the middle of 100 000:  " << deepHuge.report(1e9) << "\n";

    // One message arriving in the big chat, stored and announced; beside it
    // the bare trip to the store's thread and back, which every answer pays.
    Spread trip, received;
    for (int k = 0; k < 300; ++k) {
        const Message m = textMessage(QStringLiteral("huge"), 100000 + k);
        received.time([&] {
            if (!stored([&](auto done) { store.putMessage(m, done); }))
                qFatal("not stored");
        });
        trip.time([&] { message(store, QStringLiteral("huge"), QStringLiteral("none")); });
    }
    out << "a trip to the store's thread and back: " << trip.report(1e9) << "\n";
    out << "one received message stored: " << received.report(2.0) << "\n";
    return 0;
}

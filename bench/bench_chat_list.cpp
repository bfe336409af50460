// Chat list costs at 10 000 chats: one search keystroke (filter + model
// update), one new last message (notifier + model), each as median and worst
// beside its budget, and a full rebuild of the model for comparison.
#include "data/backend/demo_backend.h"
#include "data/repositories/chat_repository.h"
#include "data/store/memory_message_store.h"
#include "features/chats/chat_list_model.h"
#include "platform/manual_time.h"
#include "spread.h"
#include "state/chats_notifier.h"
#include "state/sorted_chats.h"
#include "state/typing_chats.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>
#include <algorithm>
#include <functional>

namespace {
// Generated chats pass through a repository that answers synchronously, then a notifier, and end
// in the list model, so each cost is timed as plain calls from main without exec(). Sorting and
// filtering are timed first on the raw list, then the model on top of the notifier. The later
// phases share that notifier and model: the search rounds leave the query empty, and the last
// bumps run under "bor" and carry on the counter of the first hundred.
constexpr int chatCount = 10000;

// Answers at once with a large generated chat list.
class BigRepository : public ChatRepository
{
public:
    explicit BigRepository(QList<Chat> chats) : m_chats(std::move(chats)) {}
    void getChats(std::function<void(QList<Chat>)> done) override { done(m_chats); }
    void getMessages(const QString &, std::function<void(QList<Message>)> done) override { done({}); }
    void sendMessage(const Message &, std::function<void(Message)>) override {}
    void editMessage(const QString &, const QString &, const QString &, std::function<void()>) override {}
    void deleteMessage(const QString &, const QString &, std::function<void()>) override {}

private:
    QList<Chat> m_chats;
};

QList<Chat> makeChats(const QDateTime &now)
{
    // The fixed seed gives the same message ages on each run, so the sort meets the same order and
    // runs can be compared.
    QRandomGenerator rng(42);
    static const QStringList names = {"Borimat", "Lavisa", "Tavrun", "Oydira", "Ustoz", "Ilvon", "Yasmira", "Delvira"};
    QList<Chat> chats;
    chats.reserve(chatCount);
    for (int i = 0; i < chatCount; ++i) {
        Chat c;
        c.id = QStringLiteral("c%1").arg(i);
        c.type = i % 5 == 0 ? ChatType::Group : ChatType::Private;
        c.user.id = QStringLiteral("u%1").arg(i);
        c.user.firstName = names.at(i % names.size());
        c.user.lastName = QStringLiteral("n%1").arg(i);
        if (c.type == ChatType::Group)
            c.title = QStringLiteral("Guruh %1").arg(i);
        c.lastMessage.id = QStringLiteral("m%1").arg(i);
        c.lastMessage.chatId = c.id;
        c.lastMessage.senderId = i % 3 ? c.user.id : QStringLiteral("me");
        c.lastMessage.text = QStringLiteral("Xabar matni %1").arg(i);
        // bounded() excludes its upper limit, so the ages run from 0 to 2 591 999 seconds, just
        // under 30 days.
        c.lastMessage.time = now.addSecs(-qint64(rng.bounded(30 * 86400)));
        c.pinned = i % 500 == 0;
        chats.append(c);
    }
    return chats;
}

// Gives the mean per round, not a median: 20 rounds that take 100 ms together give 5. The number
// of rounds is the divisor, so it must be above zero.
double timeMs(int rounds, const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < rounds; ++i)
        work();
    return double(t.nsecsElapsed()) / 1e6 / rounds;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    ManualTime time;
    const QList<Chat> chats = makeChats(time.now());
    BigRepository repo(chats);
    TypingChats typing(nullptr);
    DemoBackend backend(repo, {}, time, time);
    MemoryMessageStore store;
    ChatsNotifier notifier(backend, store, typing);

    // Storing each result in a volatile keeps the optimiser from dropping work whose value is not
    // otherwise used.
    volatile qsizetype sink = 0;
    out << "chats: " << chatCount << "\n";
    out << "sortedChats:                    " << timeMs(20, [&] { sink = sortedChats(chats).size(); }) << " ms\n";
    out << "sortedChats + filter \"bor\":     "
        << timeMs(20, [&] { sink = filterChats(sortedChats(chats), QStringLiteral("bor")).size(); }) << " ms\n";

    ChatListModel model(notifier, typing, time);
    out << "model rows: " << model.rowCount() << "\n";
    // The timed part covers both building and destroying the fresh model, while the first one
    // stays alive beside it.
    out << "full model build:               " << timeMs(5, [&] {
        ChatListModel fresh(notifier, typing, time);
        sink = fresh.rowCount();
    }) << " ms\n";

    // New last messages in chats all over the list, in a list that is filtered and in one that is not.
    int n = 0;
    const auto bump = [&] {
        // 997 shares no factor with 10 000, so the 200 bumps of both phases hit 200 different
        // chats: 0, 997, 1994 and so on. n has already gone up when the time is set, so the first
        // message lies one second after now.
        Message m = chats.at((n * 997) % chatCount).lastMessage;
        m.id = QStringLiteral("new%1").arg(n++);
        m.time = time.now().addSecs(n);
        notifier.bumpLastMessage(m);
    };
    Spread bumps;
    for (int i = 0; i < 100; ++i)
        bumps.time(bump);
    out << "one new last message (notifier + model): " << bumps.report(1) << "\n";

    // Typing a name into the search and deleting it again, one keystroke at a time.
    Spread keys;
    const QString name = QStringLiteral("borimat");
    for (int round = 0; round < 5; ++round) {
        for (qsizetype len = 1; len <= name.size(); ++len)
            keys.time([&] { model.setQuery(name.left(len)); });
        // Counting down to length 0 ends each round on an empty query, where the next one starts.
        // A round is 7 + 7 keystrokes, so five give 70 samples.
        for (qsizetype len = name.size() - 1; len >= 0; --len)
            keys.time([&] { model.setQuery(name.left(len)); });
    }
    out << "one search keystroke (\"b\" .. \"borimat\" and back): " << keys.report(2) << "\n";

    model.setQuery(QStringLiteral("bor"));
    out << "filtered rows for \"bor\": " << model.rowCount() << "\n";
    Spread filteredBumps;
    for (int i = 0; i < 100; ++i)
        filteredBumps.time(bump);
    out << "one new last message, list filtered: " << filteredBumps.report(1) << "\n";
    Q_UNUSED(sink);
    return 0;
}

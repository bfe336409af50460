// The chat list on screen at 10 000 chats: what typing one search character
// and one new last message cost once the ListView with its delegates has
// followed (model update plus the view's layout pass, which creates and
// moves delegates). The model alone is measured by bench_chat_list.
#include "app/app_bootstrap.h"
#include "app/app_container.h"
#include "data/backend/demo_backend.h"
#include "data/repositories/chat_repository.h"
#include "data/store/memory_message_store.h"
#include "features/chats/chat_list_model.h"
#include "platform/manual_time.h"
#include "platform/memory_preferences_store.h"
#include "state/chats_notifier.h"
#include "state/typing_chats.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTest>
#include <QTextStream>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <functional>

// Two chains of repository, backend, notifier and model, one of 10 000 chats and one of 100, feed
// a single ListView in a window whose QML is loaded from a string. The search and bump phases run
// on the large model, and each timed round forces the list's layout before the clock is read. The
// scroll phase then swaps the two models in the same view, after the query is cleared and the
// bumps are done. Importing the plugin links in the static Parlavo module that the QML imports.
Q_IMPORT_QML_PLUGIN(ParlavoPlugin)

namespace {
constexpr int chatCount = 10000;

// Answers at once with the generated chats.
class FixtureRepository : public ChatRepository
{
public:
    explicit FixtureRepository(QList<Chat> chats) : m_chats(std::move(chats)) {}
    void getChats(std::function<void(QList<Chat>)> done) override { done(m_chats); }
    void getMessages(const QString &, std::function<void(QList<Message>)> done) override { done({}); }
    void sendMessage(const Message &, std::function<void(Message)>) override {}
    void editMessage(const QString &, const QString &, const QString &, std::function<void()>) override {}
    void deleteMessage(const QString &, const QString &, std::function<void()>) override {}

private:
    QList<Chat> m_chats;
};

// The seed is fixed and each chat draws one random number, so with the same now a list of 100
// equals the first 100 chats of the large one, ids included. The two lists differ in length, not
// in the kind of rows.
QList<Chat> makeChats(const QDateTime &now, int count = chatCount)
{
    QRandomGenerator rng(7);
    static const QStringList names = {"Borimat", "Lavisa", "Tavrun", "Oydira", "Ustoz", "Ilvon", "Yasmira", "Ёлка"};
    QList<Chat> chats;
    chats.reserve(count);
    for (int i = 0; i < count; ++i) {
        Chat c;
        c.id = QStringLiteral("f%1").arg(i);
        c.type = i % 5 == 0 ? ChatType::Group : ChatType::Private;
        c.user.id = QStringLiteral("u%1").arg(i);
        c.user.firstName = names.at(i % names.size());
        c.user.lastName = QStringLiteral("n%1").arg(i);
        c.user.colorIndex = i;
        c.user.isOnline = i % 3 == 0;
        if (c.type == ChatType::Group)
            c.title = QStringLiteral("Guruh %1").arg(i);
        c.lastMessage.id = QStringLiteral("m%1").arg(i);
        c.lastMessage.chatId = c.id;
        c.lastMessage.senderId = i % 3 ? c.user.id : QStringLiteral("me");
        c.lastMessage.text = QStringLiteral("Xabar matni %1").arg(i);
        c.lastMessage.time = now.addSecs(-qint64(rng.bounded(30 * 86400)));
        // Only every fourth chat can have unread messages, and the remainder may still be zero:
        // chat 4 gets 4, chat 32 gets 2, chat 60 gets 0.
        c.unreadCount = i % 4 == 0 ? i % 30 : 0;
        c.pinned = i % 500 == 0;
        c.muted = i % 7 == 0;
        chats.append(c);
    }
    return chats;
}

struct Stats
{
    double median = 0;
    double worst = 0;
};

// Waits for the next frame the window presents and returns when it came.
qint64 nextFrame(QQuickWindow &window, const QElapsedTimer &clock)
{
    bool swapped = false;
    const auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { swapped = true; });
    // Asks for a repaint, since an idle window presents no frame and the loop would run to its 2
    // second limit. When that limit is hit the function still returns, and the wait counts as one
    // very long frame.
    window.update();
    QElapsedTimer guard;
    guard.start();
    while (!swapped && guard.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The slot writes to a local variable by reference, so it must be disconnected before the
    // function returns.
    QObject::disconnect(connection);
    return clock.nsecsElapsed();
}

// Frame times while the list scrolls down a little more than a tile per
// frame; a short list starts again from the top, so both lengths give the
// same number of frames.
Stats scrollFrames(QQuickWindow &window, QQuickItem &list, int frames)
{
    list.setProperty("contentY", 0);
    QTest::qWait(100);
    QElapsedTimer clock;
    clock.start();
    QList<double> ms;
    // This frame only sets the starting point, so the wait before it is not counted.
    qint64 last = nextFrame(window, clock);
    while (ms.size() < frames) {
        if (list.property("atYEnd").toBool())
            list.setProperty("contentY", 0);
        else
            list.setProperty("contentY", list.property("contentY").toDouble() + 90);
        const qint64 now = nextFrame(window, clock);
        ms << double(now - last) / 1e6;
        last = now;
    }
    std::sort(ms.begin(), ms.end());
    // For 300 sorted times, index 150 is the upper of the two middle ones. An empty list has no
    // element to read, so frames must be above zero.
    return {ms.at(ms.size() / 2), ms.last()};
}

Stats measure(int rounds, const std::function<void(int)> &work)
{
    QList<double> ms;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        work(i);
        ms << double(t.nsecsElapsed()) / 1e6;
        // Let the frame render outside the timed part, as the next keystroke would.
        QCoreApplication::processEvents();
    }
    std::sort(ms.begin(), ms.end());
    return {ms.at(ms.size() / 2), ms.last()};
}
} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen when QGuiApplication is constructed, so the default has to be
    // set before that. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    AppBootstrap::prepareApplication();
    QTextStream out(stdout);

    MemoryPreferencesStore prefs({{"theme_mode", qint64(1)}});
    ManualTime time;
    AppContainer container(&prefs, time, time);

    FixtureRepository repo(makeChats(time.now()));
    TypingChats typing(nullptr);
    DemoBackend backend(repo, {}, time, time);
    MemoryMessageStore store;
    ChatsNotifier chats(backend, store, typing);
    ChatListModel model(chats, typing, time);
    // The same list at 100 chats, for the scroll frames side by side.
    FixtureRepository smallRepo(makeChats(time.now(), 100));
    DemoBackend smallBackend(smallRepo, {}, time, time);
    ChatsNotifier smallChats(smallBackend, store, typing);
    ChatListModel smallModel(smallChats, typing, time);

    QQmlApplicationEngine engine;
    // Installed before the QML is loaded, so that the services are in place when its first
    // bindings run.
    AppServices::install(engine, container);
    // Qt 6.4 does not look in the module resource root by itself.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Fills the root's required chatModel. Without a value the window would not be created, and
    // the check on rootObjects() would end the run.
    engine.setInitialProperties({{"chatModel", QVariant::fromValue<QObject *>(&model)}});
    engine.loadData(R"(
        import QtQuick
        import QtQuick.Controls
        import Parlavo
        ApplicationWindow {
            width: 420; height: 820; visible: true
            required property var chatModel
            BounceListView {
                objectName: "list"
                anchors.fill: parent
                model: chatModel
                delegate: ChatSwipeRow {
                    required property int index
                    width: ListView.view.width
                    showDivider: index < ListView.view.count - 1
                }
                move: Transition { NumberAnimation { property: "y"; duration: 250 } }
                displaced: Transition { NumberAnimation { property: "y"; duration: 250 } }
            }
        })");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window || !QTest::qWaitForWindowExposed(window)) {
        out << "the bench window did not load\n";
        return 1;
    }
    auto *list = window->findChild<QQuickItem *>("list");
    QTest::qWait(200);
    out << "chats: " << model.rowCount() << ", delegates on screen: about "
        << qvariant_cast<QQuickItem *>(list->property("contentItem"))->childItems().size() << "\n";

    // One character typed into an empty field, then cleared again (untimed).
    const QStringList queries = {"l", "b", "ё", "x"};
    const Stats type = measure(40, [&](int i) {
        model.setQuery(queries.at(i % queries.size()));
        // Runs the pending layout inside the timed round. Left to the next frame, it would fall
        // after the clock is read and the figure would miss the delegates' share.
        list->ensurePolished();
    });
    // Even rounds set a query and odd rounds empty it: "l", empty, "ё", empty, then again from
    // "l". The figures therefore mix narrowing the list with filling it again.
    const Stats clear = measure(40, [&](int i) {
        model.setQuery(i % 2 ? QString() : queries.at(i % queries.size()));
        list->ensurePolished();
    });
    model.setQuery({});
    list->ensurePolished();

    // A chat from far down the list gets a new last message and moves to the top.
    const Stats bump = measure(60, [&](int i) {
        // The index refers to the notifier's current list, not the generated one: round 0 takes
        // entry 4999, round 1 entry 5996, and round 6 wraps round to 981.
        const Chat &c = chats.state().at((i * 997 + 4999) % chatCount);
        Message m = c.lastMessage;
        m.id = QStringLiteral("new%1").arg(i);
        // The clock moves before the message is stamped, so each new message is later than the one
        // of the round before.
        time.advance(1000);
        m.time = time.now();
        chats.bumpLastMessage(m);
        list->ensurePolished();
    });

    // Scroll frames at 10 000 and at 100 chats, interleaved.
    QList<Stats> bigScroll, smallScroll;
    for (int round = 0; round < 3; ++round) {
        for (ChatListModel *m : {&model, &smallModel}) {
            // Swapping the model makes the view replace its delegates; the wait after it keeps
            // that work out of the scroll frames.
            list->setProperty("model", QVariant::fromValue<QObject *>(m));
            QTest::qWait(300);
            (m == &model ? bigScroll : smallScroll) << scrollFrames(*window, *list, 300);
        }
    }
    // Takes the list by value, so sorting leaves the caller's runs in order. Each field is sorted
    // on its own: of three runs, index 1 is taken, so the printed worst is the middle one of three
    // worst frames, and it may come from another run than the median.
    const auto medianOf = [](QList<Stats> list, double Stats::*field) {
        std::sort(list.begin(), list.end(), [field](const Stats &a, const Stats &b) { return a.*field < b.*field; });
        return list.at(list.size() / 2).*field;
    };

    out << "platform " << QGuiApplication::platformName() << "\n";
    out << "scroll frames, 300 per run, median of 3 runs:   10 000 chats median " << medianOf(bigScroll, &Stats::median)
        << " ms, worst " << medianOf(bigScroll, &Stats::worst) << " ms;   100 chats median "
        << medianOf(smallScroll, &Stats::median) << " ms, worst " << medianOf(smallScroll, &Stats::worst) << " ms\n";
    out << "type one search character (model + list layout): median " << type.median << " ms, worst " << type.worst
        << " ms\n";
    out << "change the query back and forth:                  median " << clear.median << " ms, worst " << clear.worst
        << " ms\n";
    out << "one new last message (move to top + layout):      median " << bump.median << " ms, worst " << bump.worst
        << " ms\n";
    return 0;
}

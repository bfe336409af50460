// A signed-in account over its lasting store, each figure beside its small
// twin in the same run, interleaved: a start (store opened, session made) to
// the first frame that shows the chat list's rows, with 100 000 messages in
// 1 000 chats against 100 in 10; opening a conversation of 100 000 messages
// against one of 100, to its first rows; and one received message through the
// session, both models and the store (median beside its budget). The backend
// serves nothing, as when there is no network: everything comes from the store.
#include "app/app_bootstrap.h"
#include "app/app_container.h"
#include "data/backend/null_backend.h"
#include "features/chat/message_list_model.h"
#include "features/chats/chat_list_model.h"
#include "platform/manual_time.h"
#include "platform/memory_preferences_store.h"
#include "spread.h"
#include "state/account_session.h"
#include "state/chats_notifier.h"
#include "state/messages_notifier.h"
#include "store_fixture.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(ParlavoPlugin)

using namespace StoreFixture;

namespace {

std::unique_ptr<AccountSession> openAccount(const QString &path, const Clock &clock)
{
    return std::make_unique<AccountSession>(std::make_unique<NullBackend>(), std::make_unique<SqliteMessageStore>(path),
                                            nullptr, clock);
}

// Runs the event loop until `done` holds, checked whenever `sender` emits `signal`.
template <typename Sender, typename Signal>
void waitFor(Sender *sender, Signal signal, const std::function<bool()> &done)
{
    if (done())
        return;
    QEventLoop loop;
    QObject::connect(sender, signal, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(60000, &loop, [] { qFatal("waited a minute"); });
    loop.exec();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    AppBootstrap::prepareApplication();
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString startBig = dir.filePath(QStringLiteral("start-big.db"));
    const QString startSmall = dir.filePath(QStringLiteral("start-small.db"));
    const QString pages = dir.filePath(QStringLiteral("pages.db"));
    fill(startBig, 1000, 100);
    fill(startSmall, 10, 10);
    fill(pages, 0, 0, {{QStringLiteral("huge"), 100000}, {QStringLiteral("small"), 100}});

    MemoryPreferencesStore prefs({{"theme_mode", qint64(1)}});
    ManualTime time;
    AppContainer container(&prefs, time, time);
    QQmlApplicationEngine engine;
    AppServices::install(engine, container);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The window's least height, which ten chats already fill: both starts
    // draw the same rows, so the ratio is what the bigger store costs.
    engine.loadData(R"(
        import QtQuick
        import QtQuick.Controls
        import Parlavo
        ApplicationWindow {
            width: 420; height: 560; visible: true
            BounceListView {
                objectName: "list"
                anchors.fill: parent
                delegate: ChatSwipeRow {
                    required property int index
                    width: ListView.view.width
                    showDivider: index < ListView.view.count - 1
                }
            }
        })");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window || !QTest::qWaitForWindowExposed(window)) {
        out << "the bench window did not load\n";
        return 1;
    }
    auto *list = window->findChild<QQuickItem *>("list");
    QTest::qWait(200);

    // A signed-in start: the store opens, the session starts, the list shows.
    Spread startBigMs, startSmallMs;
    for (int run = 0; run < 25; ++run) {
        for (const auto &[path, spread] : {std::pair(startBig, &startBigMs), std::pair(startSmall, &startSmallMs)}) {
            QElapsedTimer t;
            t.start();
            std::unique_ptr<AccountSession> account = openAccount(path, time);
            auto model = std::make_unique<ChatListModel>(*account->chats(), *account->typing(), time);
            list->setProperty("model", QVariant::fromValue<QObject *>(model.get()));
            // Offscreen, a frame is synchronised and swapped in one go on this
            // thread: rows present at its swap are rows it shows.
            waitFor(window, &QQuickWindow::frameSwapped, [&] { return model->rowCount() > 0; });
            spread->ms << double(t.nsecsElapsed()) / 1e6;
            list->setProperty("model", QVariant());
            model.reset();
            account.reset();
        }
    }
    out << "start to the chat list's first frame, 100 000 messages in 1 000 chats: " << startBigMs.report(1e9) << "\n";
    out << "start to the chat list's first frame, 100 messages in 10 chats:         " << startSmallMs.report(1e9)
        << "\n";
    out << "  " << ratio(startBigMs, startSmallMs, 1.2) << "\n";

    // Opening a conversation: the holder reads its newest page, the model makes its rows.
    Spread openHuge, openSmall;
    for (int run = 0; run < 30; ++run) {
        for (const auto &[chatId, spread] :
             {std::pair(QStringLiteral("huge"), &openHuge), std::pair(QStringLiteral("small"), &openSmall)}) {
            std::unique_ptr<AccountSession> account = openAccount(pages, time);
            ChatsNotifier &chats = *account->chats();
            waitFor(&chats, &ChatsNotifier::stateChanged, [&] { return chats.state().size() == 2; });
            QElapsedTimer t;
            t.start();
            MessagesNotifier &conversation = *account->messages(chatId);
            MessageListModel model(conversation, chats, *account->contacts(), time);
            waitFor(&conversation, &MessagesNotifier::stateChanged, [&] { return model.rowCount() > 0; });
            spread->ms << double(t.nsecsElapsed()) / 1e6;
        }
    }
    out << "open a conversation from the store, 100 000 messages: " << openHuge.report(1e9) << "\n";
    out << "open a conversation from the store, 100 messages:     " << openSmall.report(1e9) << "\n";
    out << "  " << ratio(openHuge, openSmall, 1.2) << "\n";

    // One message received in the open 100 000-message conversation: into
    // both models at once, and stored (the store's announcement) after.
    std::unique_ptr<AccountSession> account = openAccount(pages, time);
    ChatsNotifier &chats = *account->chats();
    waitFor(&chats, &ChatsNotifier::stateChanged, [&] { return chats.state().size() == 2; });
    ChatListModel chatModel(chats, *account->typing(), time);
    MessagesNotifier &conversation = *account->messages(QStringLiteral("huge"));
    MessageListModel messageModel(conversation, chats, *account->contacts(), time);
    waitFor(&conversation, &MessagesNotifier::stateChanged, [&] { return messageModel.rowCount() > 0; });
    Spread received;
    for (int k = 0; k < 300; ++k) {
        const Message m = textMessage(QStringLiteral("huge"), 200000 + k);
        bool stored = false;
        const auto c = QObject::connect(&account->store(), &MessageStore::messageAdded,
                                        [&](const Message &added) { stored = stored || added.id == m.id; });
        received.time([&] {
            emit account->backend().messageReceived(m);
            waitFor(&account->store(), &MessageStore::messageAdded, [&] { return stored; });
        });
        QObject::disconnect(c);
        if (messageModel.rowCount() == 0 || conversation.state().constLast().id != m.id)
            qFatal("the message did not arrive");
    }
    out << "one received message through session, models and store: " << received.report(2.0) << "\n";
    return 0;
}

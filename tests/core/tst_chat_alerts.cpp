/*
 * Checks when an incoming message becomes a desktop notification, what it says, and what the
 * window is asked to do. Env wires an app over in-memory preferences and a hand-driven clock, with
 * a recording sink in place of the desktop. A message comes in either as the demonstration's
 * reply, by sending and advancing the clock, or by emitting the chat list's signal. The outcome
 * depends on the preferences, the chat's mute state, the router's page and whether the window is
 * active. Signals emitted on the sink play the desktop's part when a notification is clicked or
 * closed.
 */
#include "app/app_container.h"
#include "core/router/router.h"
#include "core/services/chat_alerts.h"
#include "data/backend/demo_backend.h"
#include "data/repositories/mock_chat_repository.h"
#include "platform/manual_time.h"
#include "platform/memory_preferences_store.h"
#include "state/chats_notifier.h"
#include "state/messages_notifier.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Records what would be shown and hands out ids as a server does.
class RecordingSink : public NotificationSink
{
public:
    QList<DesktopNotification> shown;
    uint nextId = 41;
    void show(const DesktopNotification &n, std::function<void(uint)> done) override
    {
        shown.append(n);
        // Reports the id before show() returns, and increments first: the first notification gets
        // 42, the second 43. The tests below count on these numbers.
        done(++nextId);
    }
};

// Members are built from top to bottom and destroyed in reverse. app and alerts are handed
// references to the ones above them, so moving prefs, time or sink below their users would hand
// out objects that do not exist yet.
struct Env
{
    MemoryPreferencesStore prefs;
    ManualTime time;
    AppContainer app{&prefs, time, time};
    RecordingSink sink;
    ChatAlerts alerts{*app.chats(), *app.router(), prefs, sink};

    // The mock repository gives the chat list only after a delay. Passing it here means each test
    // starts with the chats loaded.
    Env() { time.advance(MockChatRepository::chatsDelayMs); }

    Message from(const QString &chatId, const QString &text)
    {
        Message m;
        m.id = QStringLiteral("in_%1").arg(sink.shown.size());
        m.chatId = chatId;
        m.senderId = QStringLiteral("u2");
        m.text = text;
        m.time = time.now();
        return m;
    }
    // Emits the chat list's signal directly, so a test can check the sink right after the call,
    // with no clock to advance.
    void arrive(const QString &chatId, const QString &text = QStringLiteral("Salom"))
    {
        emit app.chats()->incomingMessage(from(chatId, text));
    }
};

} // namespace

class TstChatAlerts : public QObject
{
    Q_OBJECT

private slots:
    // The demonstration's live chat answers; the answer notifies through the
    // one signal the chat list gives.
    void theLiveReplyNotifies()
    {
        Env env;
        QSignalSpy attention(&env.alerts, &ChatAlerts::attentionWanted);
        std::optional<Message> sent;
        env.app.messages(QStringLiteral("c2"))->send(QStringLiteral("Salom"), std::nullopt, [&](const Message &m) {
            sent = m;
        });
        // Lets the send complete, which fills `sent`. The reply needs a delay of its own.
        env.time.flush();
        QVERIFY(sent);
        env.time.advance(DemoBackend::replyDelayMs);
        // One, not two: the user's own message to c2 does not notify.
        QCOMPARE(env.sink.shown.size(), 1);
        const Chat *c2 = env.app.chats()->find(QStringLiteral("c2"));
        QCOMPARE(env.sink.shown[0].title, c2->displayName());
        QCOMPARE(env.sink.shown[0].body, c2->lastMessage.text);
        QVERIFY(env.sink.shown[0].sound);
        QCOMPARE(attention.size(), 1);
    }

    // c1 is a private chat and c9 a muted group. Where `notifies` is false, the body and sound
    // columns are only fillers, as the test compares them just for a message that was shown.
    void switchesAndMute_data()
    {
        QTest::addColumn<QString>("chatId");
        QTest::addColumn<QVariantMap>("switches");
        QTest::addColumn<bool>("notifies");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("sound");
        const QVariantMap on;
        QTest::newRow("private, all on") << "c1" << on << true << "Salom" << true;
        QTest::newRow("muted group") << "c9" << on << false << "" << false;
        QTest::newRow("private off") << "c1" << QVariantMap{{"notify_private", false}} << false << "" << false;
        QTest::newRow("groups off leaves private")
            << "c1" << QVariantMap{{"notify_groups", false}} << true << "Salom" << true;
        QTest::newRow("no preview") << "c1" << QVariantMap{{"notify_preview", false}} << true << "Yangi xabar" << true;
        QTest::newRow("no sound") << "c1" << QVariantMap{{"notify_sound", false}} << true << "Salom" << false;
        QTest::newRow("a damaged switch is on")
            << "c1" << QVariantMap{{"notify_private", "garbage"}} << true << "Salom" << true;
    }
    void switchesAndMute()
    {
        QFETCH(QString, chatId);
        QFETCH(QVariantMap, switches);
        QFETCH(bool, notifies);
        QFETCH(QString, body);
        QFETCH(bool, sound);
        Env env;
        for (auto it = switches.cbegin(); it != switches.cend(); ++it) {
            // A damaged value has to reach the store as a string; turning it into a bool here
            // would lose the very case that row is about.
            if (it.value().typeId() == QMetaType::Bool)
                env.prefs.setBool(it.key(), it.value().toBool());
            else
                env.prefs.setString(it.key(), it.value().toString());
        }
        env.arrive(chatId);
        QCOMPARE(env.sink.shown.size(), notifies ? 1 : 0);
        if (notifies) {
            QCOMPARE(env.sink.shown[0].body, body);
            QCOMPARE(env.sink.shown[0].sound, sound);
        }
    }

    // c3 starts out muted, so the toggle is what lets it notify. The switch is then turned off
    // while the same ChatAlerts is alive, and the count staying at 1 shows that the new value
    // holds from the next message on.
    void groupsFollowTheirOwnSwitch()
    {
        Env env;
        env.app.chats()->toggleMute(QStringLiteral("c3"));
        env.arrive(QStringLiteral("c3"));
        QCOMPARE(env.sink.shown.size(), 1);
        env.prefs.setBool(QStringLiteral("notify_groups"), false);
        env.arrive(QStringLiteral("c3"));
        QCOMPARE(env.sink.shown.size(), 1);
    }

    // One notification per chat: the next takes the place of the last shown,
    // until the desktop says it is gone.
    void aChatsNotificationsReplaceEachOther()
    {
        Env env;
        env.arrive(QStringLiteral("c1"));
        env.arrive(QStringLiteral("c5"));
        env.arrive(QStringLiteral("c1"));
        QCOMPARE(env.sink.shown.size(), 3);
        QCOMPARE(env.sink.shown[0].replaces, 0u);
        QCOMPARE(env.sink.shown[1].replaces, 0u);
        // The ids were 42 for c1, 43 for c5 and 44 for this one, so c1's second notification
        // replaces its own first and leaves c5's alone. A 0 means there is nothing to replace.
        QCOMPARE(env.sink.shown[2].replaces, 42u);
        // 44 is the one c1 has on screen now. Once it is gone, the next must start afresh instead
        // of naming a dead id.
        emit env.sink.closed(44);
        env.arrive(QStringLiteral("c1"));
        QCOMPARE(env.sink.shown[3].replaces, 0u);
    }

    // Silence needs two things at once: the chat's page on top of the router's stack, and an
    // active window. The steps below take away one at a time, and each time the message notifies.
    void theChatOnScreenOfTheActiveWindowIsQuiet()
    {
        Env env;
        QSignalSpy attention(&env.alerts, &ChatAlerts::attentionWanted);
        env.app.router()->go(QStringLiteral("/chats"));
        env.app.router()->push(QStringLiteral("/chat/c1"));
        env.alerts.setWindowActive(true);
        env.arrive(QStringLiteral("c1"));
        QCOMPARE(env.sink.shown.size(), 0);
        QCOMPARE(attention.size(), 0);
        // Another chat notifies; so does this one once the window is in the background.
        env.arrive(QStringLiteral("c5"));
        QCOMPARE(env.sink.shown.size(), 1);
        env.alerts.setWindowActive(false);
        env.arrive(QStringLiteral("c1"));
        QCOMPARE(env.sink.shown.size(), 2);
        // c5 notified while the window was active, which asks for no attention; only c1's message
        // to the inactive window did.
        QCOMPARE(attention.size(), 1);
        // A page over the conversation hides it.
        env.alerts.setWindowActive(true);
        env.app.router()->push(QStringLiteral("/user/u1"));
        env.arrive(QStringLiteral("c1"));
        QCOMPARE(env.sink.shown.size(), 3);
    }

    void clickingOpensTheChatAndRaises()
    {
        Env env;
        QSignalSpy raise(&env.alerts, &ChatAlerts::raiseWanted);
        env.app.router()->go(QStringLiteral("/chats"));
        env.arrive(QStringLiteral("c5"));
        // 42 is the id the sink gave c5's notification; the click has to lead from it back to the
        // chat.
        emit env.sink.clicked(42);
        QCOMPARE(raise.size(), 1);
        QCOMPARE(env.app.router()->currentPath(), QStringLiteral("/chat/c5"));
        // An id that is not ours does nothing.
        emit env.sink.clicked(7);
        QCOMPARE(raise.size(), 1);
    }

    void titleCountsUnreadOfUnmutedChats()
    {
        Env env;
        // c1 2 and c5 1; the muted groups' 17 do not count.
        QCOMPARE(env.alerts.windowTitle(), QStringLiteral("Parlavo (3)"));
        QSignalSpy changed(&env.alerts, &ChatAlerts::windowTitleChanged);
        env.app.chats()->markRead(QStringLiteral("c1"));
        QCOMPARE(env.alerts.windowTitle(), QStringLiteral("Parlavo (1)"));
        env.app.chats()->markRead(QStringLiteral("c5"));
        // With nothing unread the brackets go too, rather than showing a 0.
        QCOMPARE(env.alerts.windowTitle(), QStringLiteral("Parlavo"));
        env.app.chats()->toggleMute(QStringLiteral("c3"));
        // Unmuting c3 brings its 5 unread messages into the sum.
        QCOMPARE(env.alerts.windowTitle(), QStringLiteral("Parlavo (5)"));
        // One signal for each change of the text: from 3 to 1, from 1 to none, from none to 5.
        QCOMPARE(changed.size(), 3);
    }
};

QTEST_GUILESS_MAIN(TstChatAlerts)
#include "tst_chat_alerts.moc"

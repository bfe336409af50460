/*
 * Checks the chat list: its load, the user's operations on it, its display order and the header of
 * a chat. Env loads the seed through the app container on a manual clock. Operations change the
 * notifier's state, which keeps its own order; sortedChats() derives the displayed order from it,
 * and order() turns that into a string of ids to compare.
 */
#include "app/app_container.h"
#include "data/repositories/mock_chat_repository.h"
#include "features/chat/chat_screen_actions.h"
#include "platform/manual_time.h"
#include "platform/memory_preferences_store.h"
#include "state/chats_notifier.h"
#include "state/sorted_chats.h"
#include "state/typing_chats.h"

#include <QSignalSpy>
#include <QTest>

class TstChatsNotifier : public QObject
{
    Q_OBJECT

    struct Env
    {
        MemoryPreferencesStore prefs;
        ManualTime time;
        AppContainer app{&prefs, time, time};
        ChatsNotifier &chats = *app.chats();

        Env() { time.advance(MockChatRepository::chatsDelayMs); }
        // The id must be in the list, as the result of find() is used unchecked. The reference is
        // good only until the list changes.
        const Chat &chat(const QString &id) { return *chats.find(id); }
        QString order()
        {
            QStringList ids;
            for (const Chat &c : sortedChats(chats.state()))
                ids << c.id;
            return ids.join(QLatin1Char(' '));
        }
    };

private slots:
    void loadsAfter120ms()
    {
        // Built by hand, because Env would already have passed the load delay.
        MemoryPreferencesStore prefs;
        ManualTime time;
        AppContainer app(&prefs, time, time);
        ChatsNotifier *chats = app.chats();
        QSignalSpy spy(chats, &ChatsNotifier::stateChanged);
        QVERIFY(chats->state().isEmpty());
        chats->togglePin("c1"); // lost: the load replaces it
        // One millisecond short of the delay the list is still empty; the next one fills it.
        time.advance(119);
        QVERIFY(chats->state().isEmpty());
        time.advance(1);
        QCOMPARE(chats->state().size(), 10);
        QCOMPARE(chats->state().constFirst().id, QStringLiteral("c1"));
        // The seed pins c1, so a toggle that outlived the load would show here as an unpinned
        // chat.
        QVERIFY(chats->state().constFirst().pinned);
        QVERIFY(chats->loaded());
        // One signal for the toggle on the empty list and one for the load.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(app.chats(), chats); // kept for the run
    }

    void seedDisplayOrder()
    {
        Env env;
        QCOMPARE(env.order(), QStringLiteral("c1 c0 c5 c9 c3 c4 c2 c7 c8 c6"));
    }

    void everyOperationNotifiesEvenWithoutAMatch()
    {
        Env env;
        QSignalSpy spy(&env.chats, &ChatsNotifier::stateChanged);
        const QString before = env.order();
        env.chats.togglePin("nope");
        env.chats.toggleMute("nope");
        env.chats.toggleArchive("nope");
        env.chats.markRead("nope");
        env.chats.deleteChat("nope");
        // One signal for each call, although no chat matched and nothing changed.
        QCOMPARE(spy.count(), 5);
        QCOMPARE(env.order(), before);
        QCOMPARE(env.chats.state().size(), 10);
    }

    void pinTwiceRestoresOrder()
    {
        Env env;
        const QString before = env.order();
        env.chats.togglePin("c7"); // an old last message among the pinned, by time
        // c7 goes among the pinned chats and not to the top: its last message is older than that
        // of c1 and newer than that of c0.
        QCOMPARE(env.order(), QStringLiteral("c1 c7 c0 c5 c9 c3 c4 c2 c8 c6"));
        env.chats.togglePin("c7");
        QCOMPARE(env.order(), before);
    }

    void markReadKeepsMute()
    {
        Env env;
        env.chats.markRead("c9");
        QCOMPARE(env.chat("c9").unreadCount, 0);
        QVERIFY(env.chat("c9").muted);
        env.chats.toggleMute("c9");
        QVERIFY(!env.chat("c9").muted);
    }

    void archiveHidesAndUnarchiveRestoresPlace()
    {
        Env env;
        const QString before = env.order();
        env.chats.toggleArchive("c5");
        QVERIFY(!env.order().contains("c5"));
        // An archived chat leaves the displayed order but stays in the state, which is how it
        // finds its old place again.
        QCOMPARE(env.chats.state().size(), 10);
        env.chats.toggleArchive("c5");
        QCOMPARE(env.order(), before);
    }

    void bumpReplacesEvenWithOlderAndKeepsUnread()
    {
        Env env;
        Message newer = env.chat("c8").lastMessage;
        newer.id = "x";
        newer.time = env.time.now();
        env.chats.bumpLastMessage(newer);
        // The newest message lifts c8 only to the head of the unpinned chats, below c1 and c0.
        QCOMPARE(env.order(), QStringLiteral("c1 c0 c8 c5 c9 c3 c4 c2 c7 c6"));

        Message older = env.chat("c5").lastMessage;
        older.id = "y";
        // Ten days back puts c5 last on display. The older message still replaces the newer one,
        // and the unread count stays at 1.
        older.time = env.time.now().addDays(-10);
        env.chats.bumpLastMessage(older);
        QCOMPARE(env.chat("c5").lastMessage.id, QStringLiteral("y"));
        QCOMPARE(env.chat("c5").unreadCount, 1);
        QVERIFY(env.order().endsWith(QStringLiteral("c5")));
        QCOMPARE(env.chats.state().at(2).id, QStringLiteral("c5")); // state order untouched
    }

    void deleteKeepsOthersInOrder()
    {
        Env env;
        env.chats.deleteChat("c9");
        QStringList ids;
        for (const Chat &c : env.chats.state())
            ids << c.id;
        // The order of the state and not of the display: here c2 stands before c4.
        QCOMPARE(ids, QStringList({"c1", "c0", "c5", "c3", "c2", "c4", "c8", "c6", "c7"}));
        Message m = env.chat("c1").lastMessage;
        // Aims a valid message at the deleted chat. A bump for an unknown chat is ignored, whereas
        // a message received from the backend adds one.
        m.chatId = "c9";
        env.chats.bumpLastMessage(m); // a deleted chat does not come back
        QCOMPARE(env.chats.state().size(), 9);
    }

    void header_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<ChatHeader::Status>("status");
        QTest::addColumn<QString>("statusText");
        QTest::newRow("saved") << "c0" << ChatHeader::Status::Saved << "bulut xotira";
        QTest::newRow("group") << "c9" << ChatHeader::Status::Group << "4 a'zo, 2 onlayn";
        QTest::newRow("online peer") << "c1" << ChatHeader::Status::Online << "onlayn";
        // Reckoned from the manual clock's present, so the 25 minutes do not depend on when the
        // test runs.
        QTest::newRow("offline peer") << "c4" << ChatHeader::Status::LastSeen << "25 daqiqa oldin onlayn edi";
    }
    void header()
    {
        QFETCH(QString, id);
        Env env;
        const std::optional<ChatHeader> h = env.chats.header(id);
        // Must hold before the header is read, since a missing chat gives an empty optional.
        QVERIFY(h);
        QCOMPARE(h->id, id);
        QTEST(h->status, "status");
        QTEST(ChatScreenActions::statusTextOf(*h, env.time.now()), "statusText");
    }

    void headerOfTypingAndMissingChats()
    {
        Env env;
        // Marks c2 as typing from outside the list; the header takes it up the next time it is
        // asked for.
        env.app.typingChats()->set({"c2"});
        QCOMPARE(env.chats.header("c2")->status, ChatHeader::Status::Typing);
        QCOMPARE(ChatScreenActions::statusTextOf(*env.chats.header("c2"), env.time.now()),
                 QStringLiteral("yozmoqda..."));
        QVERIFY(!env.chats.header("nope"));
        QVERIFY(env.chats.header("c9")->muted);
        QCOMPARE(env.chats.header("c9")->type, ChatType::Group);
    }
};

QTEST_GUILESS_MAIN(TstChatsNotifier)
#include "tst_chats_notifier.moc"

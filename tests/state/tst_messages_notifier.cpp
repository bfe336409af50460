/*
 * Drives the MessagesNotifier of one chat on a hand-moved clock and checks loading, message
 * status, automatic replies, edits and deletions. Tests mostly build an Env, advance 80 ms so that
 * the messages load, then act and step the clock to just before and exactly onto a deadline. The
 * notifier's own list and the chat list's lastMessage are separate copies, so many checks compare
 * both. Edits and deletions need a flush() before their result is read.
 */
#include "app/app_container.h"
#include "data/repositories/mock_chat_repository.h"
#include "platform/manual_time.h"
#include "platform/memory_preferences_store.h"
#include "state/chats_notifier.h"
#include "state/messages_notifier.h"
#include "state/typing_chats.h"

#include <QSignalSpy>
#include <QTest>

class TstMessagesNotifier : public QObject
{
    Q_OBJECT

    struct Env
    {
        // Members are built in declaration order: app needs prefs and time, and the references
        // below need app. The notifier reference comes last for the same reason, and destruction
        // runs the other way round.
        MemoryPreferencesStore prefs;
        ManualTime time;
        AppContainer app{&prefs, time, time};
        ChatsNotifier &chats = *app.chats();
        TypingChats &typing = *app.typingChats();

        explicit Env(const QString &chatId = QStringLiteral("c2")) : notifier(*app.messages(chatId))
        {
            // Lets the chat list load before a test reads it, because listLast() needs find() to
            // give an entry.
            time.advance(MockChatRepository::chatsDelayMs);
        }
        MessagesNotifier &notifier;

        // Sends and lets the repository answer; time then counts from the answer.
        Message send(const QString &text, std::optional<QString> replyTo = std::nullopt)
        {
            std::optional<Message> out;
            // The callback fills out while flush() runs, which the dereference below relies on. A
            // disposed notifier sends nothing, so the dispose test calls notifier.send() directly
            // instead.
            notifier.send(text, replyTo, [&](const Message &m) { out = m; });
            time.flush();
            return *out;
        }
        const Message &listLast() { return chats.find(notifier.chatId())->lastMessage; }
        const Message &last() { return notifier.state().constLast(); }
    };

private slots:
    void loadsAfter80msAndIsKept()
    {
        MemoryPreferencesStore prefs;
        ManualTime time;
        AppContainer app(&prefs, time, time);
        MessagesNotifier *n = app.messages("c1");
        QVERIFY(n->state().isEmpty());
        n->send("early"); // stored before the load answers, so it is part of it
        // The load answers at exactly 80 ms. At 79 the list holds just the early message; at 80 it
        // holds the 7 stored ones plus "early", which makes 8.
        time.advance(79);
        QCOMPARE(n->state().size(), 1);
        time.advance(1);
        QCOMPARE(n->state().size(), 8);
        QCOMPARE(n->state().constLast().text, QStringLiteral("early"));
        // The container keeps one notifier per chat id, so a second request gives the same object.
        QCOMPARE(app.messages("c1"), n);
        QVERIFY(app.messages("c2") != n);
    }

    void statusTimeline_data()
    {
        QTest::addColumn<QString>("chatId");
        QTest::newRow("private chat") << "c1";
        QTest::newRow("group") << "c9";
        QTest::newRow("saved") << "c0";
        // In this chat typing also starts at 2 s, but the reply comes at 5 s, so the sent message
        // is still the last one throughout this test.
        QTest::newRow("answering chat") << "c2";
    }
    void statusTimeline()
    {
        QFETCH(QString, chatId);
        Env env(chatId);
        env.time.advance(80);
        QSignalSpy sent(&env.notifier, &MessagesNotifier::messageSent);
        const Message m = env.send("Salom", QStringLiteral("x1"));
        QCOMPARE(sent.count(), 1);
        QCOMPARE(sent.at(0).at(0).toString(), m.id);
        QCOMPARE(m.replyToId, std::optional<QString>("x1"));
        // Both copies must agree at each step. A failing QCOMPARE returns from the lambda only, so
        // the test is marked as failed but the later steps still run.
        const auto check = [&](MessageStatus s) {
            QCOMPARE(env.last().id, m.id);
            QCOMPARE(env.last().status, s);
            QCOMPARE(env.listLast().id, m.id);
            QCOMPARE(env.listLast().status, s);
        };
        check(MessageStatus::Sending);
        // Sending turns to Sent at 600 ms (599 + 1) and to Read at 2000 ms (600 + 1399 + 1), both
        // counted from the repository's answer.
        env.time.advance(599);
        check(MessageStatus::Sending);
        env.time.advance(1);
        check(MessageStatus::Sent);
        env.time.advance(1399);
        check(MessageStatus::Sent);
        env.time.advance(1);
        check(MessageStatus::Read);
    }

    void otherChatsNeverAnswer()
    {
        Env env("c1");
        env.time.advance(80);
        QSignalSpy typing(&env.typing, &TypingChats::stateChanged);
        env.send("hi");
        env.time.advance(60000);
        QCOMPARE(typing.count(), 0);
        QCOMPARE(env.last().text, QStringLiteral("hi"));
    }

    void answeringChatTypesThenReplies()
    {
        Env env;
        env.time.advance(80);
        // Four replies are used in turn; the fifth send wraps round to the first text.
        const QStringList replies = {"Xo'p, tushundim 😊", "Yaxshi, keyin gaplashamiz", "Rahmat, Rustavel!",
                                     "Mayli, kelishdik 👍", "Xo'p, tushundim 😊"};
        for (const QString &expected : replies) {
            const Message m = env.send("savol");
            // Each round takes 5 s: typing starts at 2000 ms and the reply arrives at 5000 ms
            // (2000 + 2999 + 1), ending the typing in the same step.
            env.time.advance(1999);
            QVERIFY(!env.typing.contains("c2"));
            env.time.advance(1);
            QVERIFY(env.typing.contains("c2"));
            QCOMPARE(env.last().status, MessageStatus::Read); // "read" comes before typing at 2 s
            env.time.advance(2999);
            QCOMPARE(env.last().id, m.id);
            env.time.advance(1);
            QVERIFY(!env.typing.contains("c2"));
            QCOMPARE(env.last().text, expected);
            QCOMPARE(env.last().senderId, QStringLiteral("u2"));
            QCOMPARE(env.last().status, MessageStatus::Read);
            // The id is made from the clock at the moment of the reply; it can be compared exactly
            // because the manual clock has not moved since.
            QCOMPARE(env.last().id, QStringLiteral("r_%1").arg(env.time.nowMicros()));
            QCOMPARE(env.listLast().id, env.last().id);
            QCOMPARE(env.chats.find("c2")->unreadCount, 0); // replies never count as unread
        }
    }

    void overlappingSends()
    {
        Env env;
        env.time.advance(80);
        QSignalSpy typing(&env.typing, &TypingChats::stateChanged);
        env.send("bir");
        env.time.advance(1000);
        env.send("ikki");
        env.time.advance(1000); // 2 s after the first
        QCOMPARE(env.typing.state(), QSet<QString>{"c2"});
        env.time.advance(1000); // the second's typing: still one entry
        QCOMPARE(env.typing.state(), QSet<QString>{"c2"});
        // Two signals by now, although the set still holds a single entry.
        QCOMPARE(typing.count(), 2);
        // The first reply clears the typing entry even though the second reply, due at 6 s, is
        // still pending.
        env.time.advance(2000); // 5 s after the first
        QVERIFY(!env.typing.contains("c2"));
        QCOMPARE(env.last().text, QStringLiteral("Xo'p, tushundim 😊"));
        env.time.advance(999);
        QCOMPARE(env.last().text, QStringLiteral("Xo'p, tushundim 😊"));
        env.time.advance(1);
        QCOMPARE(env.last().text, QStringLiteral("Yaxshi, keyin gaplashamiz"));
        QCOMPARE(env.listLast().text, QStringLiteral("Yaxshi, keyin gaplashamiz"));
        QVERIFY(!env.typing.contains("c2"));
        // Five loaded messages, plus two sent and two replies.
        QCOMPARE(env.notifier.state().size(), 5 + 4);
    }

    // The status timers hand the chat list the message as it now stands, and
    // only while it is still the newest.
    void editWithinTwoSecondsKeepsTheNewTextEverywhere()
    {
        Env env("c1");
        env.time.advance(80);
        const Message m = env.send("xato");
        env.time.advance(300);
        env.notifier.edit(m.id, "to'g'ri");
        env.time.flush();
        QCOMPARE(env.listLast().text, QStringLiteral("to'g'ri"));
        // 300 + 1700 = 2000 ms, so both status changes happen after the edit. Either would bring
        // "xato" back if it carried the copy made when sending.
        env.time.advance(1700);
        QCOMPARE(env.last().text, QStringLiteral("to'g'ri"));
        QVERIFY(env.last().edited);
        QCOMPARE(env.last().status, MessageStatus::Read);
        QCOMPARE(env.listLast().text, QStringLiteral("to'g'ri"));
        QVERIFY(env.listLast().edited);
        QCOMPARE(env.listLast().status, MessageStatus::Read);
    }

    void deletedMessageDoesNotReturnToTheList()
    {
        Env env("c1");
        env.time.advance(80);
        const Message m = env.send("oops");
        // Deleted before either status change is due. The list falls back to c1m7, and the later
        // timers must neither restore the message nor add it again.
        env.notifier.deleteMessage(m.id);
        env.time.flush();
        QCOMPARE(env.listLast().id, QStringLiteral("c1m7"));
        env.time.advance(2000);
        QCOMPARE(env.listLast().id, QStringLiteral("c1m7"));
        QCOMPARE(env.notifier.state().size(), 7);
    }

    void olderMessageDoesNotOvertakeANewerOne()
    {
        Env env("c1");
        env.time.advance(80);
        env.send("first");
        env.time.advance(1000);
        const Message second = env.send("second");
        // At 2000 ms the first message turns Read, while the second, sent at 1000, has been Sent
        // since 1600. The list must keep showing the second, which turns Read at 3000.
        env.time.advance(1000); // first turns read
        QCOMPARE(env.listLast().id, second.id);
        QCOMPARE(env.listLast().status, MessageStatus::Sent);
        env.time.advance(1000);
        QCOMPARE(env.listLast().status, MessageStatus::Read);
    }

    void editOnlyTheLastTouchesTheList()
    {
        Env env("c4");
        env.time.advance(80);
        // c4m2 is the second of five messages, so its edit stays in the notifier. Only an edit of
        // c4m5, the newest, reaches the chat list.
        env.notifier.edit("c4m2", "boshqa");
        env.time.flush();
        QCOMPARE(env.notifier.state().at(1).text, QStringLiteral("boshqa"));
        QVERIFY(env.notifier.state().at(1).edited);
        QCOMPARE(env.listLast().id, QStringLiteral("c4m5"));
        QVERIFY(!env.listLast().edited);
        env.notifier.edit("c4m5", "oxirgi");
        env.time.flush();
        QCOMPARE(env.listLast().text, QStringLiteral("oxirgi"));
        QVERIFY(env.listLast().edited);
        // An unknown id is ignored: no message is added and nothing fails.
        env.notifier.edit("nope", "x");
        env.time.flush();
        QCOMPARE(env.notifier.state().size(), 5);
    }

    void deleteLastAndOnly()
    {
        Env env("c8");
        env.time.advance(80);
        env.notifier.deleteMessage("c8m4");
        env.time.flush();
        QCOMPARE(env.listLast().id, QStringLiteral("c8m3"));
        // Removing older messages leaves the chat list as it is, since c8m3 is still the newest.
        for (const char *id : {"c8m1", "c8m2"})
            env.notifier.deleteMessage(id);
        env.time.flush();
        QCOMPARE(env.notifier.state().size(), 1);
        QCOMPARE(env.listLast().id, QStringLiteral("c8m3"));
        env.notifier.deleteMessage("c8m3");
        env.time.flush();
        QVERIFY(env.notifier.state().isEmpty());
        // With no message left to take its place, the chat list keeps the last one it had.
        QCOMPARE(env.listLast().id, QStringLiteral("c8m3"));
    }

    void disposedHolderDoesNothing()
    {
        Env env;
        env.time.advance(80);
        const Message m = env.send("hi");
        env.time.advance(100);
        // Disposed at 100 ms, before the first status change at 600. The 10 s that follow pass the
        // times for Sent, Read, typing and reply, and none of them may take effect.
        env.notifier.dispose();
        env.notifier.send("after"); // nothing goes out either
        env.time.advance(10000);
        QVERIFY(!env.typing.contains("c2"));
        QCOMPARE(env.last().id, m.id);
        QCOMPARE(env.last().status, MessageStatus::Sending);
    }
};

QTEST_GUILESS_MAIN(TstMessagesNotifier)
#include "tst_messages_notifier.moc"

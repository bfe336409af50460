/*
 * Tests MockChatRepository on a hand-driven clock: answers arrive only when a test advances or
 * flushes the time, so delays are checked to the millisecond without waiting. Env wires clock,
 * seed data and repository together afresh for each test. Writes go to the repository and are read
 * back through getMessages, while the seed is looked at separately to show that it did not change.
 */
#include "data/mock/mock_data.h"
#include "data/repositories/mock_chat_repository.h"
#include "platform/manual_time.h"

#include <QTest>

class TstMockChatRepository : public QObject
{
    Q_OBJECT

    struct Env
    {
        // The order of these members counts: the seed and the repository are built on the clock,
        // and are destroyed before it. The clock is handed to the repository twice, filling two of
        // its parameters.
        ManualTime time;
        MockData seed{time};
        MockChatRepository repo{seed, time, time};

        Message make(const QString &chatId, const QString &text, const QString &id = QStringLiteral("local_1"))
        {
            Message m;
            m.id = id;
            m.chatId = chatId;
            m.senderId = QStringLiteral("me");
            m.text = text;
            m.time = time.now();
            return m;
        }

        // Starts a read and advances the clock by just its delay, so the callback runs before the
        // return and may refer to the local. The result stays unset if no answer came. Other work
        // due in that time runs as well.
        std::optional<QList<Message>> messages(const QString &chatId)
        {
            std::optional<QList<Message>> out;
            repo.getMessages(chatId, [&](QList<Message> list) { out = std::move(list); });
            time.advance(MockChatRepository::messagesDelayMs);
            return out;
        }
    };

private slots:
    // The clock stops at 79, 80, 119 and 120 ms: messages come at exactly 80 and chats at exactly
    // 120, neither a millisecond early.
    void readsAnswerAfterTheirDelays()
    {
        Env env;
        std::optional<QList<Chat>> chats;
        std::optional<QList<Message>> messages;
        env.repo.getChats([&](QList<Chat> list) { chats = std::move(list); });
        env.repo.getMessages("c1", [&](QList<Message> list) { messages = std::move(list); });
        env.time.advance(79);
        QVERIFY(!messages && !chats);
        env.time.advance(1);
        QVERIFY(messages);
        QCOMPARE(messages->size(), 7);
        env.time.advance(39);
        QVERIFY(!chats);
        env.time.advance(1);
        QCOMPARE(chats->size(), 10);
    }

    // A chat nobody knows is answered with an empty list, not left without an answer.
    void unknownChatHasNoMessages()
    {
        Env env;
        QVERIFY(env.messages("nope")->isEmpty());
    }

    void sendStoresAndAnswersOnTheNextTurn()
    {
        Env env;
        std::optional<Message> sent;
        const Message m = env.make("c2", "Salom");
        env.repo.sendMessage(m, [&](Message stored) { sent = stored; });
        // The callback must not run inside sendMessage itself; flush delivers it.
        QVERIFY(!sent);
        env.time.flush();
        QCOMPARE(sent, m);

        const QList<Message> list = *env.messages("c2");
        QCOMPARE(list.size(), 6);
        QCOMPARE(list.constLast().id, sent->id);
        QCOMPARE(list.constLast().text, QStringLiteral("Salom"));
    }

    void receivedMessageTakesItsPlaceByTime()
    {
        Env env;
        const QList<Message> seed = env.seed.messages("c4");
        Message late = env.make("c4", "late", "in1");
        late.senderId = QStringLiteral("u3");
        // One second after the message at index 1 puts the late one at index 2 and moves the old
        // index 2 to 3, although it arrived last.
        late.time = seed.at(1).time.addSecs(1);
        env.repo.receiveMessage(late);
        const QList<Message> list = *env.messages("c4");
        QCOMPARE(list.size(), seed.size() + 1);
        QCOMPARE(list.at(2).id, QStringLiteral("in1"));
        QCOMPARE(list.at(3).id, seed.at(2).id);
    }

    void sendToAChatWithoutAListCreatesIt()
    {
        Env env;
        env.repo.sendMessage(env.make("new", "hi"), {});
        QCOMPARE(env.messages("new")->size(), 1);
    }

    // The list is taken when the 80 ms are over, not when the read is asked for: a message sent at
    // 40 ms joins the five of the seed.
    void messageSentDuringTheReadWaitIsIncluded()
    {
        Env env;
        std::optional<QList<Message>> got;
        env.repo.getMessages("c4", [&](QList<Message> list) { got = std::move(list); });
        env.time.advance(40);
        env.repo.sendMessage(env.make("c4", "late"), {});
        env.time.advance(40);
        QCOMPARE(got->size(), 6);
    }

    // Saving an unchanged text still marks the message as edited. An unknown chat or message id
    // changes nothing and adds nothing.
    void editKeepsPlaceAndMarksEdited()
    {
        Env env;
        const QString same = env.seed.messages("c4").at(1).text;
        env.repo.editMessage("c4", "c4m2", same, {});
        env.repo.editMessage("nope", "c4m2", "x", {});
        env.repo.editMessage("c4", "nope", "x", {});
        const QList<Message> list = *env.messages("c4");
        QCOMPARE(list.size(), 5);
        QCOMPARE(list.at(1).id, QStringLiteral("c4m2"));
        QCOMPARE(list.at(1).text, same);
        QVERIFY(list.at(1).edited);
        QCOMPARE(list.at(1).time, env.seed.messages("c4").at(1).time);
        QVERIFY(!env.seed.messages("c4").at(1).edited); // the seed stays as it was
    }

    void deleteRemovesOnlyTheId()
    {
        Env env;
        // An unknown id leaves all five messages in place. Once c4m3 is gone, c4m4 moves up to
        // index 2.
        env.repo.deleteMessage("c4", "nope", {});
        QCOMPARE(env.messages("c4")->size(), 5);
        env.repo.deleteMessage("c4", "c4m3", {});
        const QList<Message> list = *env.messages("c4");
        QCOMPARE(list.size(), 4);
        QCOMPARE(list.at(2).id, QStringLiteral("c4m4"));
        QCOMPARE(env.seed.messages("c4").size(), 5);
    }

    // A message sent to c1 does not reach the chat list, whose last message stays the seed's c1m7.
    void chatsStaySeedAfterWrites()
    {
        Env env;
        env.repo.sendMessage(env.make("c1", "new"), {});
        std::optional<QList<Chat>> chats;
        env.repo.getChats([&](QList<Chat> list) { chats = std::move(list); });
        env.time.advance(MockChatRepository::chatsDelayMs);
        QCOMPARE(chats->constFirst().lastMessage.id, QStringLiteral("c1m7"));
    }

    // Builds the parts by hand, since the repository has to die before the clock does. Advancing
    // far past the delay shows that the answer is dropped, and pending() that nothing stays
    // queued.
    void destroyedRepositoryDropsPendingAnswers()
    {
        ManualTime time;
        MockData seed(time);
        bool called = false;
        {
            MockChatRepository repo(seed, time, time);
            repo.getChats([&](QList<Chat>) { called = true; });
        }
        time.advance(1000);
        QVERIFY(!called);
        QCOMPARE(time.pending(), 0);
    }
};

QTEST_GUILESS_MAIN(TstMockChatRepository)
#include "tst_mock_chat_repository.moc"

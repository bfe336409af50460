#include "data/mock/mock_data.h"
#include "data/repositories/mock_chat_repository.h"
#include "platform/manual_time.h"

#include <QTest>

class TstMockChatRepository : public QObject
{
    Q_OBJECT

    struct Env
    {
        ManualTime time;
        MockData seed{time};
        MockChatRepository repo{seed, time, time};

        std::optional<QList<Message>> messages(const QString &chatId)
        {
            std::optional<QList<Message>> out;
            repo.getMessages(chatId, [&](QList<Message> list) { out = std::move(list); });
            time.advance(MockChatRepository::messagesDelayMs);
            return out;
        }
    };

private slots:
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

    void unknownChatHasNoMessages()
    {
        Env env;
        QVERIFY(env.messages("nope")->isEmpty());
    }

    void sendStoresAndAnswersOnTheNextTurn()
    {
        Env env;
        std::optional<Message> sent;
        env.repo.sendMessage("c2", "Salom", std::nullopt, [&](Message m) { sent = m; });
        QVERIFY(!sent);
        env.time.flush();
        QVERIFY(sent);
        const qint64 micros = env.time.nowMicros();
        QCOMPARE(sent->id, QStringLiteral("local_%1_0").arg(micros));
        QCOMPARE(sent->senderId, QStringLiteral("me"));
        QCOMPARE(sent->status, MessageStatus::Sending);
        QCOMPARE(sent->time, env.time.now());
        QVERIFY(!sent->replyToId);

        const QList<Message> list = *env.messages("c2");
        QCOMPARE(list.size(), 6);
        QCOMPARE(list.constLast().id, sent->id);
        QCOMPARE(list.constLast().text, QStringLiteral("Salom"));
    }

    void sendsInOneMicrosecondGetDistinctIds()
    {
        Env env;
        QStringList ids;
        for (int i = 0; i < 2; ++i)
            env.repo.sendMessage("c1", "x", QStringLiteral("c1m3"), [&](Message m) { ids << m.id; });
        env.time.flush();
        QCOMPARE(ids.size(), 2);
        QVERIFY(ids.at(0).endsWith("_0") && ids.at(1).endsWith("_1"));
        QVERIFY(ids.at(0) != ids.at(1));
    }

    void sendToAChatWithoutAListCreatesIt()
    {
        Env env;
        env.repo.sendMessage("new", "hi", std::nullopt, {});
        QCOMPARE(env.messages("new")->size(), 1);
    }

    void messageSentDuringTheReadWaitIsIncluded()
    {
        Env env;
        std::optional<QList<Message>> got;
        env.repo.getMessages("c4", [&](QList<Message> list) { got = std::move(list); });
        env.time.advance(40);
        env.repo.sendMessage("c4", "late", std::nullopt, {});
        env.time.advance(40);
        QCOMPARE(got->size(), 6);
    }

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
        env.repo.deleteMessage("c4", "nope", {});
        QCOMPARE(env.messages("c4")->size(), 5);
        env.repo.deleteMessage("c4", "c4m3", {});
        const QList<Message> list = *env.messages("c4");
        QCOMPARE(list.size(), 4);
        QCOMPARE(list.at(2).id, QStringLiteral("c4m4"));
        QCOMPARE(env.seed.messages("c4").size(), 5);
    }

    void chatsStaySeedAfterWrites()
    {
        Env env;
        env.repo.sendMessage("c1", "new", std::nullopt, {});
        std::optional<QList<Chat>> chats;
        env.repo.getChats([&](QList<Chat> list) { chats = std::move(list); });
        env.time.advance(MockChatRepository::chatsDelayMs);
        QCOMPARE(chats->constFirst().lastMessage.id, QStringLiteral("c1m7"));
    }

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

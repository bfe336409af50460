/*
 * Puts the same test functions to a MemoryMessageStore and to a SqliteMessageStore, through the
 * MessageStore interface they share. QtTest takes the `lasting` row from the global data table,
 * init() opens an empty store for it, and restart() swaps that store for a new one in the middle
 * of a test. Requests are answered through callbacks, so a test hands over `done` and waits for
 * the answer before it looks at signals or reads back. Expected values are whole chats, messages
 * and contacts built beside the input, so a field lost on the way fails the comparison. Where the
 * two stores differ, after a restart, the test asks lasting().
 */
#include "data/store/memory_message_store.h"
#include "data/store/sqlite_message_store.h"
#include "store_test_util.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// What every store promises, asked of the in-memory one and of the SQLite
// one alike; a restart keeps everything in SQLite and nothing in memory.

using namespace StoreTest;

// One object serves the whole run, so what must not leak from one test into the next is renewed in
// init(). The folder is shared by all tests and lives as long as the object; m_store is declared
// after it and so is destroyed first.
class TestMessageStore : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Null between cleanup() and the next init(). restart() replaces the object, so a reference or
    // a QSignalSpy taken earlier does not follow to the new store.
    std::unique_ptr<MessageStore> m_store;
    // Raised in init() and not in restart(): a test that began as number 6 opens 6.db again after
    // each restart, and the next test gets 7.db. The memory rows raise it too, so file numbers
    // have gaps.
    int m_opened = 0;

    // Copy of the global row's value, because QFETCH_GLOBAL gives just a local variable and the
    // helpers need it as well.
    bool m_lasting = false;

    bool lasting() const { return m_lasting; }

    // Valid from init() to cleanup(). Call it anew after a restart instead of keeping the
    // reference.
    MessageStore &store() { return *m_store; }

    // A new process on the same file: for the memory store, a new start.
    MessageStore &restart()
    {
        // The old store has to be gone before the new one is built. Assigning straight away would
        // construct the second store while the first still has the file open, and that is no
        // restart.
        m_store.reset();
        if (lasting()) {
            // The name depends on m_opened alone, so the first call in a test creates the file and
            // later calls find it again.
            auto s = std::make_unique<SqliteMessageStore>(m_dir.filePath(QStringLiteral("%1.db").arg(m_opened)));
            m_store = std::move(s);
        } else {
            m_store = std::make_unique<MemoryMessageStore>();
        }
        return *m_store;
    }

    // Builds a chat with the fields given and leaves the others at their defaults. Just groups get
    // a title, so the tests also cover a chat without one.
    static Chat chat(const QString &id, ChatType type, const PvUser &user, QList<PvUser> members = {})
    {
        Chat c;
        c.id = id;
        c.type = type;
        c.user = user;
        c.members = std::move(members);
        if (type == ChatType::Group)
            c.title = QStringLiteral("Oila");
        return c;
    }

private slots:
    // A global table: each test function below runs once with every row, and the row's name stands
    // in the output beside the function's name.
    void initTestCase_data()
    {
        QTest::addColumn<bool>("lasting");
        QTest::newRow("memory") << false;
        QTest::newRow("sqlite") << true;
    }

    // Runs before each test function and row.
    void init()
    {
        // Declares a local called `lasting`, which hides the method of that name inside this
        // function; the column name in the table has to match it.
        QFETCH_GLOBAL(bool, lasting);
        m_lasting = lasting;
        // Must come before restart(), or the SQLite store would open the previous test's file and
        // find its chats there.
        ++m_opened;
        restart();
    }

    // QtTest calls this after a failed test too, so the file is closed before the next store
    // opens.
    void cleanup() { m_store.reset(); }

    // Writes three chats, changes their settings, puts one of them again, and compares the full
    // list before and after a restart.
    void chatsComeBackAfterARestartWithTheirPeopleFlagsAndDraft()
    {
        PvUser aziz = person(QStringLiteral("u1"), QStringLiteral("Aziz"));
        aziz.lastName = QStringLiteral("Karimov");
        // One person is online and the other has a last seen time, so both kinds of presence make
        // the round trip.
        aziz.isOnline = true;
        PvUser malika = person(QStringLiteral("u2"), QStringLiteral("Malika"));
        malika.lastSeen = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
        malika.username = QStringLiteral("malika");
        PvUser me = person(QStringLiteral("me"), QStringLiteral("Men"));
        me.isMe = true;

        Chat c1 = chat(QStringLiteral("c1"), ChatType::Private, aziz);
        // No putMessage() follows in this test: m1 reaches the store inside the chat and has to
        // come back from there.
        c1.lastMessage = message(QStringLiteral("c1"), QStringLiteral("m1"), 1000, QStringLiteral("Salom"));
        c1.unreadCount = 2;
        // The members overlap with c1's user and with c2's own user, which matters for the
        // contacts checked below.
        Chat c2 = chat(QStringLiteral("c2"), ChatType::Group, malika, {malika, aziz, me});
        c2.draft = QStringLiteral("yozilmoqda");
        const Chat c0 = chat(QStringLiteral("c0"), ChatType::Saved, me);
        QVERIFY(stored([&](auto done) { store().putChats({c1, c2, c0}, done); }));
        QVERIFY(stored([&](auto done) {
            // A change names just the fields it sets; c1's unread count of 2 is not named and has
            // to stay.
            store().updateChat(QStringLiteral("c1"),
                               {.pinned = true, .muted = true, .draft = QStringLiteral("qoralama")}, done);
        }));
        QVERIFY(stored([&](auto done) { store().updateChat(QStringLiteral("c2"), {.archived = true}, done); }));
        // A re-fetch of the list keeps what this device keeps of a chat: its
        // settings, unread count and draft.
        Chat again = c2;
        // Each of these four values differs from what is held for c2. None may win: the draft
        // stays, the chat stays archived and unpinned, and 9 does not replace the unread count.
        again.draft.clear();
        again.archived = false;
        again.pinned = true;
        again.unreadCount = 9;
        QVERIFY(stored([&](auto done) { store().putChats({again}, done); }));
        // A chat the store does not have takes no settings.
        QVERIFY(!stored([&](auto done) { store().updateChat(QStringLiteral("nope"), {.pinned = true}, done); }));

        // The expected chats are the originals plus the settings that were accepted. Nothing from
        // `again` enters here, and the list keeps the order of the first putChats().
        Chat want1 = c1.copyWith({.pinned = true, .muted = true, .draft = QStringLiteral("qoralama")});
        Chat want2 = c2.copyWith({.archived = true});
        const QList<Chat> want{want1, want2, c0};
        QCOMPARE(chats(store()), want);
        // No putContacts() was called: the people come out of the chats' users and members. Aziz
        // and Malika each occur in both chats' data or twice in one, and are still listed once.
        QCOMPARE(contacts(store()), (QList<PvUser>{aziz, malika, me}));

        restart();
        QCOMPARE(chats(store()), lasting() ? want : QList<Chat>{});
    }

    // The first screenful of a long list, in the list's own order, people and all.
    void firstChatsComeInDisplayOrder()
    {
        // Six chats with times chosen so that display order, order of arrival and the limit give
        // different answers.
        const PvUser aziz = person(QStringLiteral("u1"), QStringLiteral("Aziz"));
        const PvUser malika = person(QStringLiteral("u2"), QStringLiteral("Malika"));
        QList<Chat> list;
        for (const char *id : {"a", "b", "c", "d", "e", "f"})
            list << chat(id, ChatType::Private, aziz);
        list[0].lastMessage = message(QStringLiteral("a"), QStringLiteral("a1"), 1000, QStringLiteral("eski"));
        list[1].lastMessage = message(QStringLiteral("b"), QStringLiteral("b1"), 5000, QStringLiteral("yangi"));
        list[2].lastMessage = message(QStringLiteral("c"), QStringLiteral("c1"), 3000, QStringLiteral("o'rta"));
        list[3] = chat(QStringLiteral("d"), ChatType::Group, malika, {malika, aziz});
        list[3].lastMessage = message(QStringLiteral("d"), QStringLiteral("d1"), 2000, QStringLiteral("guruh"));
        // The newest time of all, on the chat that gets archived below: sorting by time without
        // leaving out archived chats would put it near the top.
        list[4].lastMessage = message(QStringLiteral("e"), QStringLiteral("e1"), 9000, QStringLiteral("arxiv"));
        list[5].lastMessage = message(QStringLiteral("f"), QStringLiteral("f1"), 3000, QStringLiteral("teng"));
        QVERIFY(stored([&](auto done) { store().putChats(list, done); }));
        QVERIFY(stored([&](auto done) { store().updateChat(QStringLiteral("d"), {.pinned = true}, done); }));
        QVERIFY(stored([&](auto done) { store().updateChat(QStringLiteral("e"), {.archived = true}, done); }));

        // With a limit of 4, d (2000) leads because it is pinned, then b (5000), then c and f,
        // both 3000. Chat a (1000) would be fifth and is cut off.
        const QList<Chat> first = await<QList<Chat>>([&](auto done) { store().loadFirstChats(4, done); });
        QStringList ids;
        for (const Chat &c : first)
            ids << c.id;
        // Pinned first; equal times keep the order they were put in; archived left out.
        QCOMPARE(ids, (QStringList{"d", "b", "c", "f"}));
        const QList<Chat> all = chats(store());
        // chats() returns the order of arrival, where d has index 3. Comparing the whole chat
        // shows that the short list carries the same content as the full one, the pin included.
        QCOMPARE(first.at(0), all.at(3));
        QCOMPARE(first.at(0).members, (QList<PvUser>{malika, aziz}));
        // A limit of zero means no chats, not "no limit".
        QCOMPARE(await<QList<Chat>>([&](auto done) { store().loadFirstChats(0, done); }), QList<Chat>{});

        // The order follows every later write: a message moved forward, the
        // newest one removed, a newer one arriving, and a chat whose messages
        // came before it did.
        QVERIFY(stored([&](auto done) {
            // a1 is held already and comes with a new time, 7000 instead of 1000, so a chat moves
            // without gaining a message. The message of g is stored while no chat g exists.
            store().putMessages({message(QStringLiteral("a"), QStringLiteral("a1"), 7000, QStringLiteral("eski")),
                                 message(QStringLiteral("c"), QStringLiteral("c2"), 6000, QStringLiteral("yana")),
                                 message(QStringLiteral("g"), QStringLiteral("g1"), 8000, QStringLiteral("oldin"))},
                                done);
        }));
        // b1 was b's one message, so b is left without a time and has to fall behind the chats
        // that have one.
        QVERIFY(stored([&](auto done) { store().removeMessage(QStringLiteral("b"), QStringLiteral("b1"), done); }));
        QVERIFY(
            stored([&](auto done) { store().putChats({chat(QStringLiteral("g"), ChatType::Private, aziz)}, done); }));
        // Asks the SQLite store for the order after reopening the file. The memory store would
        // come back empty, so it is checked without a restart.
        if (lasting())
            restart();
        ids.clear();
        for (const Chat &c : await<QList<Chat>>([&](auto done) { store().loadFirstChats(10, done); }))
            ids << c.id;
        // After the pinned d come g at 8000, a at 7000, c at 6000, f at 3000 and b with no
        // message. The limit of 10 leaves room for e, which is missing because it is archived.
        QCOMPARE(ids, (QStringList{"d", "g", "a", "c", "f", "b"}));
    }

    // Pages are taken from the newest end backwards, each one starting before the first message of
    // the page already read.
    void pagesWalkTheHistoryByTimeWhateverTheOrderOfArrival()
    {
        const QString c = QStringLiteral("c1");
        QList<Message> all;
        // Integer division makes the pairs: k = 0 and 1 give 1000, 2 and 3 give 1010, up to 1120
        // for k = 24, which has no partner.
        for (int k = 0; k < 25; ++k) // pairs share a time: arrival breaks the tie
            all << message(c, QStringLiteral("m%1").arg(k), 1000 + (k / 2) * 10, QStringLiteral("xabar %1").arg(k));
        // Arrives last, belongs second: a late message from history.
        const Message late = message(c, QStringLiteral("late"), 1001, QStringLiteral("kechikkan"));
        // Both parts are copied before `late` goes into `all`, so it arrives in a call of its own,
        // after the 25 others.
        QList<Message> first = all.mid(0, 20), second = all.mid(20);
        QVERIFY(stored([&](auto done) { store().putMessages(first, done); }));
        QVERIFY(stored([&](auto done) { store().putMessages(second, done); }));
        QVERIFY(stored([&](auto done) { store().putMessage(late, done); }));
        // 1001 sorts after m0 and m1, both at 1000, and before m2 at 1010, which is index 2. From
        // here `all` is the expected history of 26 messages.
        all.insert(2, late);

        // The memory store goes round once, since the restart at the end empties it. SQLite goes
        // round twice, the second time on the reopened file, where ties must still follow arrival.
        for (int restarts = 0; restarts < (lasting() ? 2 : 1); ++restarts) {
            MessagePage page = newest(store(), c, 10);
            // Of 26 messages the newest ten are indexes 16 to 25; the next page is 6 to 15 and the
            // last one 0 to 5. Pages come oldest first, so first() is the point to go on from.
            QCOMPARE(page.messages, all.mid(16));
            QVERIFY(page.moreBefore);
            page = before(store(), c, page.messages.first().id, 10);
            QCOMPARE(page.messages, all.mid(6, 10));
            QVERIFY(page.moreBefore);
            page = before(store(), c, page.messages.first().id, 10);
            QCOMPARE(page.messages, all.mid(0, 6));
            QVERIFY(!page.moreBefore);
            // Exactly a page left: no promise of more.
            page = before(store(), c, all.at(10).id, 10);
            // Ten messages lie before index 10 and ten were asked for. A full page must therefore
            // not be taken as a sign that more exist.
            QCOMPARE(page.messages, all.mid(0, 10));
            QVERIFY(!page.moreBefore);
            QCOMPARE(history(store(), c, 7), all);
            restart();
        }
        // An unknown starting message gives an empty page that ends the walk. After the loop
        // SQLite still holds the chat, so there the message id alone is unknown; the memory store
        // is empty and knows neither.
        const MessagePage unknown = before(store(), c, QStringLiteral("nope"), 10);
        QVERIFY(unknown.messages.isEmpty() && !unknown.moreBefore);
        QVERIFY(newest(store(), QStringLiteral("nope"), 10).messages.isEmpty());
    }

    // Ten messages step through the fields with different periods, so that values and unset fields
    // occur in many mixtures.
    void everyFieldOfAMessageComesBack()
    {
        const QString c = QStringLiteral("c1");
        QList<Message> ms;
        const QList<MessageStatus> statuses{MessageStatus::Sending, MessageStatus::Sent, MessageStatus::Delivered,
                                            MessageStatus::Read, MessageStatus::Failed};
        const QList<MessageType> kinds{MessageType::Text, MessageType::Photo, MessageType::Voice, MessageType::File};
        // Text must come back as it went in: quotes and SQL words, markup, an emoji made of
        // several code points, a line break, and signs that SQL or printf would read as
        // placeholders. QString treats null and empty as equal, so the first entry does not tell
        // these two apart.
        const QStringList texts{QString(), QStringLiteral("'); DROP TABLE messages; --"),
                                QStringLiteral("<b>qalin</b> <img src=x>"),
                                QStringLiteral("Salom 👋🏽 dunyo\n2-qator"), QStringLiteral("?1 ?2 :name @x %s")};
        for (int k = 0; k < 10; ++k) {
            // Odd numbers are sent by "me" and even ones by "u1"; times rise by one, so the
            // history keeps the order of k.
            Message m = message(c, QStringLiteral("local_%1").arg(k), 5000 + k, texts.at(k % texts.size()),
                                k % 2 ? QStringLiteral("me") : QStringLiteral("u1"));
            m.status = statuses.at(k % statuses.size());
            m.type = kinds.at(k % kinds.size());
            // The optional fields are set by separate rules. Message 1 has a reply, a forward and
            // a server id, 9 has a reply and a forward and is edited, and 2 has none of them: what
            // was unset has to come back unset.
            m.edited = k % 3 == 0;
            if (k % 2)
                m.replyToId = QStringLiteral("local_%1").arg(k - 1);
            if (k % 4 == 1)
                m.forwardedFrom = QStringLiteral("Malika");
            if (k % 3 == 1)
                m.serverId = QStringLiteral("srv-%1").arg(k);
            ms << m;
        }
        QVERIFY(stored([&](auto done) { store().putMessages(ms, done); }));
        if (lasting())
            restart();
        QCOMPARE(history(store(), c), ms);
        // If the message is missing, the empty Message{} fails the comparison, where reading an
        // empty optional would be undefined.
        QCOMPARE(message(store(), c, QStringLiteral("local_3")).value_or(Message{}), ms.at(3));
        QVERIFY(!message(store(), c, QStringLiteral("nope")));
        // The id exists in c1 but not in c2: a message is found by chat and id together.
        QVERIFY(!message(store(), QStringLiteral("c2"), QStringLiteral("local_3")));
    }

    // Signals are counted through spies that are emptied after each step, so every count below
    // belongs to the step just before it. There is no restart here, since the spies watch this one
    // store object.
    void eventsTellEveryStoredChangeBeforeItsAnswer()
    {
        const QString c = QStringLiteral("c1");
        Chat c1 = chat(c, ChatType::Private, person(QStringLiteral("u1"), QStringLiteral("Aziz")));
        const Message m1 = message(c, QStringLiteral("m1"), 1000, QStringLiteral("birinchi"));
        // m1 gets in as the chat's last message and by no other call, yet further down it is
        // edited and becomes the last message again, so it has to count as a stored message.
        c1.lastMessage = m1;
        QVERIFY(stored([&](auto done) { store().putChats({c1}, done); }));

        // The spies start after putChats(), so the signals of the setup are not counted.
        QSignalSpy added(&store(), &MessageStore::messageAdded);
        QSignalSpy updated(&store(), &MessageStore::messageUpdated);
        QSignalSpy removed(&store(), &MessageStore::messageRemoved);
        QSignalSpy chatUpdated(&store(), &MessageStore::chatUpdated);
        // Takes the newest signal out of the spy, which is what lets later steps expect a size of
        // 0. It needs at least one recorded signal, as takeLast() on an empty list is not allowed.
        const auto lastOfChat = [&] { return chatUpdated.takeLast().at(0).value<Chat>().lastMessage; };

        // A newer message: added, and the chat has a new last message, both
        // before the sender hears it was stored.
        const Message m2 = message(c, QStringLiteral("m2"), 2000, QStringLiteral("ikkinchi"), QStringLiteral("me"));
        // A value no count can have, so it shows if the answer never came.
        int eventsAtAnswer = -1;
        QVERIFY(stored([&](auto done) {
            // `done` is copied into the callback because it is a parameter of the surrounding
            // lambda, which may have returned by the time the answer comes. The locals taken by
            // reference outlive the wait.
            store().putMessage(m2, [&, done](bool ok) {
                eventsAtAnswer = int(added.size() + chatUpdated.size());
                done(ok);
            });
        }));
        // One messageAdded and one chatUpdated, both counted inside the answer itself.
        QCOMPARE(eventsAtAnswer, 2);
        QCOMPARE(added.takeFirst().at(0).value<Message>(), m2);
        QCOMPARE(lastOfChat(), m2);

        // An older one from history: added, the chat stays as it is.
        const Message m0 = message(c, QStringLiteral("m0"), 500, QStringLiteral("eski"));
        QVERIFY(stored([&](auto done) { store().putMessage(m0, done); }));
        // 500 lies before m2's 2000, so m2 stays the last message and the chat has nothing new to
        // tell.
        QCOMPARE(added.size(), 1);
        QCOMPARE(chatUpdated.size(), 0);
        added.clear();

        // The same message again changes nothing and says nothing.
        QVERIFY(stored([&](auto done) { store().putMessage(m2, done); }));
        QCOMPARE(added.size() + updated.size() + chatUpdated.size(), 0);

        // The server takes the send: its own id and a status.
        QVERIFY(stored([&](auto done) {
            // The local id m2 stays the key and the server's id is kept beside it; later calls go
            // on using m2.
            store().updateMessage(c, QStringLiteral("m2"),
                                  {.status = MessageStatus::Delivered, .serverId = QStringLiteral("srv-2")}, done);
        }));
        const Message m2Delivered =
            m2.copyWith({.status = MessageStatus::Delivered, .serverId = QStringLiteral("srv-2")});
        // The signal carries the whole message after the change, not just the changed fields. m2
        // is also the chat's last message, so the chat is announced with the same content.
        QCOMPARE(updated.takeFirst().at(0).value<Message>(), m2Delivered);
        QCOMPARE(lastOfChat(), m2Delivered);

        // An edit of an older message leaves the chat alone.
        QVERIFY(stored([&](auto done) {
            store().updateMessage(c, QStringLiteral("m1"), {.text = QStringLiteral("tuzatildi"), .edited = true}, done);
        }));
        QCOMPARE(updated.size(), 1);
        QCOMPARE(chatUpdated.size(), 0);

        // Removing the newest gives the chat the one before it.
        QVERIFY(stored([&](auto done) { store().removeMessage(c, QStringLiteral("m2"), done); }));
        QCOMPARE(removed.takeFirst(), (QVariantList{c, QStringLiteral("m2")}));
        // The chat must show m1 as it is now, with the edited text. The copy that came in with
        // putChats() has the old text and would fail here.
        QCOMPARE(lastOfChat(), m1.copyWith({.text = QStringLiteral("tuzatildi"), .edited = true}));

        // What is not there is not stored, and nothing is announced.
        updated.clear();
        QVERIFY(!stored([&](auto done) {
            store().updateMessage(c, QStringLiteral("m2"), {.status = MessageStatus::Failed}, done);
        }));
        QVERIFY(!stored([&](auto done) { store().removeMessage(c, QStringLiteral("m2"), done); }));
        QCOMPARE(updated.size() + removed.size() + chatUpdated.size(), 0);
        // Asking for a missing message is answered with false but is no trouble of the store
        // itself.
        QCOMPARE(store().problem(), MessageStore::Problem::None);
    }

    // After a restart: the user's messages that never heard back, oldest
    // first across chats, and the server's id of the newest message that has
    // one (by time, whatever the order of arrival).
    void whatGoesOutAgainAndWhereTheServersHistoryEnds()
    {
        // An empty store answers both questions with an empty result.
        QCOMPARE(await<QString>([&](auto done) { store().loadNewestServerId(done); }), QString());
        QCOMPARE(await<QList<Message>>([&](auto done) { store().loadSending(done); }), QList<Message>{});

        // The text repeats the id, which makes a failed comparison easy to read. The server id is
        // set just when one is given, so the field otherwise stays unset and does not hold an
        // empty string.
        const auto make = [](const QString &chatId, const QString &id, qint64 ms, const QString &sender,
                             MessageStatus status, const QString &serverId = {}) {
            Message m = message(chatId, id, ms, id, sender);
            m.status = status;
            if (!serverId.isEmpty())
                m.serverId = serverId;
            return m;
        };
        const Message late =
            make(QStringLiteral("c2"), QStringLiteral("late"), 4000, QStringLiteral("me"), MessageStatus::Sending);
        const Message early =
            make(QStringLiteral("c1"), QStringLiteral("early"), 1000, QStringLiteral("me"), MessageStatus::Sending);
        // The order is mixed on purpose: the later unsent message comes first, and the oldest
        // server id, s0, arrives after s3.
        const QList<Message> all = {
            late,
            make(QStringLiteral("c1"), QStringLiteral("newest-kept"), 3000, QStringLiteral("u1"), MessageStatus::Read,
                 QStringLiteral("s3")),
            early,
            make(QStringLiteral("c1"), QStringLiteral("sent"), 2000, QStringLiteral("me"), MessageStatus::Sent,
                 QStringLiteral("s2")),
            make(QStringLiteral("c1"), QStringLiteral("failed"), 2500, QStringLiteral("me"), MessageStatus::Failed),
            // A page of older history comes after the newer messages.
            make(QStringLiteral("c2"), QStringLiteral("history"), 500, QStringLiteral("u2"), MessageStatus::Read,
                 QStringLiteral("s0")),
            // Not the user's, whatever its status says.
            make(QStringLiteral("c2"), QStringLiteral("theirs"), 600, QStringLiteral("u2"), MessageStatus::Sending),
        };
        QVERIFY(stored([&](auto done) { store().putMessages(all, done); }));
        if (lasting())
            restart();
        // A message must be from "me" and still Sending: this drops `sent`, `failed` and `theirs`.
        // The two left are in different chats and come by time, 1000 before 4000.
        QCOMPARE(await<QList<Message>>([&](auto done) { store().loadSending(done); }), (QList<Message>{early, late}));
        // s3 belongs to time 3000. The message at 4000 is newer but has no server id, and s0
        // arrived later but is dated 500.
        QCOMPARE(await<QString>([&](auto done) { store().loadNewestServerId(done); }), QStringLiteral("s3"));
    }

    // Messages from the server that may be here already: a held one keeps
    // what this device knows of it and only gains the server's id; each new
    // one is stored and named once.
    void addingNewMessagesKeepsWhatIsHeld()
    {
        const QString c = QStringLiteral("c1");
        QVERIFY(stored([&](auto done) {
            store().putChats({chat(c, ChatType::Private, person(QStringLiteral("u1"), QStringLiteral("Aziz")))}, done);
        }));
        // The held copy was edited and read, so it differs from the server's in text, status and
        // time.
        Message mine = message(c, QStringLiteral("m1"), 1000, QStringLiteral("tuzatildi"), QStringLiteral("me"));
        mine.status = MessageStatus::Read;
        mine.edited = true;
        QVERIFY(stored([&](auto done) { store().putMessage(mine, done); }));

        // Same id as the held message, with an earlier time, the first text and an earlier status.
        // Of all this just s1 may be taken over.
        Message fromServer = message(c, QStringLiteral("m1"), 900, QStringLiteral("asl matn"), QStringLiteral("me"));
        fromServer.status = MessageStatus::Sent;
        fromServer.serverId = QStringLiteral("s1");
        Message fresh = message(c, QStringLiteral("m2"), 2000, QStringLiteral("yangi"));
        fresh.serverId = QStringLiteral("s2");
        QSignalSpy added(&store(), &MessageStore::messageAdded);
        QSignalSpy updated(&store(), &MessageStore::messageUpdated);
        QSignalSpy chatUpdated(&store(), &MessageStore::chatUpdated);
        const auto [ok, isNew] = await<std::pair<bool, QList<Message>>>([&](auto done) {
            // `fresh` is given twice in one call, so duplicates inside the list have to be noticed
            // as well as those already stored. The two results are packed into a pair because
            // await() returns one value.
            store().addNewMessages({fromServer, fresh, fresh}, [done](bool stored, QList<Message> news) {
                done({stored, news});
            });
        });
        QVERIFY(ok);
        QCOMPARE(isNew, QList<Message>{fresh});
        // One added for m2, one updated for m1's server id, and one chatUpdated for the whole
        // call, already carrying m2 as the last message.
        QCOMPARE(added.size(), 1);
        QCOMPARE(updated.size(), 1);
        QCOMPARE(chatUpdated.size(), 1);
        QCOMPARE(chatUpdated.at(0).at(0).value<Chat>().lastMessage, fresh);
        if (lasting())
            restart();
        // Text, status, edited mark and the time 1000 are those of the held message; s1 is the
        // sole addition.
        QCOMPARE(message(store(), c, QStringLiteral("m1")), std::optional(mine.copyWith({.serverId = "s1"})));
        QCOMPARE(history(store(), c).size(), 2);

        // Everything held already: nothing new, nothing said.
        const auto again = await<QList<Message>>([&](auto done) {
            store().addNewMessages({fromServer, fresh}, [done](bool, QList<Message> news) { done(news); });
        });
        QVERIFY(again.isEmpty());
    }

    // Covers what removal takes along and what it leaves: messages, contacts, and the mark of a
    // forgotten chat.
    void aRemovedChatTakesItsMessagesAndAStrangerShowsAsTheirId()
    {
        const PvUser aziz = person(QStringLiteral("u1"), QStringLiteral("Aziz"));
        Chat c1 = chat(QStringLiteral("c1"), ChatType::Private, aziz);
        Chat c2 = chat(QStringLiteral("c2"), ChatType::Private, person(QStringLiteral("u9"), QStringLiteral("Vali")));
        QVERIFY(stored([&](auto done) { store().putChats({c1, c2}, done); }));
        QVERIFY(stored([&](auto done) {
            // The id "a" occurs in both chats, so removing c1 by message id alone would also empty
            // c2.
            store().putMessages({message(QStringLiteral("c1"), QStringLiteral("a"), 1, QStringLiteral("1")),
                                 message(QStringLiteral("c1"), QStringLiteral("b"), 2, QStringLiteral("2")),
                                 message(QStringLiteral("c2"), QStringLiteral("a"), 3, QStringLiteral("3"))},
                                done);
        }));

        QSignalSpy removed(&store(), &MessageStore::messageRemoved);
        QSignalSpy chatRemoved(&store(), &MessageStore::chatRemoved);
        QVERIFY(stored([&](auto done) { store().removeChat(QStringLiteral("c1"), done); }));
        // Each of the chat's two messages is announced, and the chat once.
        QCOMPARE(removed.size(), 2);
        QCOMPARE(chatRemoved.size(), 1);
        QVERIFY(newest(store(), QStringLiteral("c1"), 10).messages.isEmpty());

        QSignalSpy contactRemoved(&store(), &MessageStore::contactRemoved);
        // u9 is still the user of c2. The chat has to stay, and with the contact gone the name
        // falls back to the id.
        QVERIFY(stored([&](auto done) { store().removeContact(QStringLiteral("u9"), done); }));
        QCOMPARE(contactRemoved.size(), 1);
        if (lasting())
            restart();
        const QList<Chat> left = chats(store());
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().id, QStringLiteral("c2"));
        QCOMPARE(left.first().lastMessage.id, QStringLiteral("a"));
        QCOMPARE(left.first().user.id, QStringLiteral("u9"));
        QCOMPARE(left.first().user.fullName(), QStringLiteral("u9"));
        QVERIFY(!left.first().user.isMe);
        // Aziz stays a contact although his chat was removed.
        QCOMPARE(contacts(store()), QList<PvUser>{aziz});
        // Forgotten up to its newest message; a chat with none leaves nothing to forget.
        QVERIFY(stored([&](auto done) { store().removeChat(QStringLiteral("c9"), done); }));
        // c1 is marked with the time of its newest message, b at 2 ms, not with the time of
        // removal. c9 was never there: its removal is answered as done and leaves no mark.
        const auto forgotten = await<QHash<QString, QDateTime>>([&](auto done) { store().loadForgotten(done); });
        QCOMPARE(forgotten.keys(), QStringList{QStringLiteral("c1")});
        QCOMPARE(forgotten.value(QStringLiteral("c1")).toMSecsSinceEpoch(), 2);
    }

    // A message deleted here goes like a removed one and is remembered by its
    // id and the server's (given, or as stored), whether it was stored or
    // not; deleting it twice keeps one mark, and the marks outlive a restart.
    void aForgottenMessageIsRemovedAndRemembered()
    {
        Chat c1 = chat(QStringLiteral("c1"), ChatType::Private, person(QStringLiteral("u1"), QStringLiteral("Aziz")));
        QVERIFY(stored([&](auto done) { store().putChats({c1}, done); }));
        Message a = message(QStringLiteral("c1"), QStringLiteral("a"), 1, QStringLiteral("birinchi"));
        a.serverId = QStringLiteral("arxiv-a");
        const Message b = message(QStringLiteral("c1"), QStringLiteral("b"), 2, QStringLiteral("ikkinchi"));
        QVERIFY(stored([&](auto done) { store().putMessages({a, b}, done); }));

        QSignalSpy removed(&store(), &MessageStore::messageRemoved);
        QSignalSpy chatUpdated(&store(), &MessageStore::chatUpdated);
        // Chat id and message id are enough to forget a message. b never had a server id, so its
        // mark has none.
        Message bare;
        bare.chatId = b.chatId;
        bare.id = b.id;
        QVERIFY(stored([&](auto done) { store().forgetMessage(bare, done); }));
        QCOMPARE(removed.size(), 1);
        QCOMPARE(chatUpdated.size(), 1); // its last message is another one now
        QCOMPARE(chatUpdated.first().at(0).value<Chat>().lastMessage.id, a.id);
        // The caller does not know the server's id, so the store has to read arxiv-a from its own
        // copy before removing it.
        Message known = a;
        known.serverId.reset();
        QVERIFY(stored([&](auto done) { store().forgetMessage(known, done); }));
        // By now the stored copy is gone and this call brings no server id. The mark must keep
        // arxiv-a and not be replaced by one without it.
        QVERIFY(stored([&](auto done) { store().forgetMessage(known, done); }));
        // One this store never had, deleted where it was shown.
        Message shown = message(QStringLiteral("c2"), QStringLiteral("x"), 5, QStringLiteral("ko'rsatilgan"));
        shown.serverId = QStringLiteral("arxiv-x");
        QVERIFY(stored([&](auto done) { store().forgetMessage(shown, done); }));
        // b and a were stored and are announced; x was not, and the second call for a found
        // nothing to remove.
        QCOMPARE(removed.size(), 2);
        // Without a chat id and a message id there is nothing to remember, so the call is refused.
        QVERIFY(!stored([&](auto done) { store().forgetMessage(Message{}, done); }));
        QVERIFY(newest(store(), QStringLiteral("c1"), 10).messages.isEmpty());

        if (lasting())
            restart();
        const auto marks = await<QList<ForgottenMessage>>([&](auto done) { store().loadForgottenMessages(done); });
        // The marks come in the order of forgetting: b, a, x.
        QCOMPARE(marks,
                 (QList<ForgottenMessage>{{QStringLiteral("c1"), QStringLiteral("b"), std::nullopt},
                                          {QStringLiteral("c1"), QStringLiteral("a"), QStringLiteral("arxiv-a")},
                                          {QStringLiteral("c2"), QStringLiteral("x"), QStringLiteral("arxiv-x")}}));
        // Put again (as a server would): the store takes it, deciding is not its part.
        QVERIFY(stored([&](auto done) { store().putMessages({b}, done); }));
        QCOMPARE(newest(store(), QStringLiteral("c1"), 10).messages.size(), 1);
    }

    void aContactChangeIsAnnouncedOnce()
    {
        PvUser aziz = person(QStringLiteral("u1"), QStringLiteral("Aziz"));
        QSignalSpy added(&store(), &MessageStore::contactAdded);
        QSignalSpy updated(&store(), &MessageStore::contactUpdated);
        // The second, equal put is accepted but sends no signal; the put after the changes below
        // sends the one update.
        QVERIFY(stored([&](auto done) { store().putContacts({aziz}, done); }));
        QVERIFY(stored([&](auto done) { store().putContacts({aziz}, done); }));
        aziz.isOnline = false;
        aziz.lastSeen = QDateTime::fromMSecsSinceEpoch(1'700'000'123'000);
        QVERIFY(stored([&](auto done) { store().putContacts({aziz}, done); }));
        QCOMPARE(added.size(), 1);
        QCOMPARE(updated.size(), 1);
        QCOMPARE(updated.first().at(0).value<PvUser>(), aziz);
    }
};

// Gives the tests a QCoreApplication without a GUI. The .moc file has to be included after the
// class, as Q_OBJECT is used here in a .cpp file.
QTEST_GUILESS_MAIN(TestMessageStore)
#include "tst_message_store.moc"

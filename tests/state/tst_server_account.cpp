/*
 * Drives an AccountSession from both ends: the test emits the backend's signals as a server would,
 * calls the session as a screen would, and then looks at the chats, the messages, the store and
 * what the backend was asked to do. Loading and saving finish only when the event loop runs, so
 * expected results are polled with qWaitFor, while checks that nothing happened first wait a fixed
 * 20 ms. A restart is played by filling a fresh store before the session is built on it.
 */
#include "data/store/memory_message_store.h"
#include "data/store_test_util.h"
#include "platform/manual_time.h"
#include "state/account_session.h"
#include "state/chats_notifier.h"
#include "state/contacts.h"
#include "state/messages_notifier.h"
#include "state/sorted_chats.h"
#include "support/scripted_account.h"

#include <QTest>

// An account on a chat server, over a backend the test plays: a chat started
// by address, the saved messages, people that change while their chats show,
// and what is deleted where.

namespace {

const QString own = QStringLiteral("men@example.uz");

// The session owns the backend and the store; the raw pointers only let the test reach them and
// are valid as long as the session lives. session is declared last so that it is destroyed first,
// while the clock it was given still exists.
struct Env
{
    ManualTime time;
    ScriptedBackend *backend = nullptr;
    MemoryMessageStore *store = nullptr;
    std::unique_ptr<AccountSession> session;

    explicit Env(const QString &address = own, const QList<PvUser> &stored = {},
                 const std::function<void(MessageStore &)> &before = {})
    {
        // The raw pointers are taken before the unique_ptrs are moved into the session; the move
        // hands over ownership but leaves the objects at the same address.
        auto b = std::make_unique<ScriptedBackend>(address);
        backend = b.get();
        auto s = std::make_unique<MemoryMessageStore>();
        store = s.get();
        // Everything put in the store here, or by before, is there when the session is built, so
        // the session meets it as data kept from an earlier run.
        if (!stored.isEmpty())
            StoreTest::stored([&](auto done) { store->putContacts(stored, done); });
        if (before)
            before(*store);
        session = std::make_unique<AccountSession>(std::move(b), std::move(s), nullptr, time);
    }
    ChatsNotifier &chats() { return *session->chats(); }
};

} // namespace

class TestServerAccount : public QObject
{
    Q_OBJECT

private slots:
    // The chat is there at once, empty and out of the list until its first
    // message, and it follows what the server says of the person.
    void aNewChatIsThereAtOnceAndFollowsItsPerson()
    {
        Env env;
        // The typed address is trimmed and lowered, and the result is both the chat's id and what
        // the backend is given.
        const QString id = env.session->addContact(QStringLiteral("  Bekzod@Example.UZ "));
        QCOMPARE(id, QStringLiteral("bekzod@example.uz"));
        QCOMPARE(env.backend->added, QStringList{id});
        const Chat *chat = env.chats().find(id);
        QVERIFY(chat);
        QCOMPARE(chat->type, ChatType::Private);
        // Until the server names the person, the part before the @ serves as the name.
        QCOMPARE(chat->displayName(), QStringLiteral("bekzod"));
        QVERIFY(!sortedChats(env.chats().state()).contains(*chat));
        QCOMPARE(env.chats().header(id)->status, ChatHeader::Status::LastSeen);

        PvUser known = SampleAccount::person(QStringLiteral("bekzod"), QStringLiteral("Bekzod Aliyev"), true);
        emit env.backend->contactChanged(known);
        QCOMPARE(env.chats().find(id)->displayName(), QStringLiteral("Bekzod Aliyev"));
        QCOMPARE(env.chats().header(id)->status, ChatHeader::Status::Online);
        known.isOnline = false;
        known.lastSeen = env.time.now();
        emit env.backend->contactChanged(known);
        // Exact equality holds because the session runs on env.time, which the test does not move.
        QCOMPARE(env.chats().header(id)->lastSeen, std::optional<QDateTime>(env.time.now()));

        // Starting it again changes nothing; the user's own address is the saved messages.
        QCOMPARE(env.session->addContact(id), id);
        QCOMPARE(env.chats().find(id)->displayName(), QStringLiteral("Bekzod Aliyev"));
        QCOMPARE(env.session->addContact(QStringLiteral("MEN@example.uz")), own);
        // The repeated address and the user's own one together raise the count by just one, from 1
        // to 2.
        QCOMPARE(env.backend->added.size(), 2);
        // With nothing after the @ the address is refused: an empty id comes back and the backend
        // is not asked.
        QVERIFY(env.session->addContact(QStringLiteral("bekzod@")).isEmpty());
        QCOMPARE(env.backend->added.size(), 2);
    }

    void theSavedMessagesAreAlwaysThere()
    {
        Env env;
        QVERIFY(QTest::qWaitFor([&] { return env.chats().find(own) != nullptr; }));
        QCOMPARE(env.chats().find(own)->type, ChatType::Saved);
        QCOMPARE(env.chats().find(own)->displayName(), QStringLiteral("Saqlangan xabarlar"));
        // An account with no address has neither saved messages nor chats started by address, and
        // addContact answers with an empty id even for a well-formed address.
        Env demo{QString()};
        QVERIFY(demo.session->savedChatId().isEmpty());
        QVERIFY(demo.session->addContact(QStringLiteral("bekzod@example.uz")).isEmpty());
        QVERIFY(demo.backend->added.isEmpty());
    }

    // Someone who writes first is known by their address from then on; what
    // the user writes to their own address (even before the stored list is
    // read) is the saved messages.
    void whoeverWritesIsKnownByTheirAddress()
    {
        Env env;
        Message m;
        m.id = QStringLiteral("s1");
        // In a private chat the other person's address is both chat id and sender. The note below
        // differs: its chat is the user's own address and its sender is "me".
        m.chatId = m.senderId = QStringLiteral("notanish@example.uz");
        m.text = QStringLiteral("Salom");
        m.time = env.time.now();
        Message note = m;
        note.id = QStringLiteral("n1");
        note.chatId = own;
        note.senderId = QStringLiteral("me");
        emit env.backend->messageReceived(note);
        emit env.backend->messageReceived(m);
        QCOMPARE(env.chats().find(own)->type, ChatType::Saved);
        const Chat *chat = env.chats().find(m.chatId);
        QVERIFY(chat);
        QCOMPARE(chat->displayName(), QStringLiteral("notanish"));
        QCOMPARE(env.session->contacts()->find(m.chatId)->address, std::optional<QString>(m.chatId));
        // The contact is in memory at once but reaches the store later, so the store has to be
        // polled.
        QVERIFY(QTest::qWaitFor([&] {
            const QList<PvUser> kept = StoreTest::contacts(*env.store);
            return std::any_of(kept.cbegin(), kept.cend(), [&](const PvUser &u) { return u.id == m.chatId; });
        }));
        // Lets any late loading finish, then checks that it has not replaced the saved chat with
        // one of another type.
        QTest::qWait(20);
        QCOMPARE(env.chats().find(own)->type, ChatType::Saved);
    }

    // A chat deleted from this device stays deleted though the server keeps
    // its messages: its list, its history and a late copy do not bring them
    // back, now or at the next start; a new message starts it afresh.
    void aDeletedChatStaysDeleted()
    {
        const PvUser a = SampleAccount::person(QStringLiteral("aziza"), QStringLiteral("Aziza"), false);
        const QDateTime then = QDateTime(QDate(2024, 5, 14), QTime(9, 0));
        const Chat old = SampleAccount::chat(a, QStringLiteral("eski"), then, false);
        // Sends the old message by three routes: the chat list, a history page and a live message.
        // The copy has a new id but the old time and text, so matching ids is not enough to turn
        // it away.
        const auto replay = [&](Env &env) {
            emit env.backend->chatsLoaded({old});
            emit env.backend->historyPage(a.id, {}, {old.lastMessage}, false);
            Message copy = old.lastMessage;
            copy.id = QStringLiteral("copy");
            emit env.backend->messageReceived(copy);
        };
        {
            Env env;
            // The list is set after the session was built and is still picked up, as the chats
            // arrive only once the event loop runs.
            env.backend->chats = {old};
            QVERIFY(QTest::qWaitFor([&] { return env.chats().find(a.id) != nullptr; }));
            env.chats().deleteChat(a.id);
            replay(env);
            // Without this pause the check below could pass before a late result had the chance to
            // bring the chat back.
            QTest::qWait(20);
            QVERIFY(!env.chats().find(a.id));
        }
        // Each Env has a store of its own, so the first half's deletion does not carry over; it is
        // repeated here directly in the store, before the session starts.
        const auto deletedBefore = [&](MessageStore &store) {
            StoreTest::stored([&](auto done) { store.putChats({old}, done); });
            StoreTest::stored([&](auto done) { store.removeChat(a.id, done); });
        };
        Env env(own, {}, deletedBefore);
        QTest::qWait(20);
        replay(env);
        QTest::qWait(20);
        QVERIFY(!env.chats().find(a.id));
        // The replayed messages must not reach the store either, or they could show up once the
        // chat starts again.
        QVERIFY(StoreTest::newest(*env.store, a.id, 10).messages.isEmpty());

        Message fresh = old.lastMessage;
        fresh.id = QStringLiteral("yangi");
        fresh.text = QStringLiteral("Yangi xabar");
        // One minute after the deleted message, so this one counts as new.
        fresh.time = then.addSecs(60);
        emit env.backend->messageReceived(fresh);
        QVERIFY(env.chats().find(a.id));
        QCOMPARE(env.chats().find(a.id)->lastMessage.id, QStringLiteral("yangi"));
        MessagesNotifier &messages = *env.session->messages(a.id);
        // The deletion still holds after the chat has started again: of the two messages on the
        // page only the new one is shown.
        emit env.backend->historyPage(a.id, {}, {old.lastMessage, fresh}, false);
        QVERIFY(QTest::qWaitFor([&] { return messages.state().size() == 1; }));
        QCOMPARE(messages.state().first().id, QStringLiteral("yangi"));
    }

    // A message deleted from this device (or taken back by its author) stays
    // deleted though the server keeps it: the server's chat list, a history
    // page, a catch-up and a late copy under either of its ids do not bring
    // it back, now or at the next start; the chat's other messages come.
    void aDeletedMessageStaysDeleted()
    {
        const PvUser a = SampleAccount::person(QStringLiteral("aziza"), QStringLiteral("Aziza"), false);
        const QDateTime then = QDateTime(QDate(2024, 5, 14), QTime(9, 0));
        const Chat chat = SampleAccount::chat(a, QStringLiteral("o'chiriladi"), then, false);
        // The three messages are one chat in time order: kept at 08:59:00, taken at 08:59:30 and
        // gone at 09:00:00. Each has its own id and its own server id, and a copied message must
        // have both replaced or it would pass for its source.
        Message kept = chat.lastMessage;
        kept.id = QStringLiteral("qoladi");
        kept.text = QStringLiteral("Qoladi");
        kept.time = then.addSecs(-60);
        kept.serverId = QStringLiteral("arxiv-1");
        Message gone = chat.lastMessage;
        gone.serverId = QStringLiteral("arxiv-2");
        Message taken = kept;
        taken.id = QStringLiteral("qaytarib olinadi");
        taken.text = QStringLiteral("Qaytarib olinadi");
        taken.time = then.addSecs(-30);
        taken.serverId = QStringLiteral("arxiv-3");
        // The listed chat names the deleted message as its last one, so the chat list alone could
        // bring it back.
        Chat listed = chat;
        listed.lastMessage = gone;
        const auto replay = [&](Env &env) {
            emit env.backend->chatsLoaded({listed});
            emit env.backend->historyPage(a.id, {}, {kept, taken, gone}, false);
            emit env.backend->messagesCaughtUp({gone, taken});
            emit env.backend->messageReceived(gone); // a carbon
            // The same message as it looks when the archive's id, arxiv-2, stands in the id field;
            // comparing ids with the deleted message would not find it.
            Message underArchiveId = gone;
            underArchiveId.id = *gone.serverId;
            emit env.backend->messageReceived(underArchiveId);
        };
        // Polls for up to two seconds until the chat shows exactly these ids in this order, and
        // prints both lists on failure. The lambda captures nothing, so the address is written
        // out; it equals a.id.
        const auto shows = [](Env &env, const QStringList &ids) {
            MessagesNotifier &messages = *env.session->messages(QStringLiteral("aziza@example.uz"));
            QStringList shown;
            for (const Message &m : messages.state())
                shown << m.id;
            const bool ok = QTest::qWaitFor(
                [&] {
                    shown.clear();
                    for (const Message &m : messages.state())
                        shown << m.id;
                    return shown == ids;
                },
                2000);
            if (!ok)
                qWarning() << "shown" << shown << "expected" << ids;
            return ok;
        };
        {
            Env env;
            env.backend->chats = {listed};
            MessagesNotifier &messages = *env.session->messages(a.id);
            emit env.backend->historyPage(a.id, {}, {kept, taken, gone}, false);
            QVERIFY(shows(env, {kept.id, taken.id, gone.id}));
            // The two ways a message goes: by the user on this device, and by its author through
            // the backend. Both must survive the same replay.
            messages.deleteHere(gone.id);
            emit env.backend->messageDeleted(a.id, taken.id); // Aziza takes hers back
            QVERIFY(shows(env, {kept.id}));
            replay(env);
            QTest::qWait(20);
            QVERIFY(shows(env, {kept.id}));
            // With the two newer messages gone, the chat's last message falls back to the oldest
            // one, although the server's list still names another.
            QCOMPARE(env.chats().find(a.id)->lastMessage.id, kept.id);
            QCOMPARE(StoreTest::newest(*env.store, a.id, 10).messages, QList<Message>{kept});
        }
        const auto deletedBefore = [&](MessageStore &store) {
            StoreTest::stored([&](auto done) { store.putChats({chat}, done); });
            StoreTest::stored([&](auto done) { store.putMessages({kept, gone, taken}, done); });
            // Only the chat and the id are given here, with no server id, yet the replayed copy
            // under arxiv-2 must still be turned away. The other message is forgotten with all its
            // fields, so both forms are covered.
            Message bare;
            bare.chatId = a.id;
            bare.id = gone.id;
            StoreTest::stored([&](auto done) { store.forgetMessage(bare, done); });
            StoreTest::stored([&](auto done) { store.forgetMessage(taken, done); });
        };
        Env env(own, {}, deletedBefore);
        // Gives the session time to read what the store kept before the server's data comes in.
        QTest::qWait(20);
        replay(env);
        QVERIFY(shows(env, {kept.id}));
        QVERIFY(env.chats().find(a.id)->lastMessage.id == kept.id);
        // What the server has besides still comes.
        Message fresh = kept;
        fresh.id = QStringLiteral("yangi");
        fresh.serverId = QStringLiteral("arxiv-4");
        fresh.time = then.addSecs(60);
        // Messages are judged one by one, not by the batch: gone is dropped while fresh, which has
        // the same text as kept but its own ids, comes through.
        emit env.backend->messagesCaughtUp({gone, fresh});
        QVERIFY(shows(env, {kept.id, fresh.id}));
        QCOMPARE(env.chats().find(a.id)->lastMessage.id, fresh.id);
    }

    // Presence is what the server says now: nobody kept from before is online.
    void keptPeopleAreOfflineUntilTheServerSays()
    {
        // Stored as online, so the check below shows that loading resets presence while the
        // picture and address are kept.
        PvUser b = SampleAccount::person(QStringLiteral("bekzod"), QStringLiteral("Bekzod"), true);
        b.avatar = QStringLiteral("/kept/b.png");
        Env env(own, {b});
        QVERIFY(QTest::qWaitFor([&] { return env.session->contacts()->contains(b.id); }));
        const PvUser kept = *env.session->contacts()->find(b.id);
        QVERIFY(!kept.isOnline);
        QCOMPARE(kept.avatar, b.avatar);
        QCOMPARE(kept.address, b.address);
    }

    // Delete for everyone goes to the server; from this device, nowhere.
    void deletingHereStaysOnThisDevice()
    {
        Env env;
        const QString chat = env.session->addContact(QStringLiteral("bekzod@example.uz"));
        MessagesNotifier &messages = *env.session->messages(chat);
        messages.send(QStringLiteral("birinchi"));
        messages.send(QStringLiteral("ikkinchi"));
        QCOMPARE(env.backend->sent.size(), 2);
        // Both ids are copied out before anything is deleted, as they come from what the backend
        // was sent.
        const QString first = env.backend->sent.at(0).id, second = env.backend->sent.at(1).id;
        messages.deleteHere(first);
        QVERIFY(env.backend->removed.isEmpty());
        QVERIFY(!messages.message(first));
        messages.deleteMessage(second);
        QCOMPARE(env.backend->removed, QStringList{second});
        // The two kinds of deletion differ only in what the backend is told: both messages leave
        // the store.
        QVERIFY(QTest::qWaitFor([&] { return StoreTest::newest(*env.store, chat, 10).messages.isEmpty(); }));
    }
};

// A main with an event loop but no GUI. The class is declared in a .cpp file, so moc's output has
// to be included after it, or its meta-object would be undefined at link time.
QTEST_GUILESS_MAIN(TestServerAccount)
#include "tst_server_account.moc"

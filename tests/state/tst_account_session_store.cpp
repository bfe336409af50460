// The account session over a lasting store: what one session wrote, the next
// one on the same file shows before (and without) any network.
#include "data/backend/null_backend.h"
#include "data/store/memory_message_store.h"
#include "data/store/sqlite_message_store.h"
#include "data/store_test_util.h"
#include "platform/manual_time.h"
#include "state/account_session.h"
#include "state/chats_notifier.h"
#include "state/contacts.h"
#include "state/messages_notifier.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace StoreTest;

namespace {

// Answers nothing by itself; a test plays the server by emitting its events.
class SilentBackend : public NullBackend
{
public:
    struct Request
    {
        QString chatId, beforeId;
    };
    QList<Request> history;
    QList<Message> sent;
    QStringList caughtUpFrom;
    // The newest page of a chat, answered within the request, as a backend
    // with its own cache may.
    QHash<QString, QList<Message>> answerAtOnce;

    void start() override { m_connection = Connection::Online; }
    void stop() override { m_connection = Connection::Offline; }
    Connection connection() const override { return m_connection; }
    void requestHistory(const QString &chatId, const QString &beforeId, int) override
    {
        history.append({chatId, beforeId});
        if (beforeId.isEmpty() && answerAtOnce.contains(chatId))
            emit historyPage(chatId, beforeId, answerAtOnce.value(chatId), false);
    }
    void send(const Message &message) override { sent.append(message); }
    void catchUpFrom(const QString &serverId) override { caughtUpFrom.append(serverId); }

private:
    Connection m_connection = Connection::Offline;
};

// Keeps everything in memory, but refuses new messages while `failing`.
class RefusingStore : public MemoryMessageStore
{
public:
    bool failing = false;
    void putMessages(const QList<Message> &messages, Done done) override
    {
        // Decided at the moment of the call: clearing `failing` later does not rescue a write
        // already refused.
        if (!failing) {
            MemoryMessageStore::putMessages(messages, std::move(done));
            return;
        }
        // The refusal is queued, so the caller has returned before it learns of it. With the store
        // as context, the call is dropped if the store is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [done = std::move(done)] {
                // The callback may be empty, since a caller that needs no answer leaves it out.
                if (done)
                    done(false);
            },
            Qt::QueuedConnection);
    }
};

// As a store on disk would be: a change is kept only when its answer says so.
class RefusingDiskStore : public RefusingStore
{
public:
    bool appliesAtOnce() const override { return false; }
};

const QString c1 = QStringLiteral("c1");
const QString c2 = QStringLiteral("c2");

// `count` messages of c1 from u1 and the user, a minute apart.
QList<Message> history(int count)
{
    QList<Message> all;
    // A fixed start and not the clock's, so each call gives equal messages and a test can compare
    // against a second call. h0 is at 9:00 and h119 at 10:59.
    const qint64 start = QDateTime(QDate(2024, 5, 1), QTime(9, 0)).toMSecsSinceEpoch();
    for (int i = 0; i < count; ++i) {
        all << message(c1, QStringLiteral("h%1").arg(i), start + i * 60000, QStringLiteral("xabar %1").arg(i),
                       i % 2 ? QStringLiteral("me") : QStringLiteral("u1"));
    }
    return all;
}

} // namespace

class TstAccountSessionStore : public QObject
{
    Q_OBJECT

    struct Account
    {
        // Owned by the session; it may be used only while the session lives.
        SilentBackend *backend;
        std::unique_ptr<AccountSession> session;
        // Holds only for an account opened without a store of its own. With a memory store the
        // cast would name the wrong type.
        SqliteMessageStore &store() { return static_cast<SqliteMessageStore &>(session->store()); }
    };

    QTemporaryDir m_dir;
    // One clock for all the tests here. None of them advances it; what has to be waited for comes
    // through the event loop.
    ManualTime m_time;

    // Named after the running test: two open() calls in one test share a file, which plays a
    // restart, while other tests never see it.
    QString path() const { return m_dir.filePath(QLatin1String(QTest::currentTestFunction()) + ".db"); }
    Account open(std::unique_ptr<MessageStore> store = {})
    {
        auto backend = std::make_unique<SilentBackend>();
        // Taken before the move, because afterwards the unique_ptr is empty.
        SilentBackend *b = backend.get();
        if (!store)
            store = std::make_unique<SqliteMessageStore>(path());
        return {b, std::make_unique<AccountSession>(std::move(backend), std::move(store), nullptr, m_time)};
    }
    // A chat with u1 whose last message is h0, and a group with one unread message. Neither has a
    // pin, mute or draft set here, so those found later were made on the device.
    static QList<Chat> twoChats()
    {
        Chat one;
        one.id = c1;
        one.user = person(QStringLiteral("u1"), QStringLiteral("Aziz"));
        one.lastMessage = history(1).constFirst();
        Chat two;
        two.id = c2;
        two.type = ChatType::Group;
        two.title = QStringLiteral("Oila");
        two.user = person(QStringLiteral("u2"), QStringLiteral("Malika"));
        two.members = {two.user, one.user};
        two.unreadCount = 1;
        return {one, two};
    }

private slots:
    // When this fails, Qt Test skips the other tests, none of which could then rely on the
    // directory.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Everything one session learnt and did is there for the next, with a
    // backend that serves nothing; a later list from the backend keeps what
    // this device keeps of each chat.
    void restartShowsChatsSettingsAndHistory()
    {
        {
            // The inner scope destroys the first session before the second one opens the same
            // file.
            Account a = open();
            ChatsNotifier &chats = *a.session->chats();
            // u3 is in neither chat, so after the restart the name can come only from the stored
            // contact.
            emit a.backend->contactChanged(person(QStringLiteral("u3"), QStringLiteral("Bobur")));
            emit a.backend->chatsLoaded(twoChats());
            MessagesNotifier &conversation = *a.session->messages(c1);
            emit a.backend->historyPage(c1, {}, history(120), false);
            // A page from the backend is taken whole, even when it is longer than pageSize.
            QCOMPARE(conversation.state().size(), 120);
            chats.togglePin(c1);
            chats.toggleMute(c2);
            chats.setDraft(c1, QStringLiteral("qoralama"));
            conversation.send(QStringLiteral("yangi"));
            const QString clientId = conversation.state().constLast().id;
            // Renames the message while it is the last of the chat, so the next session must find
            // it under srv1 and not under the client id.
            emit a.backend->messageStatus(c1, clientId, QStringLiteral("srv1"), MessageStatus::Delivered);
            Message incoming = message(c2, QStringLiteral("in1"), m_time.now().toMSecsSinceEpoch(),
                                       QStringLiteral("salom"), QStringLiteral("u2"));
            incoming.status = MessageStatus::Sent;
            emit a.backend->messageReceived(incoming);
            // One unread from the list and one from this message, which is Sent and not on screen.
            QCOMPARE(chats.find(c2)->unreadCount, 2);
            // Lets the pending writes finish before the next session reads the file.
            a.store().waitForWrites();
        }

        Account b = open();
        ChatsNotifier &chats = *b.session->chats();
        QTRY_VERIFY(chats.loaded());
        QCOMPARE(chats.state().size(), 2);
        // These pointers lead into the notifier's state, so they are used only until the next list
        // arrives; after that each check looks the chat up again.
        const Chat *one = chats.find(c1);
        const Chat *two = chats.find(c2);
        QVERIFY(one->pinned && !one->muted);
        QCOMPARE(one->draft, QStringLiteral("qoralama"));
        QCOMPARE(one->lastMessage.id, QStringLiteral("srv1"));
        QCOMPARE(one->lastMessage.status, MessageStatus::Delivered);
        QVERIFY(two->muted && !two->pinned);
        QCOMPARE(two->unreadCount, 2);
        QCOMPARE(two->lastMessage.id, QStringLiteral("in1"));
        QCOMPARE(two->displayName(), QStringLiteral("Oila"));
        // Waited for separately, as loaded chats do not promise that the contacts are in too.
        QTRY_COMPARE(b.session->contacts()->user(QStringLiteral("u3")).firstName, QStringLiteral("Bobur"));

        MessagesNotifier &conversation = *b.session->messages(c1);
        QTRY_VERIFY(conversation.loaded());
        // The file now holds 121 messages of c1, but a conversation opens with the newest page
        // alone.
        QCOMPARE(conversation.state().size(), MessagesNotifier::pageSize);
        QCOMPARE(conversation.state().constLast().id, QStringLiteral("srv1"));
        QCOMPARE(conversation.state().constLast().text, QStringLiteral("yangi"));

        // The server's list comes again with other settings and counts.
        QList<Chat> again = twoChats();
        // The list now disagrees with the device about c2: no unread instead of 2, pinned instead
        // of not. The device's values must win, in memory and in the store.
        again[1].unreadCount = 0;
        again[1].pinned = true;
        emit b.backend->chatsLoaded(again);
        QVERIFY(chats.find(c1)->pinned);
        QCOMPARE(chats.find(c1)->draft, QStringLiteral("qoralama"));
        QCOMPARE(chats.find(c2)->unreadCount, 2);
        QVERIFY(!chats.find(c2)->pinned && chats.find(c2)->muted);
        b.store().waitForWrites();
        const QList<Chat> stored = StoreTest::chats(b.store());
        QVERIFY(stored.at(0).pinned && !stored.at(1).pinned);
        QCOMPARE(stored.at(1).unreadCount, 2);
    }

    // Older pages come from the store while it has them; then from the
    // backend, which is asked only for what is older than all of them.
    void pagingReadsTheStoreBeforeTheBackend()
    {
        {
            Account a = open();
            a.session->chats();
            emit a.backend->chatsLoaded(twoChats());
            // Written straight to the store, with no conversation open, so the next session finds
            // more than one page there.
            a.session->store().putMessages(history(120));
            a.store().waitForWrites();
        }
        Account b = open();
        MessagesNotifier &conversation = *b.session->messages(c1);
        QTRY_VERIFY(conversation.loaded());
        // Of h0 to h119 the newest 50 begin at h70.
        QCOMPARE(conversation.state().constFirst().id, QStringLiteral("h70"));
        // The server's newest page comes late and says there is more before it.
        const QList<Message> all = history(120);
        emit b.backend->historyPage(c1, {}, all.mid(70), true);
        // The server's page repeats the 50 messages already shown, and known ids are not added
        // twice.
        QCOMPARE(conversation.state().size(), 50);

        // The first older page reaches back 50, from h70 to h20; the second finds only the 20 that
        // are left and ends at h0.
        for (const int oldest : {20, 0}) {
            QVERIFY(conversation.canFetchOlder());
            conversation.fetchOlder();
            // While a page is on its way no second one may be asked for.
            QVERIFY(!conversation.canFetchOlder());
            QTRY_COMPARE(conversation.state().constFirst().id, QStringLiteral("h%1").arg(oldest));
        }
        QCOMPARE(conversation.state(), all);
        QCOMPARE(b.backend->history.size(), 1); // only the newest page so far

        conversation.fetchOlder();
        QTRY_COMPARE(b.backend->history.size(), 2);
        // The store has run out, so the backend is asked for what comes before the oldest message
        // held.
        QCOMPARE(b.backend->history.at(1).beforeId, QStringLiteral("h0"));
        Message older = message(c1, QStringLiteral("old"), all.constFirst().time.toMSecsSinceEpoch() - 60000,
                                QStringLiteral("eski"));
        emit b.backend->historyPage(c1, QStringLiteral("h0"), {older}, false);
        QCOMPARE(conversation.state().size(), 121);
        // The false in the page says that nothing is older, and this ends the paging.
        QVERIFY(!conversation.canFetchOlder());
        b.store().waitForWrites();
        // A page from the backend is written to the store as well, so a later session can read it
        // from there.
        QCOMPARE(StoreTest::message(b.store(), c1, QStringLiteral("old")), std::optional(older));
    }

    // A backend may answer before the request returns: the conversation
    // that asked still gets the page.
    void answerWithinTheRequestReachesTheConversation()
    {
        Account a = open(std::make_unique<MemoryMessageStore>());
        a.backend->answerAtOnce.insert(c1, history(3));
        MessagesNotifier &conversation = *a.session->messages(c1);
        QTRY_VERIFY(conversation.loaded());
        // The backend gives this page only once; had it been lost inside the request, the
        // conversation would stay empty.
        QCOMPARE(conversation.state(), history(3));
    }

    void aSentMessageGoesOutOnlyOnceStored();
    void whatNeverHeardBackGoesOutAgainAtTheNextStart();
    void caughtUpMessagesAreAddedOnceAndReadElsewhereClearsThem();
    void aCatchUpWritesEachChatOnceAndSaysItCaughtUp();
    void anEarlierRunsMessageChangesOnlyByItsAuthor();

    // A message the store could not keep is never shown as sent, whatever
    // the backend says; sent again, it goes on as usual.
    void sendThatCannotBeStoredEndsFailed()
    {
        auto owned = std::make_unique<RefusingStore>();
        // The session takes the store over; this pointer is kept to switch the refusal on and off.
        RefusingStore *store = owned.get();
        Account a = open(std::move(owned));
        ChatsNotifier &chats = *a.session->chats();
        emit a.backend->chatsLoaded(twoChats());
        MessagesNotifier &conversation = *a.session->messages(c1);
        emit a.backend->historyPage(c1, {}, history(3), false);

        store->failing = true;
        conversation.send(QStringLiteral("yo'qoladi"));
        const QString id = conversation.state().constLast().id;
        // The refusal comes through the event loop, so the status is waited for.
        QTRY_COMPARE(conversation.state().constLast().status, MessageStatus::Failed);
        QCOMPARE(chats.find(c1)->lastMessage.status, MessageStatus::Failed);
        emit a.backend->messageStatus(c1, id, id, MessageStatus::Sent);
        QCOMPARE(conversation.state().constLast().status, MessageStatus::Failed);

        store->failing = false;
        conversation.resend(id);
        QCOMPARE(conversation.state().constLast().status, MessageStatus::Sending);
        // The first attempt went to the backend too, although the store refused it; the second
        // entry is the resend.
        QCOMPARE(a.backend->sent.size(), 2);
        emit a.backend->messageStatus(c1, id, id, MessageStatus::Sent);
        const std::optional<Message> kept = StoreTest::message(*store, c1, id);
        QVERIFY(kept);
        // The message is now in the store under its first id, and the backend's report has reached
        // that copy too.
        QCOMPARE(kept->status, MessageStatus::Sent);
        QCOMPARE(conversation.state().constLast().status, MessageStatus::Sent);
    }
};

void TstAccountSessionStore::aSentMessageGoesOutOnlyOnceStored()
{
    {
        Account a = open();
        emit a.backend->chatsLoaded(twoChats());
        MessagesNotifier &conversation = *a.session->messages(c1);
        conversation.send(QStringLiteral("saqlangach"));
        const QString id = conversation.state().constLast().id;
        QVERIFY(a.backend->sent.isEmpty());
        QTRY_COMPARE(a.backend->sent.size(), 1);
        QCOMPARE(a.backend->sent.constFirst().id, id);
        QCOMPARE(StoreTest::message(a.store(), c1, id)->status, MessageStatus::Sending);
    }
    // A store that cannot keep it: the message ends Failed and never leaves.
    auto owned = std::make_unique<RefusingDiskStore>();
    RefusingDiskStore *store = owned.get();
    store->failing = true;
    Account b = open(std::move(owned));
    MessagesNotifier &conversation = *b.session->messages(c1);
    conversation.send(QStringLiteral("yo'qoladi"));
    QTRY_COMPARE(conversation.state().constLast().status, MessageStatus::Failed);
    QTest::qWait(20);
    QVERIFY(b.backend->sent.isEmpty());
}

// An app killed after a message was stored, before anyone heard back: the
// next start sends it again under its own id, and tells the backend where
// the stored history from the server ends.
void TstAccountSessionStore::whatNeverHeardBackGoesOutAgainAtTheNextStart()
{
    QString id;
    {
        Account a = open();
        emit a.backend->chatsLoaded(twoChats());
        Message fromServer = history(1).constFirst();
        fromServer.serverId = QStringLiteral("s5");
        a.session->store().putMessage(fromServer);
        MessagesNotifier &conversation = *a.session->messages(c1);
        conversation.send(QStringLiteral("yo'lda"));
        id = conversation.state().constLast().id;
        QTRY_COMPARE(a.backend->sent.size(), 1);
        // Killed here: no status ever comes.
    }
    Account b = open();
    QTRY_COMPARE(b.backend->sent.size(), 1);
    QCOMPARE(b.backend->sent.constFirst().id, id);
    QCOMPARE(b.backend->sent.constFirst().text, QStringLiteral("yo'lda"));
    QCOMPARE(b.backend->caughtUpFrom, QStringList{QStringLiteral("s5")});
    emit b.backend->messageStatus(c1, id, id, MessageStatus::Sent);
    b.store().waitForWrites();
    QCOMPARE(StoreTest::message(b.store(), c1, id)->status, MessageStatus::Sent);
}

// What came while away: only what the store lacks is added, and counts as
// unread; read on another device, the count goes.
void TstAccountSessionStore::caughtUpMessagesAreAddedOnceAndReadElsewhereClearsThem()
{
    Account a = open();
    ChatsNotifier &chats = *a.session->chats();
    emit a.backend->chatsLoaded(twoChats());
    const QDateTime now = m_time.now();
    Message seen = message(c2, QStringLiteral("in1"), now.toMSecsSinceEpoch() - 3000, QStringLiteral("ko'rilgan"),
                           QStringLiteral("u2"));
    seen.status = MessageStatus::Delivered;
    emit a.backend->messageReceived(seen);
    const int unread = chats.find(c2)->unreadCount;
    MessagesNotifier &conversation = *a.session->messages(c2);
    QTRY_VERIFY(conversation.loaded());

    Message again = seen;
    again.serverId = QStringLiteral("s1");
    Message fresh = message(c2, QStringLiteral("in2"), now.toMSecsSinceEpoch() - 2000, QStringLiteral("yangi"),
                            QStringLiteral("u2"));
    fresh.status = MessageStatus::Delivered;
    Message elsewhere = message(c2, QStringLiteral("mine"), now.toMSecsSinceEpoch() - 1000,
                                QStringLiteral("telefondan"), QStringLiteral("me"));
    elsewhere.status = MessageStatus::Sent;
    emit a.backend->messagesCaughtUp({again, fresh, elsewhere});
    QTRY_COMPARE(chats.find(c2)->lastMessage.id, QStringLiteral("mine"));
    QCOMPARE(chats.find(c2)->unreadCount, unread + 1);
    QStringList ids;
    for (const Message &m : conversation.state())
        ids << m.id;
    QCOMPARE(ids.filter(QStringLiteral("in1")).size(), 1);
    QVERIFY(ids.contains(QStringLiteral("in2")) && ids.contains(QStringLiteral("mine")));
    a.store().waitForWrites();
    QCOMPARE(StoreTest::message(a.store(), c2, QStringLiteral("in1"))->serverId, std::optional<QString>("s1"));

    emit a.backend->chatRead(c2, QStringLiteral("in2"));
    QTRY_COMPARE(chats.find(c2)->unreadCount, 0);
    a.store().waitForWrites();
    QCOMPARE(StoreTest::chats(a.store()).at(1).unreadCount, 0);
}

// A catch-up's many messages: each chat's row is written once for the lot
// (a new chat with all of it), and the list tells them apart from live ones.
void TstAccountSessionStore::aCatchUpWritesEachChatOnceAndSaysItCaughtUp()
{
    Account a = open();
    ChatsNotifier &chats = *a.session->chats();
    emit a.backend->chatsLoaded(twoChats());
    // The list has read the whole stored list (its second read follows the first's answer).
    for (int k = 0; k < 2; ++k) {
        a.store().waitForWrites();
        QCoreApplication::processEvents();
    }
    QVERIFY(chats.find(c2));
    const int unread = chats.find(c2)->unreadCount;
    QSignalSpy caughtUp(&chats, &ChatsNotifier::caughtUpMessage);
    QSignalSpy live(&chats, &ChatsNotifier::incomingMessage);
    QStringList written;
    connect(&a.store(), &MessageStore::chatUpdated, this, [&](const Chat &c) { written << c.id; });
    connect(&a.store(), &MessageStore::chatAdded, this, [&](const Chat &c) { written << c.id; });
    const QString c3 = QStringLiteral("c3");
    const qint64 start = m_time.now().toMSecsSinceEpoch() - 60000;
    QList<Message> batch;
    for (int i = 0; i < 20; ++i) {
        Message m = message(i % 4 ? c2 : c3, QStringLiteral("cu%1").arg(i), start + i * 1000,
                            QStringLiteral("xabar %1").arg(i), i % 4 ? QStringLiteral("u2") : QStringLiteral("u3"));
        m.status = MessageStatus::Delivered;
        batch << m;
    }
    emit a.backend->messagesCaughtUp(batch);
    QTRY_COMPARE(caughtUp.size(), 20);
    QCOMPARE(live.size(), 0);
    QCOMPARE(chats.find(c2)->unreadCount, unread + 15);
    QCOMPARE(chats.find(c3)->unreadCount, 5);
    a.store().waitForWrites();
    QTRY_VERIFY(written.count(c3) >= 1);
    // The message write notes each chat's newest once, the session its count once.
    QVERIFY2(written.count(c2) <= 2, qPrintable(written.join(u',')));
    QVERIFY2(written.count(c3) <= 2, qPrintable(written.join(u',')));
    const QList<Chat> stored = StoreTest::chats(a.store());
    for (const Chat &c : stored) {
        if (c.id == c2 || c.id == c3)
            QCOMPARE(c.unreadCount, chats.find(c.id)->unreadCount);
    }
    QCOMPARE(StoreTest::history(a.store(), c3).size(), 5);
}

// A correction or retraction of a message from an earlier run is applied
// only when the stored message is its author's.
void TstAccountSessionStore::anEarlierRunsMessageChangesOnlyByItsAuthor()
{
    {
        Account a = open();
        emit a.backend->chatsLoaded(twoChats());
        a.session->store().putMessages(history(2)); // h0 from u1, h1 the user's
        a.store().waitForWrites();
    }
    Account b = open();
    MessagesNotifier &conversation = *b.session->messages(c1);
    QTRY_VERIFY(conversation.loaded());
    emit b.backend->messageEditedBy(c1, QStringLiteral("h1"), QStringLiteral("soxta"), QStringLiteral("u1"));
    emit b.backend->messageDeletedBy(c1, QStringLiteral("h1"), QStringLiteral("u1"));
    emit b.backend->messageEditedBy(c1, QStringLiteral("h0"), QStringLiteral("tuzatildi"), QStringLiteral("u1"));
    QTRY_COMPARE(conversation.message(QStringLiteral("h0"))->text, QStringLiteral("tuzatildi"));
    QCOMPARE(conversation.message(QStringLiteral("h1"))->text, QStringLiteral("xabar 1"));
    emit b.backend->messageDeletedBy(c1, QStringLiteral("h1"), QStringLiteral("me"));
    QTRY_VERIFY(!conversation.message(QStringLiteral("h1")));
    b.store().waitForWrites();
    QVERIFY(!StoreTest::message(b.store(), c1, QStringLiteral("h1")));
    QCOMPARE(StoreTest::message(b.store(), c1, QStringLiteral("h0"))->text, QStringLiteral("tuzatildi"));
}

QTEST_MAIN(TstAccountSessionStore)
#include "tst_account_session_store.moc"

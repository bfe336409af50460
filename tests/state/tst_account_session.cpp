/*
 * Drives one account's session with user actions and server events, then checks what its
 * conversations, chat list and row model hold. Env runs the whole app container and Paged a bare
 * session over a long seeded history; both use a manual clock, so a delay passes only when a test
 * advances it. Tests emit the backend's signals in place of a server and read the result from the
 * notifiers. A conversation must be opened and its load delay passed before its seeded messages
 * can be checked. Models that were updated step by step are compared with models built afresh over
 * the same state.
 */
#include "app/app_container.h"
#include "data/backend/demo_backend.h"
#include "data/mock/mock_data.h"
#include "data/repositories/mock_chat_repository.h"
#include "data/store/memory_message_store.h"
#include "features/chat/message_list_model.h"
#include "platform/manual_time.h"
#include "platform/memory_preferences_store.h"
#include "state/account_session.h"
#include "state/chats_notifier.h"
#include "state/contacts.h"
#include "state/messages_notifier.h"
#include "state/session_notifier.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

class TstAccountSession : public QObject
{
    Q_OBJECT

    // The app's own account over the demonstration, loaded; events from
    // outside are played on its backend.
    struct Env
    {
        MemoryPreferencesStore prefs;
        ManualTime time;
        // Built from prefs and time, so both stand above it: members are constructed in order of
        // declaration and destroyed in reverse.
        AppContainer app{&prefs, time, time};
        // Bound once, to the first account's notifier. Sign-out destroys that object, so a test
        // that signs out has to ask the app for the list again.
        ChatsNotifier &chats = *app.chats();

        // The members are ready before this body runs, so app.chats() has already started the
        // load; passing its delay leaves the list filled for the test.
        Env() { time.advance(MockChatRepository::chatsDelayMs); }
        Backend &backend() { return app.account()->backend(); }
        Message incoming(const QString &chatId, const QString &id, const QString &sender, const QDateTime &when)
        {
            Message m;
            m.id = id;
            m.chatId = chatId;
            m.senderId = sender;
            m.text = QStringLiteral("salom ") + id;
            m.time = when;
            // Sent and not Read, so that a message from someone else counts as unread; a test that
            // needs a message already read changes the status itself.
            m.status = MessageStatus::Sent;
            return m;
        }
        MessagesNotifier &open(const QString &chatId)
        {
            // Asking for the conversation starts its load, and the page lands once the delay has
            // passed. The reference belongs to the current account and ends with it.
            MessagesNotifier &n = *app.messages(chatId);
            time.advance(MockChatRepository::messagesDelayMs);
            return n;
        }
    };

    // An account whose chat "long" holds `count` messages, a minute apart,
    // each day of 100 minutes starting at midnight.
    struct Paged
    {
        ManualTime time;
        MockData seed{time};
        MockChatRepository repo{seed, time, time};
        // Declared after the clock, the seed and the repository its backend is built from, so it
        // is destroyed before them.
        std::unique_ptr<AccountSession> account;
        QList<Message> all;

        explicit Paged(int count)
        {
            const QDateTime start = QDateTime(time.now().date().addDays(-10), QTime(0, 0));
            for (int i = 0; i < count; ++i) {
                Message m;
                m.id = QStringLiteral("L%1").arg(i);
                m.chatId = QStringLiteral("long");
                // The user writes L0, L3, L6 and so on, with two messages from u1 between them, so
                // rows come both alone and in runs.
                m.senderId = i % 3 ? QStringLiteral("u1") : QStringLiteral("me");
                m.text = QStringLiteral("xabar %1").arg(i);
                // With 120 messages, L99 falls at 01:39 of the first day and L100 at midnight of
                // the next, so a change of day lies inside the newest page.
                m.time = start.addDays(i / 100).addSecs((i % 100) * 60);
                m.status = MessageStatus::Read;
                // L3 quotes L1, L10 quotes L8. The smallest index that matches is 3, so the quoted
                // message always exists and comes earlier.
                if (i % 7 == 3)
                    m.replyToId = QStringLiteral("L%1").arg(i - 2);
                // Filled before the account exists, so the session gets these messages as history
                // it asks for and not as incoming events.
                repo.receiveMessage(m);
                all.append(m);
            }
            account = std::make_unique<AccountSession>(std::make_unique<DemoBackend>(repo, seed.users(), time, time),
                                                       std::make_unique<MemoryMessageStore>(), nullptr, time);
        }
    };

    static void sameRows(const MessageListModel &a, const MessageListModel &b)
    {
        // A failed check returns from this helper only: the test is marked as failed, but the
        // caller carries on. The row counts go first, so that the loop reads no row that one of
        // the models lacks.
        QCOMPARE(a.rowCount(), b.rowCount());
        for (int r = 0; r < b.rowCount(); ++r) {
            // Walks the role numbers from the first named role to the last, both included; a role
            // numbered outside that range would not be compared.
            for (int role = MessageListModel::MessageIdRole; role <= MessageListModel::AccessibleDescriptionRole;
                 ++role) {
                QVERIFY2(a.index(r).data(role) == b.index(r).data(role),
                         qPrintable(QStringLiteral("row %1, role %2").arg(r).arg(role)));
            }
        }
    }

private slots:
    // Sign-out ends the account: the next sign-in sees the seed as at first
    // start, not what the previous account did to it.
    void signOutDropsTheAccount()
    {
        Env env;
        // QPointer turns null when its object is destroyed, so these three show whether sign-out
        // really ended the account and what it owned.
        QPointer<AccountSession> first = env.app.account();
        QPointer<ChatsNotifier> chats = &env.chats;
        QPointer<MessagesNotifier> c1 = &env.open("c1");
        env.chats.togglePin("c4");
        c1->send("birinchi hisobdan");
        env.app.session()->login("Rustavel", "", "998901234567");
        env.app.session()->logout();
        QVERIFY(!env.app.hasAccount());
        // Objects given to deleteLater() go only when their event is delivered, and no event loop
        // is running here to deliver it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first && !chats && !c1);
        env.time.advance(10000); // the old account's timers are gone with it
        QCOMPARE(env.time.pending(), 0);

        env.app.session()->login("Lola", "", "998901111111");
        ChatsNotifier *next = env.app.chats();
        // The new account starts its own load and shows nothing until the delay has passed, so no
        // chat leaks over from the account before.
        QVERIFY(next->state().isEmpty());
        env.time.advance(MockChatRepository::chatsDelayMs);
        QVERIFY(!next->find("c4")->pinned);
        MessagesNotifier &again = env.open("c1");
        // Seven is the seed's own history of c1; had the message sent before sign-out survived,
        // there would be eight.
        QCOMPARE(again.state().size(), 7);
        QCOMPARE(next->find("c1")->lastMessage.id, QStringLiteral("c1m7"));
    }

    void clientIdsAreDistinctWithinOneMicrosecond()
    {
        Env env;
        AccountSession &account = *env.app.account();
        const qint64 micros = env.time.nowMicros();
        // The clock stands still between the two calls, so the microseconds are equal and only the
        // counter at the end, 0 and then 1, tells the ids apart.
        QCOMPARE(account.newClientId(), QStringLiteral("local_%1_0").arg(micros));
        QCOMPARE(account.newClientId(), QStringLiteral("local_%1_1").arg(micros));
    }

    void contactsKnowTheSeedAndNameStrangersByTheirId()
    {
        Env env;
        const Contacts &contacts = *env.app.contacts();
        QCOMPARE(contacts.user("u2").firstName, QStringLiteral("Lavisa"));
        QVERIFY(contacts.user("me").isMe);
        // An id nobody has announced still gives a user that can be shown, with the id in place of
        // the first name.
        const PvUser stranger = contacts.user("x99@elsewhere");
        QCOMPARE(stranger.firstName, QStringLiteral("x99@elsewhere"));
        QVERIFY(!stranger.isMe);
    }

    // Someone else's message raises the unread count unless the chat is on
    // screen or the message is already read; every one of them is announced.
    void incomingRaisesUnreadWhenNotOnScreen()
    {
        Env env;
        QSignalSpy incoming(&env.chats, &ChatsNotifier::incomingMessage);
        const QDateTime now = env.time.now();
        const int before = env.chats.find("c4")->unreadCount;
        emit env.backend().messageReceived(env.incoming("c4", "in1", "u3", now));
        QCOMPARE(env.chats.find("c4")->unreadCount, before + 1);
        QCOMPARE(env.chats.find("c4")->lastMessage.id, QStringLiteral("in1"));

        env.chats.setOnScreen("c4", true);
        emit env.backend().messageReceived(env.incoming("c4", "in2", "u3", now));
        QCOMPARE(env.chats.find("c4")->unreadCount, before + 1);
        // Off the screen again, so that in3 is held back by its status alone and in4 by its sender
        // alone.
        env.chats.setOnScreen("c4", false);

        Message seen = env.incoming("c4", "in3", "u3", now);
        seen.status = MessageStatus::Read;
        emit env.backend().messageReceived(seen);
        Message mine = env.incoming("c4", "in4", "me", now); // written on another device
        emit env.backend().messageReceived(mine);
        QCOMPARE(env.chats.find("c4")->unreadCount, before + 1);
        // All four messages carry the same time, so among equal times the later arrival becomes
        // the last message, even when it adds nothing to the count.
        QCOMPARE(env.chats.find("c4")->lastMessage.id, QStringLiteral("in4"));
        // in1, in2 and in3 are announced; in4 is the user's own and is not.
        QCOMPARE(incoming.count(), 3);
        QCOMPARE(incoming.at(0).at(0).value<Message>().id, QStringLiteral("in1"));
    }

    void theDemoReplyNeverCountsAsUnread()
    {
        Env env;
        MessagesNotifier &c2 = env.open("c2");
        QSignalSpy incoming(&env.chats, &ChatsNotifier::incomingMessage);
        c2.send("savol");
        env.time.advance(DemoBackend::replyDelayMs);
        QCOMPARE(incoming.count(), 1);
        QCOMPARE(c2.state().constLast().senderId, QStringLiteral("u2"));
        // The chat was never put on screen, and an open conversation alone does not hold the count
        // back, as messageForAnUnknownChatAddsTheChat shows.
        QCOMPARE(env.chats.find("c2")->unreadCount, 0);
    }

    void messageForAnUnknownChatAddsTheChat()
    {
        Env env;
        const qsizetype count = env.chats.state().size();
        // A conversation may be asked for before the list knows its chat: it loads empty and is in
        // place to take the first message.
        MessagesNotifier &conversation = env.open("new1");
        QVERIFY(conversation.state().isEmpty());
        emit env.backend().messageReceived(env.incoming("new1", "n1", "stranger7", env.time.now()));
        QCOMPARE(env.chats.state().size(), count + 1);
        const Chat *chat = env.chats.find("new1");
        QVERIFY(chat);
        QCOMPARE(chat->displayName(), QStringLiteral("stranger7")); // never the user's own name
        QCOMPARE(chat->unreadCount, 1);
        QCOMPARE(chat->lastMessage.id, QStringLiteral("n1"));
        QCOMPARE(conversation.state().size(), 1);
    }

    // A late message goes in by its time: the conversation, its rows (chips,
    // runs, quotes) and the list's last message all as if it had come in order.
    void olderMessageTakesItsPlaceByTime()
    {
        Env env;
        MessagesNotifier &c4 = env.open("c4");
        MessageListModel model(c4, env.chats, *env.app.contacts(), env.time);
        // Checks the model at each change it signals and reports a broken model contract as a test
        // failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QList<Message> before = c4.state();
        const Message newest = before.constLast();
        // Half a minute after the second message, so the late one belongs at index 2.
        const QDateTime between = before.at(1).time.addSecs(30);
        emit env.backend().messageReceived(env.incoming("c4", "late", "u3", between));
        QCOMPARE(c4.state().size(), before.size() + 1);
        QCOMPARE(c4.state().at(2).id, QStringLiteral("late"));
        // An event goes by time here, unlike bumpLastMessage(), which replaces the last message
        // even with an older one.
        QCOMPARE(env.chats.find("c4")->lastMessage.id, newest.id);
        emit env.backend().messageReceived(env.incoming("c4", "late", "u3", between)); // a repeat is ignored
        QCOMPARE(c4.state().size(), before.size() + 1);
        MessageListModel fresh(c4, env.chats, *env.app.contacts(), env.time);
        // The first model was changed by an insertion and the second was built from the finished
        // state; any neighbour row the insertion failed to refresh would differ.
        sameRows(model, fresh);
    }

    // Delivered and Failed come only from a backend; a failed message goes
    // out again under its own id and follows the usual timeline.
    void deliveredFailedAndSendAgain()
    {
        Env env;
        MessagesNotifier &c1 = env.open("c1");
        c1.send("yo'lda");
        const QString id = c1.state().constLast().id;
        env.time.advance(DemoBackend::sentDelayMs);
        // The two ids are the one the message is known by and the one it has from now on; they are
        // equal unless the server renames it.
        emit env.backend().messageStatus("c1", id, id, MessageStatus::Delivered);
        QCOMPARE(c1.state().constLast().status, MessageStatus::Delivered);
        emit env.backend().messageStatus("c1", id, id, MessageStatus::Sent); // late report: no step back
        QCOMPARE(c1.state().constLast().status, MessageStatus::Delivered);
        emit env.backend().messageStatus("c1", id, id, MessageStatus::Failed);
        QCOMPARE(c1.state().constLast().status, MessageStatus::Failed);
        QCOMPARE(env.chats.find("c1")->lastMessage.status, MessageStatus::Failed);
        env.time.advance(DemoBackend::readDelayMs); // the demo's own read mark does not hide the failure
        QCOMPARE(c1.state().constLast().status, MessageStatus::Failed);

        // Sending again is the way out of Failed: the status goes back to Sending and the demo's
        // delays start anew.
        c1.resend(id);
        QCOMPARE(c1.state().constLast().id, id);
        QCOMPARE(c1.state().constLast().status, MessageStatus::Sending);
        env.time.advance(DemoBackend::sentDelayMs);
        QCOMPARE(c1.state().constLast().status, MessageStatus::Sent);

        // A server may give the message its own id.
        emit env.backend().messageStatus("c1", id, "srv-1", MessageStatus::Delivered);
        QCOMPARE(c1.state().constLast().id, QStringLiteral("srv-1"));
        // The list keeps its own copy of the last message, so the new id has to reach both places.
        QCOMPARE(env.chats.find("c1")->lastMessage.id, QStringLiteral("srv-1"));
    }

    // A conversation opens with its newest page and takes older pages on
    // demand; the rows always match a model built over what is held.
    void historyComesByPages()
    {
        // With pages of 50, the conversation grows from 50 to 100 to 120 messages.
        Paged env(120);
        MessagesNotifier &conversation = *env.account->messages("long");
        QVERIFY(!conversation.canFetchOlder());
        env.time.advance(MockChatRepository::messagesDelayMs);
        QCOMPARE(conversation.state().size(), MessagesNotifier::pageSize);
        QCOMPARE(conversation.state().constLast().id, QStringLiteral("L119"));
        MessageListModel model(conversation, *env.account->chats(), *env.account->contacts(), env.time);
        QVERIFY(model.canFetchMore({}));
        model.fetchMore({});
        QVERIFY(!model.canFetchMore({})); // one page at a time
        // The tester calls fetchMore() by itself while it checks, so it is attached only when a
        // request is already out and no other can start.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        env.time.advance(MockChatRepository::messagesDelayMs);
        QCOMPARE(conversation.state().size(), 2 * MessagesNotifier::pageSize);
        QCOMPARE(inserted.count(), 1);
        // Argument 1 of rowsInserted is the first new row. Row 0 is the newest message, so the
        // older page goes in behind the 50 rows present, from row 50 on.
        QCOMPARE(inserted.at(0).at(1).toInt(), MessagesNotifier::pageSize); // at the top of the view
        QCOMPARE(model.index(0).data(MessageListModel::MessageIdRole).toString(), QStringLiteral("L119"));
        {
            MessageListModel fresh(conversation, *env.account->chats(), *env.account->contacts(), env.time);
            sameRows(model, fresh);
        }

        model.fetchMore({});
        env.time.advance(MockChatRepository::messagesDelayMs);
        // The last page brings the remaining 20, and nothing is lost, doubled or out of order
        // across the page borders.
        QCOMPARE(conversation.state(), env.all);
        QVERIFY(!model.canFetchMore({}));
        MessageListModel fresh(conversation, *env.account->chats(), *env.account->contacts(), env.time);
        sameRows(model, fresh);
    }
};

QTEST_GUILESS_MAIN(TstAccountSession)
#include "tst_account_session.moc"

/*
 * Exercises the list model behind a conversation: newest message first, with date chips, sender
 * runs, quotes and the unread divider derived from neighbouring messages. Each test builds its own
 * container on a hand-driven clock, acts through the model, lets time pass and then reads roles
 * and recorded signals. The signals matter as much as the values, since a view repaints only what
 * it is told about: the tests ask for single inserts, exact role lists and no resets. The last
 * test compares the live model with a newly built one after every random step.
 */
#include "app/app_container.h"
#include "data/repositories/mock_chat_repository.h"
#include "features/chat/message_list_model.h"
#include "platform/manual_time.h"
#include "platform/memory_preferences_store.h"
#include "state/chats_notifier.h"
#include "state/messages_notifier.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

class TstMessageListModel : public QObject
{
    Q_OBJECT

    struct Env
    {
        // Declaration order matters here: members are built from top to bottom and destroyed in
        // reverse, so the store and the clock outlive the container that points to them, and the
        // model outlives its tester and spies.
        MemoryPreferencesStore prefs;
        ManualTime time;
        // The same ManualTime is handed over twice, so reading the time and running delayed work
        // can never drift apart.
        AppContainer app{&prefs, time, time};
        MessageListModel model;
        // Checks the model's signals and indexes throughout every test and reports a broken rule
        // as an ordinary test failure.
        QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
        QSignalSpy reset{&model, &QAbstractItemModel::modelReset};
        QSignalSpy inserted{&model, &QAbstractItemModel::rowsInserted};
        QSignalSpy removed{&model, &QAbstractItemModel::rowsRemoved};
        QSignalSpy changed{&model, &QAbstractItemModel::dataChanged};

        // One wait of chatsDelayMs is enough for the chat list and the conversation alike, as the
        // 7 rows read right after construction show. The spies are cleared last, so a test counts
        // only the signals it causes itself.
        explicit Env(const QString &chatId)
        {
            model.bind(app);
            model.setChatId(chatId);
            time.advance(MockChatRepository::chatsDelayMs);
            clearSpies();
        }
        void clearSpies()
        {
            for (QSignalSpy *s : {&reset, &inserted, &removed, &changed})
                s->clear();
        }
        // An unknown id gives row -1, whose invalid index reads as an empty QVariant. That reads
        // as false or as an empty string, so ids in negative checks must be spelled exactly.
        QVariant at(const QString &id, int role) const { return model.index(model.rowOf(id)).data(role); }
        QVariant row(int r, int role) const { return model.index(r).data(role); }
        // The row is in place only after the flush; reading the model straight after model.send
        // could still show the old rows.
        void send(const QString &text)
        {
            model.send(text);
            time.flush();
        }
        // Rows announced by dataChanged, with their roles.
        QMap<int, QList<int>> changes() const
        {
            QMap<int, QList<int>> out;
            for (const QList<QVariant> &args : changed) {
                // The recorded index keeps the row number it had when the signal came; later
                // inserts do not move it. Clear the spies before an insert if the numbers have to
                // match the present rows.
                const int r = args.at(0).toModelIndex().row();
                Q_ASSERT(args.at(1).toModelIndex().row() == r); // the model announces single rows
                // Roles of repeated signals for one row are appended, not merged, so comparing
                // with an exact list also catches a change announced twice.
                out[r] += args.at(2).value<QList<int>>();
            }
            return out;
        }
    };

private slots:
    void newestFirstWithDerivedRoles()
    {
        Env env("c1");
        // With 7 messages, message n stands in row 7 - n: c1m7 in row 0 and c1m1 in row 6.
        QCOMPARE(env.model.rowCount(), 7);
        QCOMPARE(env.row(0, MessageListModel::MessageIdRole).toString(), QStringLiteral("c1m7"));
        QCOMPARE(env.row(6, MessageListModel::MessageIdRole).toString(), QStringLiteral("c1m1"));
        // Yesterday 07:00 .. 07:30, then today 11:28 and 11:29.
        QCOMPARE(env.at("c1m1", MessageListModel::DateChipTextRole).toString(), QStringLiteral("Kecha"));
        QCOMPARE(env.at("c1m2", MessageListModel::DateChipTextRole).toString(), QString());
        QCOMPARE(env.at("c1m6", MessageListModel::DateChipTextRole).toString(), QStringLiteral("Bugun"));
        QCOMPARE(env.at("c1m1", MessageListModel::TimeTextRole).toString(), QStringLiteral("07:00"));
        QVERIFY(env.at("c1m1", MessageListModel::IsTailRole).toBool());  // next is another sender
        QVERIFY(!env.at("c1m6", MessageListModel::IsTailRole).toBool()); // same sender a minute later
        QVERIFY(env.at("c1m7", MessageListModel::IsTailRole).toBool());  // the newest
        QVERIFY(env.at("c1m1", MessageListModel::OwnRole).toBool());
        QCOMPARE(env.at("c1m2", MessageListModel::SenderNameRole).toString(), QStringLiteral("Borimat"));
        QCOMPARE(env.at("c1m2", MessageListModel::SenderInitialsRole).toString(), QStringLiteral("BA"));
        QVERIFY(!env.at("c1m2", MessageListModel::ShowSenderRole).toBool());

        QVERIFY(env.at("c1m4", MessageListModel::HasReplyRole).toBool());
        QCOMPARE(env.at("c1m4", MessageListModel::ReplyTextRole).toString(),
                 QStringLiteral("Yaxshi, rahmat. Yangi loyiha ustida ishlayapmiz — messenger qilyapmiz 😊"));
        // The quoted message is the user's own, so the quote names "Siz" in place of a contact
        // name.
        QCOMPARE(env.at("c1m4", MessageListModel::ReplySenderNameRole).toString(), QStringLiteral("Siz"));
        QVERIFY(!env.at("c1m5", MessageListModel::HasReplyRole).toBool());
    }

    void groupAndMediaRows()
    {
        Env env("c9");
        // Sender names are for conversations with several people; the same role is false for c1m2
        // in the two-person chat tested above.
        QVERIFY(env.at("c9m1", MessageListModel::ShowSenderRole).toBool());
        QVERIFY(!env.at("c9m5", MessageListModel::ShowSenderRole).toBool());
        QCOMPARE(env.at("c9m4", MessageListModel::ReplySenderNameRole).toString(), QStringLiteral("Sarvan"));
        QCOMPARE(env.at("c9m1", MessageListModel::SenderColorIndexRole).toInt(), 5);
        // Each Env has its own container and clock, so several chats can be tested side by side
        // without sharing state.
        Env c6("c6");
        QCOMPARE(c6.at("c6m3", MessageListModel::ForwardedFromRole).toString(), QStringLiteral("Hikmatlar kanali"));
        Env c8("c8");
        QCOMPARE(c8.at("c8m1", MessageListModel::MessageTypeRole).toInt(), int(MessageType::Voice));
    }

    void runsBreakAtFiveWholeMinutes_data()
    {
        QTest::addColumn<int>("gapSeconds");
        QTest::addColumn<bool>("firstIsTail");
        // 299 seconds are 4 whole minutes, so both messages form one run and the older one is no
        // tail; 300 seconds are 5 whole minutes, and each message ends its own run.
        QTest::newRow("4:59 apart, one run") << 299 << false;
        QTest::newRow("5:00 apart, two runs") << 300 << true;
    }
    void runsBreakAtFiveWholeMinutes()
    {
        QFETCH(int, gapSeconds);
        Env env("c0");
        env.send("bir");
        env.time.advance(qint64(gapSeconds) * 1000);
        env.send("ikki");
        // After the second send, "bir" has moved to row 1. QTEST compares with the column of that
        // name in the current data row.
        QTEST(env.row(1, MessageListModel::IsTailRole).toBool(), "firstIsTail");
        QVERIFY(env.row(0, MessageListModel::IsTailRole).toBool());
    }

    void sendIsOneInsertAtTheTop()
    {
        Env env("c0");
        env.send("bir");
        QCOMPARE(env.inserted.count(), 1);
        // The arguments of rowsInserted are parent, first and last; first and last both 0 mean
        // exactly one row at the top.
        QCOMPARE(env.inserted.at(0).at(1).toInt(), 0);
        QCOMPARE(env.inserted.at(0).at(2).toInt(), 0);
        QCOMPARE(env.row(0, MessageListModel::DateChipTextRole).toString(), QStringLiteral("Bugun"));
        QVERIFY(env.changes().isEmpty()); // the neighbour, from another day, is still a tail

        // One second is far below the five-minute limit, so the next message joins the run of
        // "bir".
        env.time.advance(1000);
        env.clearSpies();
        env.send("ikki");
        QCOMPARE(env.inserted.count(), 1);
        QCOMPARE(env.inserted.at(0).at(1).toInt(), 0);
        QCOMPARE(env.row(0, MessageListModel::DateChipTextRole).toString(), QString());
        const QMap<int, QList<int>> changes = env.changes();
        // "bir" now stands in row 1 and is no longer the end of its run. That single role is all
        // that may be announced: a wider signal would make the view redo work, and a missing one
        // would leave a stale tail.
        QCOMPARE(changes.keys(), QList<int>{1});
        QCOMPARE(changes.value(1), QList<int>{MessageListModel::IsTailRole});
        // A reset would make a view drop its delegates and its scroll position, so a send must go
        // without one.
        QCOMPARE(env.reset.count(), 0);

        env.clearSpies();
        env.time.advance(600); // "ikki" turns sent; "bir" is not read yet
        // The description read by screen readers includes the delivery status, so both roles are
        // announced together.
        QCOMPARE(env.changes().value(0),
                 QList<int>({MessageListModel::StatusRole, MessageListModel::AccessibleDescriptionRole}));
        QCOMPARE(env.row(0, MessageListModel::StatusRole).toInt(), int(MessageStatus::Sent));
    }

    void messageSentIsForwarded()
    {
        Env env("c0");
        QSignalSpy sent(&env.model, &MessageListModel::messageSent);
        env.send("x");
        QCOMPARE(sent.count(), 1);
        // The signal carries the id of the new message, which is by then readable in row 0.
        QCOMPARE(sent.at(0).at(0).toString(), env.row(0, MessageListModel::MessageIdRole).toString());
    }

    void editReachesQuotes()
    {
        Env env("c1");
        env.model.edit("c1m3", "Yangi matn");
        env.time.flush();
        const QMap<int, QList<int>> changes = env.changes();
        const int quoted = env.model.rowOf("c1m3");
        const int quoting = env.model.rowOf("c1m4");
        // QMap sorts its keys: c1m4, which quotes, is in row 3 and c1m3, which is quoted, in row
        // 4. No other row may be announced.
        QCOMPARE(changes.keys(), QList<int>({quoting, quoted}));
        // An edit touches every role computed from the text, so the accessible text, the edited
        // mark and the description go along with it. A new role that depends on the text has to be
        // announced, and listed, here too.
        QCOMPARE(changes.value(quoted), QList<int>({MessageListModel::TextRole, MessageListModel::FileNameRole,
                                                    MessageListModel::AccessibleTextRole, MessageListModel::EditedRole,
                                                    MessageListModel::AccessibleDescriptionRole}));
        // The quoting message itself is unchanged, so its row announces the quote text and nothing
        // else.
        QCOMPARE(changes.value(quoting), QList<int>{MessageListModel::ReplyTextRole});
        QCOMPARE(env.at("c1m4", MessageListModel::ReplyTextRole).toString(), QStringLiteral("Yangi matn"));

        // A quote sent while the chat is open is reached as well.
        env.model.send("Javob", "c1m2");
        env.time.flush();
        const QString reply = env.row(0, MessageListModel::MessageIdRole).toString();
        QCOMPARE(env.at(reply, MessageListModel::ReplyToIdRole).toString(), QStringLiteral("c1m2"));
        env.clearSpies();
        env.model.edit("c1m2", "Boshqa matn");
        env.time.flush();
        QCOMPARE(env.changes().value(env.model.rowOf(reply)), QList<int>{MessageListModel::ReplyTextRole});
        QCOMPARE(env.at(reply, MessageListModel::ReplyTextRole).toString(), QStringLiteral("Boshqa matn"));
    }

    void deleteUpdatesNeighboursAndQuotes()
    {
        Env env("c1");
        env.model.remove("c1m3");
        env.time.flush();
        QCOMPARE(env.removed.count(), 1);
        QCOMPARE(env.model.rowCount(), 6);
        // c1m4 quoted the message just removed, and a quote without its source is no longer shown
        // as a reply.
        QVERIFY(!env.at("c1m4", MessageListModel::HasReplyRole).toBool());

        // Removing the first message of a day hands its chip to the next one.
        env.model.remove("c1m1");
        env.time.flush();
        QCOMPARE(env.at("c1m2", MessageListModel::DateChipTextRole).toString(), QStringLiteral("Kecha"));
        QCOMPARE(env.reset.count(), 0);
    }

    void unreadDividerAboveTheLastUnread()
    {
        Env env("c1");
        QSignalSpy unread(&env.model, &MessageListModel::unreadChanged);
        env.model.open();
        // Two unread messages are the two newest, c1m7 and c1m6, so the divider belongs above the
        // older of them.
        QCOMPARE(env.model.unreadAtOpen(), 2);
        QCOMPARE(env.model.firstUnreadId(), QStringLiteral("c1m6"));
        QVERIFY(env.at("c1m6", MessageListModel::ShowUnreadDividerRole).toBool());
        QVERIFY(!env.at("c1m7", MessageListModel::ShowUnreadDividerRole).toBool());
        QCOMPARE(env.app.chats()->find("c1")->unreadCount, 0); // the badge clears at once
        QCOMPARE(env.changes().value(env.model.rowOf("c1m6")), QList<int>{MessageListModel::ShowUnreadDividerRole});

        // The divider is tied to a message id, not counted again from the bottom: with 8 rows a
        // fresh count of 2 would put it at c1m7.
        env.send("javob"); // the divider stays with its message
        QCOMPARE(env.model.firstUnreadId(), QStringLiteral("c1m6"));
        QVERIFY(unread.count() >= 1);
    }

    void dividerWaitsUntilTheConversationIsLongEnough()
    {
        // The first unread message is the twelfth from the newest, which does not exist yet. Four
        // sends make 11 rows, still one short; the fifth makes 12, and the twelfth is then the
        // oldest message, c9m1.
        Env env("c9"); // 12 unread, 7 messages
        env.model.open();
        QVERIFY(env.model.firstUnreadId().isEmpty());
        for (int i = 0; i < 4; ++i)
            env.send("x");
        QVERIFY(env.model.firstUnreadId().isEmpty());
        env.send("x");
        QCOMPARE(env.model.firstUnreadId(), QStringLiteral("c9m1"));
        QVERIFY(env.at("c9m1", MessageListModel::ShowUnreadDividerRole).toBool());
    }

    void openBeforeLoadAndWithoutUnread()
    {
        MemoryPreferencesStore prefs;
        ManualTime time;
        AppContainer app(&prefs, time, time);
        // Called for its effect: the chat list has to start loading before the clock is moved, so
        // that the unread count is known when the conversation opens.
        app.chats();
        time.advance(MockChatRepository::chatsDelayMs); // chat list loaded, conversation not yet
        MessageListModel model;
        model.bind(app);
        model.setChatId(QStringLiteral("c1"));
        // Opened with no rows yet, the model has to remember the request and place the divider
        // once the messages arrive.
        model.open();
        QCOMPARE(model.rowCount(), 0);
        time.advance(MockChatRepository::messagesDelayMs);
        QCOMPARE(model.firstUnreadId(), QStringLiteral("c1m6"));

        MessageListModel again;
        again.bind(app);
        again.setChatId(QStringLiteral("c1")); // a second visit: nothing unread any more
        // The first visit cleared the unread count in the shared container. The conversation is
        // loaded there as well, so all 7 rows are present without any further wait.
        again.open();
        QCOMPARE(again.unreadAtOpen(), 0);
        QVERIFY(again.firstUnreadId().isEmpty());
        QCOMPARE(again.rowCount(), 7);
    }

    void voiceAndSenderAsScreenReadersHearThem()
    {
        Env env("c8");
        // A voice message has no text to read out, so the accessible text is a spoken label; the
        // description begins with who sent it.
        QCOMPARE(env.at("c8m1", MessageListModel::AccessibleTextRole).toString(), QStringLiteral("Ovozli xabar"));
        QVERIFY(env.at("c8m1", MessageListModel::AccessibleDescriptionRole).toString().startsWith("Yasmira, "));
        QVERIFY(!env.at("c8m1", MessageListModel::OwnRole).toBool());
        QVERIFY(env.at("c8m2", MessageListModel::AccessibleDescriptionRole).toString().startsWith("Siz, "));
        QCOMPARE(env.model.rowOf("nope"), -1);
    }

    // Any span of 24 hours crosses one midnight, so a chip that said "Bugun" when the message was
    // sent must say "Kecha" afterwards, without anyone calling the model.
    void refreshAfterMidnight()
    {
        Env env("c0");
        env.send("bugungi");
        env.clearSpies();
        // The model re-reads the day at midnight by itself.
        env.time.advance(24 * 3600 * 1000);
        QCOMPARE(env.row(0, MessageListModel::DateChipTextRole).toString(), QStringLiteral("Kecha"));
        QVERIFY(env.changes().value(0).contains(MessageListModel::DateChipTextRole));
    }

    // Sends (some quoting), edits, deletions, the delivery timeline and the
    // other side's replies, each followed one message at a time, leave the
    // rows exactly as a model built afresh.
    void followsChangesLikeAFreshModel()
    {
        Env env("c2");
        MessagesNotifier &conversation = *env.app.messages("c2");
        // The fixed seed gives the same sequence on every run, so a failing step can be reproduced
        // from its number.
        QRandomGenerator rng(20240515);
        const auto anyId = [&] {
            const QList<Message> &list = conversation.state();
            return list.at(rng.bounded(int(list.size()))).id;
        };
        // Of every 100 draws about 35 send, 20 edit, 15 delete and 30 let time pass. One send in
        // three, on average, quotes an existing message.
        for (int step = 0; step < 200; ++step) {
            const int op = rng.bounded(100);
            QString what;
            if (op < 35) {
                const QString quoted = rng.bounded(3) == 0 ? anyId() : QString();
                env.model.send(QStringLiteral("xabar %1").arg(step), quoted);
                what = "send quoting " + quoted;
            } else if (op < 55) {
                const QString id = anyId();
                env.model.edit(id, QStringLiteral("tahrir %1").arg(step));
                what = "edit " + id;
            } else if (op < 70 && conversation.state().size() > 3) {
                const QString id = anyId();
                env.model.remove(id);
                what = "delete " + id;
            } else {
                // Steps from 100 to 3099 ms stop at different points of the delivery and reply
                // timelines, so the next operation may meet a message in any of those states.
                const int ms = 100 + rng.bounded(3000);
                env.time.advance(ms);
                what = QStringLiteral("%1 ms later").arg(ms);
            }

            // Built from the same notifiers at the same moment and without a flush in between, so
            // both models must agree whatever work is still pending.
            MessageListModel fresh(conversation, *env.app.chats(), *env.app.contacts(), env.time);
            QCOMPARE(env.model.rowCount(), fresh.rowCount());
            for (int r = 0; r < fresh.rowCount(); ++r) {
                // Walks the role numbers from first to last, so the roles must stay consecutive,
                // and a role added after AccessibleDescriptionRole is compared only if this bound
                // moves with it.
                for (int role = MessageListModel::MessageIdRole; role <= MessageListModel::AccessibleDescriptionRole;
                     ++role) {
                    QVERIFY2(env.model.index(r).data(role) == fresh.index(r).data(role),
                             qPrintable(
                                 QStringLiteral("step %1 (%2): row %3, role %4").arg(step).arg(what).arg(r).arg(role)));
                }
            }
        }
        // After 200 steps there is still no reset: every difference was followed by row and data
        // signals alone.
        QCOMPARE(env.reset.count(), 0);
    }
};

// The model is tested without any view, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TstMessageListModel)
#include "tst_message_list_model.moc"

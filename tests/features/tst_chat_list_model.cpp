/*
 * Changes the chats, contacts, typing set or query beneath a ChatListModel and checks both the
 * rows that result and the signals that announced them: small inserts, removals, moves and changes
 * of named roles, with no reset. Env loads the sample chats on a clock moved by hand, watches the
 * model through spies and clears them before a test begins. Whatever is delayed needs that clock
 * advanced or flushed before it can be checked, and spies are cleared between steps so that counts
 * belong to one change. The last test makes a long random walk and compares the model at every
 * step with one newly built from the same state.
 */
#include "app/app_container.h"
#include "core/components/avatar_face.h"
#include "core/utils/message_words.h"
#include "data/repositories/mock_chat_repository.h"
#include "features/chats/chat_list_model.h"
#include "models/message_limits.h"
#include "platform/manual_time.h"
#include "platform/memory_preferences_store.h"
#include "state/chats_notifier.h"
#include "state/contacts.h"
#include "state/messages_notifier.h"
#include "state/typing_chats.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

class TstChatListModel : public QObject
{
    Q_OBJECT

    struct Env
    {
        // The order of these members matters: they are built from top to bottom and destroyed in
        // reverse. The container uses the store and the clock, the model uses the container's
        // notifiers, and the tester and spies use the model, so what is used stands above its
        // user.
        MemoryPreferencesStore prefs;
        ManualTime time;
        AppContainer app{&prefs, time, time};
        ChatListModel model{*app.chats(), *app.typingChats(), time};
        // Watches the model from its start and reports a breach of Qt's rules for item models,
        // such as a row count that does not fit the signals, as a failure of the running test.
        QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
        ChatsNotifier &chats = *app.chats();

        QSignalSpy reset{&model, &QAbstractItemModel::modelReset};
        QSignalSpy inserted{&model, &QAbstractItemModel::rowsInserted};
        QSignalSpy removed{&model, &QAbstractItemModel::rowsRemoved};
        QSignalSpy moved{&model, &QAbstractItemModel::rowsMoved};
        QSignalSpy changed{&model, &QAbstractItemModel::dataChanged};

        // Lets the delayed sample list arrive, then forgets the signals of that loading, so a
        // test's counts start from zero with ten chats in place.
        Env()
        {
            time.advance(MockChatRepository::chatsDelayMs);
            clearSpies();
        }
        void clearSpies()
        {
            for (QSignalSpy *s : {&reset, &inserted, &removed, &moved, &changed})
                s->clear();
        }
        // The ids of the visible rows from top to bottom, joined by spaces, so a whole order
        // compares as one string. No rows give an empty string.
        QString order() const
        {
            QStringList ids;
            for (int r = 0; r < model.rowCount(); ++r)
                ids << model.chatIdAt(r);
            return ids.join(QLatin1Char(' '));
        }
        // Asks by chat id and not by row, so a check still reads the right chat after its row has
        // moved.
        QVariant role(const QString &id, int role) const { return model.index(model.rowOf(id)).data(role); }
        // dataChanged carries the first index, the last index and the roles, so the roles are
        // argument 2. The spy needs more than `i` entries.
        QList<int> changedRoles(int i) const { return changed.at(i).at(2).value<QList<int>>(); }
    };

private slots:
    // Builds its own parts because Env has already gone past the loading this test watches. The
    // model exists before the chats do: it is empty at first and then grows by inserts.
    void loadArrivesAsOneInsert()
    {
        MemoryPreferencesStore prefs;
        ManualTime time;
        AppContainer app(&prefs, time, time);
        ChatListModel model(*app.chats(), *app.typingChats(), time);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QCOMPARE(model.rowCount(), 0);
        time.advance(MockChatRepository::chatsDelayMs);
        QCOMPARE(model.rowCount(), 10);
        QVERIFY(inserted.count() >= 1);
        QCOMPARE(model.chatIdAt(0), QStringLiteral("c1"));
    }

    void tileRoles_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("preview");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("own");
        QTest::addColumn<bool>("badge");
        QTest::addColumn<bool>("pin");
        QTest::addColumn<AvatarKind>("avatarKind");
        QTest::addColumn<QString>("avatarText");
        QTest::addColumn<bool>("online");
        // c1 is pinned and has unread messages, and the two share one place: the badge is shown
        // and the pin gives way. c0 is pinned with nothing unread, so it shows the pin.
        QTest::newRow("pinned with unread: badge, no pin")
            << "c1"
            << "Soat 7 da, odatdagi joyda"
            << "" << false << true << false << AvatarKind::Person << "BA" << true;
        QTest::newRow("saved: bare text, no status")
            << "c0"
            << "Eslatma: keystore zaxirasini olish!"
            << "" << false << false << true << AvatarKind::Saved << "" << false;
        // A photo has no text of its own, so the word "Rasm" and an icon stand for it.
        QTest::newRow("incoming photo") << "c5"
                                        << "Rasm"
                                        << "photo" << false << true << false << AvatarKind::Person << "O" << false;
        QTest::newRow("group: sender's first name")
            << "c9"
            << "\u2068Bahovar\u2069: \u2068Suv olib kelishni unutmanglar\u2069"
            << "" << false << true << false << AvatarKind::Group << "D" << false;
        QTest::newRow("group with emoji title") << "c3"
                                                << "\u2068Delvira\u2069: \u2068Juda soz! Ko'rishguncha 👋\u2069"
                                                << "" << false << true << false << AvatarKind::Group << "O" << false;
        // The user's own message gets "Siz: ", and just the text after it is isolated. The face is
        // "T(" because it takes the first character of both words in "Tavrun (ish)", whatever that
        // character is.
        QTest::newRow("own last message") << "c4"
                                          << "Siz: \u2068Yubordim, pochtangizni tekshiring 📎\u2069"
                                          << "" << true << false << false << AvatarKind::Person << "T(" << false;
    }
    void tileRoles()
    {
        QFETCH(QString, id);
        Env env;
        // QTEST compares with the column of that name in the current data row and names the row
        // when it fails.
        QTEST(env.role(id, ChatListModel::PreviewTextRole).toString(), "preview");
        QTEST(env.role(id, ChatListModel::PreviewIconRole).toString(), "icon");
        QTEST(env.role(id, ChatListModel::OwnRole).toBool(), "own");
        QTEST(env.role(id, ChatListModel::ShowBadgeRole).toBool(), "badge");
        QTEST(env.role(id, ChatListModel::ShowPinRole).toBool(), "pin");
        QTEST(env.role(id, ChatListModel::AvatarKindRole).value<AvatarKind>(), "avatarKind");
        QTEST(env.role(id, ChatListModel::AvatarTextRole).toString(), "avatarText");
        QTEST(env.role(id, ChatListModel::OnlineRole).toBool(), "online");
    }

    void timeAndStatus()
    {
        Env env;
        // A message of the same day shows its clock time and one from the day before shows
        // "Kecha". The texts can be fixed here because the clock does not follow the real one.
        QCOMPARE(env.role("c5", ChatListModel::TimeTextRole).toString(), QStringLiteral("11:45"));
        QCOMPARE(env.role("c8", ChatListModel::TimeTextRole).toString(), QStringLiteral("Kecha"));
        QCOMPARE(env.role("c4", ChatListModel::StatusRole).toInt(), int(MessageStatus::Read));
        QCOMPARE(env.role("c9", ChatListModel::UnreadCountRole).toInt(), 12);
        // Muting does not hide the count: c9 is muted and still reports 12 unread.
        QVERIFY(env.role("c9", ChatListModel::MutedRole).toBool());
        // QML reaches the roles by these names, so a changed name would break the rows without any
        // error in C++.
        QCOMPARE(env.model.roleNames().value(ChatListModel::ChatIdRole), QByteArray("chatId"));
    }

    void newLastMessageMovesOneRow()
    {
        Env env;
        MessagesNotifier *c8 = env.app.messages("c8");
        // Opening the chat may touch the list too. That is allowed to happen first and is then
        // cleared, so what the spies hold afterwards comes from the sending.
        env.time.advance(80);
        env.clearSpies();
        c8->send("Yangi xabar");
        env.time.flush();
        // The order was c1 c0 c5 c9 c3 c4 c2 c7 c8 c6. With the newest message c8 rises to the top
        // of the chats that are not pinned, but not above c1 and c0.
        QCOMPARE(env.order(), QStringLiteral("c1 c0 c8 c5 c9 c3 c4 c2 c7 c6"));
        QCOMPARE(env.reset.count(), 0);
        QCOMPARE(env.inserted.count(), 0);
        QCOMPARE(env.removed.count(), 0);
        QCOMPARE(env.moved.count(), 1);
        // rowsMoved carries the old parent, first row, last row, new parent and destination row,
        // so the arguments to read are 1 and 4.
        QCOMPARE(env.moved.at(0).at(1).toInt(), 8); // from its old row
        QCOMPARE(env.moved.at(0).at(4).toInt(), 2); // to just below the pinned chats
        // The new text, time and sender arrive as one change with several roles, so the row is
        // refreshed once.
        QCOMPARE(env.changed.count(), 1);
        const QList<int> roles = env.changedRoles(0);
        QVERIFY(roles.contains(ChatListModel::PreviewTextRole));
        QVERIFY(roles.contains(ChatListModel::TimeTextRole));
        QVERIFY(roles.contains(ChatListModel::OwnRole));
        // The name did not change and is not listed: roles whose value stayed the same are left
        // out, which spares the bindings on them.
        QVERIFY(!roles.contains(ChatListModel::DisplayNameRole));
        QCOMPARE(env.role("c8", ChatListModel::PreviewTextRole).toString(),
                 QStringLiteral("Siz: \u2068Yangi xabar\u2069"));

        // The status change later updates that row in place.
        env.clearSpies();
        env.time.advance(600);
        QCOMPARE(env.moved.count(), 0);
        QCOMPARE(env.changed.count(), 1);
        // The whole list is compared, so any further role in this change would fail the test.
        QCOMPARE(env.changedRoles(0), QList<int>{ChatListModel::StatusRole});
    }

    void olderLastMessageMovesDownInOneStep()
    {
        Env env;
        Message old = env.chats.find("c5")->lastMessage;
        // A month back makes it older than the last message of any other chat in the sample, so c5
        // has to go from row 2 to the very end.
        old.time = env.time.now().addDays(-30);
        // An older message is taken as the last one too. The list does not assume that a new last
        // message makes a chat rise.
        env.chats.bumpLastMessage(old);
        QCOMPARE(env.order(), QStringLiteral("c1 c0 c9 c3 c4 c2 c7 c8 c6 c5"));
        QCOMPARE(env.moved.count(), 1);
        // The way down passes seven other chats and is still a single move, not a chain of swaps.
        QCOMPARE(env.reset.count(), 0);
    }

    void pinMovesAndMarksRead()
    {
        Env env;
        env.chats.togglePin("c7");
        // Pinned chats are sorted by time among themselves: c7 lands after c1 but before c0, whose
        // last message is from the day before.
        QCOMPARE(env.order(), QStringLiteral("c1 c7 c0 c5 c9 c3 c4 c2 c8 c6"));
        QCOMPARE(env.moved.count(), 1);
        QVERIFY(env.role("c7", ChatListModel::ShowPinRole).toBool());

        env.clearSpies();
        env.chats.markRead("c1");
        QCOMPARE(env.changed.count(), 1);
        const QList<int> roles = env.changedRoles(0);
        QVERIFY(roles.contains(ChatListModel::UnreadCountRole));
        QVERIFY(roles.contains(ChatListModel::ShowBadgeRole));
        QVERIFY(roles.contains(ChatListModel::ShowPinRole)); // the pin returns once read
        // Reading changes what the row shows but not its place, as the order depends on pins and
        // times.
        QCOMPARE(env.moved.count(), 0);
    }

    void archiveRemovesAndUndoInserts()
    {
        Env env;
        // An archived chat leaves the list but stays in the state, which is why the same call can
        // bring it back.
        env.chats.toggleArchive("c9");
        QCOMPARE(env.removed.count(), 1);
        QCOMPARE(env.model.rowCount(), 9);
        env.chats.toggleArchive("c9");
        QCOMPARE(env.inserted.count(), 1);
        // Argument 1 of rowsInserted is the first new row. The chat returns to row 3, where its
        // time puts it, and not to the top or the end.
        QCOMPARE(env.inserted.at(0).at(1).toInt(), 3);
        QCOMPARE(env.order(), QStringLiteral("c1 c0 c5 c9 c3 c4 c2 c7 c8 c6"));
        env.chats.deleteChat("c0");
        // The spy was not cleared, so this counts the archiving and the deletion together.
        QCOMPARE(env.removed.count(), 2);
        QCOMPARE(env.reset.count(), 0);
    }

    void typingChangesOnlyTheTypingRoles()
    {
        Env env;
        // set() takes the whole set of chats in which someone is typing, so an empty set ends it
        // for all of them.
        env.app.typingChats()->set({"c2"});
        QCOMPARE(env.changed.count(), 1);
        // The preview role is not named: the model keeps giving the last message while someone
        // types. The accessible text is named, since it does speak of the typing.
        QCOMPARE(env.changedRoles(0), QList<int>({ChatListModel::TypingRole, ChatListModel::AccessibleTextRole}));
        QVERIFY(env.role("c2", ChatListModel::TypingRole).toBool());
    }

    // A chat with nothing for its second line (the saved messages while
    // empty) is one line; typing, a pin or its first message bring the
    // second line, each by one change of that row that names the role.
    void anEmptyChatIsOneLineUntilItHasSomethingToShow()
    {
        Env env;
        // Every sample chat has something for its second line, so the role is false throughout and
        // the chat made below is the first to have it true.
        for (int r = 0; r < env.model.rowCount(); ++r)
            QVERIFY(!env.model.index(r).data(ChatListModel::OneLineRole).toBool());
        // The last message is left as it is by default, which is what makes the chat empty. The
        // user is borrowed from c0, the sample's own saved chat.
        Chat empty;
        empty.id = QStringLiteral("bo'sh");
        empty.type = ChatType::Saved;
        empty.user = env.chats.find(QStringLiteral("c0"))->user;
        env.chats.startChat(empty);
        QCOMPARE(env.inserted.count(), 1);
        QVERIFY(env.role(empty.id, ChatListModel::OneLineRole).toBool());

        // Checks one step and then clears the spies, so the next call sees its own step alone.
        // Moves are not checked here, because the first message does move the row. A failing check
        // leaves just the lambda, but the test still counts as failed.
        const auto changesOnlyThatRow = [&](bool oneLine) {
            QCOMPARE(env.reset.count(), 0);
            QCOMPARE(env.inserted.count(), 0);
            QCOMPARE(env.removed.count(), 0);
            QCOMPARE(env.changed.count(), 1);
            const QModelIndex at = env.model.index(env.model.rowOf(empty.id));
            // The first and last index are the same row, so the change covers no neighbour.
            QCOMPARE(env.changed.at(0).at(0).toModelIndex(), at);
            QCOMPARE(env.changed.at(0).at(1).toModelIndex(), at);
            QVERIFY(env.changedRoles(0).contains(ChatListModel::OneLineRole));
            QCOMPARE(env.role(empty.id, ChatListModel::OneLineRole).toBool(), oneLine);
            env.clearSpies();
        };
        env.clearSpies();
        env.app.typingChats()->set({empty.id});
        changesOnlyThatRow(false);
        // With the typing over there is nothing left to show, and the row goes back to one line.
        env.app.typingChats()->set({});
        changesOnlyThatRow(true);
        env.chats.togglePin(empty.id);
        // Pinning can move the row besides changing it, so its signals are dropped, and the
        // unpinning is what gets counted.
        env.clearSpies();
        env.chats.togglePin(empty.id);
        QCOMPARE(env.changed.count(), 1);
        QVERIFY(env.changedRoles(0).contains(ChatListModel::OneLineRole));
        env.clearSpies();

        MessagesNotifier *notes = env.app.messages(empty.id);
        env.time.advance(80);
        env.clearSpies();
        notes->send(QStringLiteral("Birinchi eslatma"));
        env.time.flush();
        // Has to be checked before the call below, which clears the spies.
        QCOMPARE(env.moved.count(), 1);
        changesOnlyThatRow(false);
        // What follows keeps the second line, and leaves the role out.
        notes->send(QStringLiteral("Ikkinchi"));
        env.time.flush();
        QVERIFY(!env.changed.isEmpty());
        // The row had a second line before this message and has one after it, so the role kept its
        // value and is not announced.
        QVERIFY(!env.changedRoles(0).contains(ChatListModel::OneLineRole));
    }

    void rowReadsAsOneLine_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("typing");
        QTest::addColumn<QString>("text");
        // The pattern is name, number of unread, last message and time, joined by commas. With
        // nothing unread that part is left out altogether, as the next row shows.
        QTest::newRow("unread") << "c1" << false
                                << "Borimat aka, 2 ta o'qilmagan, oxirgi xabar: Soat 7 da, odatdagi joyda, 11:29";
        QTest::newRow("nothing unread")
            << "c0" << false << "Saqlangan xabarlar, oxirgi xabar: Eslatma: keystore zaxirasini olish!, Kecha";
        // The group's preview has isolate marks around both name and text; here they are gone, as
        // a screen reader could stumble over them.
        QTest::newRow("group: no isolate marks")
            << "c9" << false
            << "Do'stlar 🎉, 12 ta o'qilmagan, oxirgi xabar: Bahovar: Suv olib kelishni unutmanglar, 11:15";
        QTest::newRow("own message") << "c4" << false
                                     << "Tavrun (ish), oxirgi xabar: Siz: Yubordim, pochtangizni tekshiring 📎, 09:00";
        // While someone types, "yozmoqda..." takes the place of the message text, and the time
        // stays.
        QTest::newRow("typing") << "c2" << true << "Lavisa opa, oxirgi xabar: yozmoqda..., 06:20";
    }
    void rowReadsAsOneLine()
    {
        QFETCH(QString, id);
        QFETCH(bool, typing);
        Env env;
        if (typing)
            env.app.typingChats()->set({id});
        QTEST(env.role(id, ChatListModel::AccessibleTextRole).toString(), "text");
    }

    // A long last message stands in its row by its start only, whoever sent
    // it: the row shows no more, and its accessible name stays one line.
    void longLastMessageIsCutInTheRow_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("sender");
        // What the preview puts before the text. It is kept apart because the limit on length
        // applies to the message's own text and comes on top of this.
        QTest::addColumn<QString>("before");
        QTest::newRow("own, one-to-one") << "c8"
                                         << "me"
                                         << "Siz: \u2068";
        QTest::newRow("own, group") << "c9"
                                    << "me"
                                    << "Siz: \u2068";
        QTest::newRow("a member's, group") << "c9"
                                           << "u11"
                                           << "\u2068Bahovar\u2069: \u2068";
        // In a one-to-one chat the other person's text needs no name before it, and so no isolate
        // marks either.
        QTest::newRow("the other person's") << "c8"
                                            << "u7"
                                            << "";
    }
    void longLastMessageIsCutInTheRow()
    {
        QFETCH(QString, id);
        QFETCH(QString, sender);
        QFETCH(QString, before);
        Env env;
        Message last = env.chats.find(id)->lastMessage;
        last.senderId = sender;
        last.type = MessageType::Text;
        // This emoji takes two units of UTF-16, so half the limit in emoji fills the longest text
        // allowed, and a cut at an odd place would split one of them in two.
        last.text = QStringLiteral("😀").repeated(MessageLimits::maxTextLength / 2);
        // Works on a changed copy of the chat. The text functions are static and take a chat, so
        // the list itself is not touched.
        const Chat chat = env.chats.find(id)->copyWith({.lastMessage = last});
        const QString preview = ChatListModel::previewText(chat);
        QVERIFY2(preview.startsWith(before + QStringLiteral("😀😀")), qPrintable(preview.left(40)));
        // A whole emoji right before the ellipsis shows that the cut fell between two characters
        // and not inside one.
        QVERIFY(preview.contains(QStringLiteral("😀") + QChar(0x2026)));
        // The 2 leaves room for the ellipsis and the closing isolate mark.
        QVERIFY(preview.size() <= before.size() + excerptLength + 2);
        QVERIFY(ChatListModel::accessibleText(chat, false, QStringLiteral("11:15")).size() < 200);
    }

    void newMessageRereadsTheRow()
    {
        Env env;
        MessagesNotifier *c8 = env.app.messages("c8");
        env.time.advance(80);
        env.clearSpies();
        c8->send("Yangi xabar");
        env.time.flush();
        // Guards the next line, which reads the first change and needs one to be there.
        QVERIFY(!env.changed.isEmpty());
        QVERIFY(env.changedRoles(0).contains(ChatListModel::AccessibleTextRole));
        // Compared without isolate marks, since the accessible text leaves them out where the
        // preview has them.
        QVERIFY(
            env.role("c8", ChatListModel::AccessibleTextRole).toString().contains("oxirgi xabar: Siz: Yangi xabar"));
    }

    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        // Finds "Borimat aka", so case does not count.
        QTest::newRow("name") << "BORI"
                              << "c1";
        // Nine of the ten chats match; only c7 drops out. They keep the order of the full list and
        // are not sorted by how well they fit.
        QTest::newRow("several, in display order") << "a"
                                                   << "c1 c0 c5 c9 c3 c4 c2 c8 c6";
        QTest::newRow("saved chat by its name") << "saqlangan"
                                                << "c0";
        // An empty expectation means no rows: a word from a message does not bring its chat up.
        QTest::newRow("message text is not searched") << "choyxona"
                                                      << "";
        // The query is not trimmed: the space has to match the one before "aka" in "Borimat aka".
        QTest::newRow("leading space counts") << " aka"
                                              << "c1";
        QTest::newRow("apostrophe") << "do'st"
                                    << "c9";
    }
    void search()
    {
        QFETCH(QString, query);
        Env env;
        QSignalSpy countSpy(&env.model, &ChatListModel::countChanged);
        env.model.setQuery(query);
        QTEST(env.order(), "expected");
        QCOMPARE(env.reset.count(), 0);
        env.model.setQuery({});
        // Emptying the query brings back all ten rows by inserting the hidden ones where they
        // belong; those that stayed do not move.
        QCOMPARE(env.model.rowCount(), 10);
        QCOMPARE(env.reset.count(), 0);
        QCOMPARE(env.moved.count(), 0);
    }

    // A person renamed (or given a picture) by the server changes their row
    // in place, and the search finds them by the new name only.
    void aRenamedPersonChangesTheRowAndTheSearch()
    {
        Env env;
        // A copy: nothing changes in the list until put() hands it back.
        PvUser u = env.app.contacts()->user(QStringLiteral("u1"));
        u.firstName = QStringLiteral("Rustam");
        // Without a last name the row shows "Rustam" alone, and the face goes from the two letters
        // "BA" to the single "R".
        u.lastName.reset();
        u.avatar = QStringLiteral("/kept/rustam.png");
        env.app.contacts()->put(u);
        QCOMPARE(env.role("c1", ChatListModel::DisplayNameRole).toString(), QStringLiteral("Rustam"));
        QCOMPARE(env.role("c1", ChatListModel::AvatarTextRole).toString(), QStringLiteral("R"));
        // The contact holds a plain file path, and the row gives it as a file URL, which is what
        // an image in QML can load.
        QCOMPARE(env.role("c1", ChatListModel::AvatarImageRole).toUrl(),
                 QUrl::fromLocalFile(QStringLiteral("/kept/rustam.png")));
        QCOMPARE(env.changed.count(), 1);
        QVERIFY(env.changedRoles(0).contains(ChatListModel::DisplayNameRole));
        // Counts are not negative, so a sum of zero means that both are zero.
        QCOMPARE(env.moved.count() + env.reset.count(), 0);
        env.model.setQuery(QStringLiteral("rust"));
        QCOMPARE(env.order(), QStringLiteral("c1"));
        env.model.setQuery(QStringLiteral("bori"));
        // "bori" used to find this chat. The search has to go by the present name and not by one
        // remembered from before.
        QCOMPARE(env.order(), QString());
    }

    // Every change the list follows one row at a time (new last messages,
    // also older ones and ones tied with another chat's time, pins, archive,
    // typing, the query) leaves the rows exactly as a model built afresh.
    void followsChangesLikeAFreshModel()
    {
        Env env;
        TypingChats &typing = *env.app.typingChats();
        // A fixed seed gives the same sequence on every run, so a step number from a failure leads
        // to the same state again.
        QRandomGenerator rng(20240515);
        // The empty query shows everything, "a", "al" and "ali" narrow step by step, and "A"
        // repeats "a" in the other case. Since they come in random order, the list is narrowed,
        // widened and replaced.
        const QStringList queries = {"", "a", "al", "ali", "b", "o'", "x", "A"};
        // Picks from the whole state, so also chats that are archived or hidden by the query;
        // changes to those must leave the rows right too. The state must not be empty, which the
        // limit on deleting below sees to.
        const auto anyChat = [&] { return env.chats.state().at(rng.bounded(int(env.chats.state().size()))); };
        for (int step = 0; step < 400; ++step) {
            // Decides the kind of step by ranges: 0 to 34 is a new last message, 35 to 49 a pin,
            // and so on up to 98 and 99, which delete. An op of 40, for example, toggles a pin.
            const int op = rng.bounded(100);
            const Chat chat = anyChat();
            QString what;
            if (op < 35) {
                Message m = chat.lastMessage;
                m.id = QStringLiteral("n%1").arg(step);
                const int when = rng.bounded(3);
                // One of three: later than the sample, and later still with each step; exactly the
                // time of some chat's last message, which makes a tie; or an hour before its own.
                // Ties matter because the order must then come out the same in both models.
                m.time = when == 0   ? env.time.now().addSecs(step)
                         : when == 1 ? anyChat().lastMessage.time
                                     : m.time.addSecs(-3600);
                m.status = MessageStatus(rng.bounded(3));
                env.chats.bumpLastMessage(m);
                what = "new last message in " + chat.id;
            } else if (op < 50) {
                env.chats.togglePin(chat.id);
                what = "pin " + chat.id;
            } else if (op < 62) {
                // Toggling also brings archived chats back, so the list does not just shrink.
                env.chats.toggleArchive(chat.id);
                what = "archive " + chat.id;
            } else if (op < 70) {
                env.chats.toggleMute(chat.id);
                what = "mute " + chat.id;
            } else if (op < 76) {
                env.chats.markRead(chat.id);
                what = "read " + chat.id;
            } else if (op < 84) {
                QSet<QString> ids;
                // Three draws may hit the same chat, and the set then holds fewer. It replaces the
                // set from before, so some chats stop typing as others start.
                for (int i = 0; i < 3; ++i)
                    ids.insert(anyChat().id);
                typing.set(ids);
                what = "typing";
            } else if (op < 98) {
                // May draw the query already set, in which case the rows have to stay as they are.
                env.model.setQuery(queries.at(rng.bounded(int(queries.size()))));
                what = "query " + env.model.query();
            } else if (env.chats.state().size() > 4) {
                // Keeps at least four chats, so there is still something to order and to pick
                // from. When the limit stops a deletion, the step changes nothing and the
                // comparison below is made all the same.
                env.chats.deleteChat(chat.id);
                what = "delete " + chat.id;
            }

            // Built from the same state with the same query and no history, so it shows what the
            // rows ought to be, however the watched model came to its own.
            ChatListModel fresh(env.chats, typing, env.time);
            fresh.setQuery(env.model.query());
            // The numbers of rows are compared first, so the loop below can ask both models for
            // the same row.
            QCOMPARE(env.model.rowCount(), fresh.rowCount());
            for (int r = 0; r < fresh.rowCount(); ++r) {
                // Walks the role numbers from the first to the last of this range. A new role is
                // compared as long as its number lies between the two.
                for (int role = ChatListModel::ChatIdRole; role <= ChatListModel::LastMessageIdRole; ++role) {
                    // A failure names the step, what was done in it, the row and the role, enough
                    // to run the sequence again and stop there.
                    QVERIFY2(env.model.index(r).data(role) == fresh.index(r).data(role),
                             qPrintable(
                                 QStringLiteral("step %1 (%2): row %3, role %4").arg(step).arg(what).arg(r).arg(role)));
                }
            }
        }
        // After 400 steps no reset has been seen: the rows were right, and they came about through
        // single changes.
        QCOMPARE(env.reset.count(), 0);
    }
};

// Runs with a core application and no graphical side, as the model is checked through its data and
// signals without a window.
QTEST_GUILESS_MAIN(TstChatListModel)
#include "tst_chat_list_model.moc"

/*
 * Drives the whole app through its chat screen and checks both what the interface shows and what
 * the notifiers hold. Each test starts its own signed-in TestApp, opens a chat by id, acts through
 * keys, clicks, long presses or swipes, and then finds items by object name. Two kinds of waiting
 * must not be confused: app.advance() moves the app's clock, on which sends, replies and
 * highlights run, while TestApp::settle() gives the interface time for animations and layout.
 * After a send, advance(0) lets work that is already due run before the state is read.
 */
#include "chat_screen_driver.h"

#include "core/components/notice_host.h"
#include "core/router/router.h"
#include "core/theme/app_theme.h"
#include "features/chat/chat_composer.h"
#include "state/chats_notifier.h"
#include "state/messages_notifier.h"
#include "state/theme_mode_notifier.h"
#include "state/typing_chats.h"

#include <QClipboard>
#include <QTest>

using namespace chat_screen_driver;

class TstChatScreen : public QObject
{
    Q_OBJECT

    static QString notice(TestApp &app) { return app.container().notices()->text(); }

    // QVERIFY2 returns only from the function it stands in. A missing bubble is therefore reported
    // here with its id, but the calling test goes on to its next line.
    static void longPressBubble(TestApp &app, const QString &id)
    {
        QQuickItem *box = bubble(app, id);
        QVERIFY2(box, qPrintable(id));
        longPress(app, box);
    }

private slots:
    void unreadDividerAndBadge_data()
    {
        QTest::addColumn<QString>("chatId");
        QTest::addColumn<QString>("dividerAt");
        // The divider stands above the message at index count minus unread. Chat c1 has 7 messages
        // and 2 unread: 7 - 2 = 5, the sixth message, c1m6. For c3 it is 9 - 5 = 4, so c3m5.
        QTest::newRow("2 unread: above the second-to-last") << "c1"
                                                            << "c1m6";
        QTest::newRow("5 unread of 9") << "c3"
                                       << "c3m5";
        QTest::newRow("nothing unread") << "c2"
                                        << "";
    }
    void unreadDividerAndBadge()
    {
        QFETCH(QString, chatId);
        QFETCH(QString, dividerAt);
        TestApp app(signedIn());
        QVERIFY(openChat(app, chatId));
        // Opening the chat has already set the count to zero, yet the divider is still expected
        // below. Its place therefore has to come from the count as it was before opening.
        QCOMPARE(app.container().chats()->find(chatId)->unreadCount, 0);
        const QList<QQuickItem *> dividers = app.findAll("unreadDivider");
        QStringList shownAt;
        // Entries may hold a divider that is hidden, so only visible ones count. The parent's
        // object name carries the message id after a six-character prefix, which mid(6) removes.
        for (QQuickItem *d : dividers) {
            if (d->isVisible())
                shownAt << d->parentItem()->objectName().mid(6);
        }
        // Comparing whole lists also catches a second divider, or one in a chat that has nothing
        // unread.
        QCOMPARE(shownAt, dividerAt.isEmpty() ? QStringList() : QStringList{dividerAt});
        if (!dividerAt.isEmpty())
            QVERIFY(visibleText(app, "O'qilmagan xabarlar"));
    }

    void unreadBeyondTheConversationWaitsForItToGrow()
    {
        // Chat c9 counts 12 unread in 7 messages: no divider until there are 12.
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c9"));
        QVERIFY(!visibleText(app, "O'qilmagan xabarlar"));
        // Five sends bring 7 messages to 12, equal to the unread count. The index becomes 12 - 12
        // = 0, so the divider appears above the very first message, c1m1's counterpart c9m1.
        for (int i = 1; i <= 5; ++i)
            sendText(app, QStringLiteral("xabar %1").arg(i));
        QTRY_VERIFY(inEntry(app, "c9m1", "unreadDivider", "visible").toBool());
    }

    void dateChipsSeparateDays()
    {
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c1"));
        // The chip belongs to the first message of each day: c1m1 opens yesterday ("Kecha") and
        // c1m6 opens today ("Bugun"). Later messages of the same day have the chip item too, but
        // hidden, which is why visibility is checked apart from the text.
        QCOMPARE(inEntry(app, "c1m1", "dateChip", "text").toString(), QStringLiteral("Kecha"));
        QCOMPARE(inEntry(app, "c1m1", "dateChip", "visible").toBool(), true);
        QCOMPARE(inEntry(app, "c1m2", "dateChip", "visible").toBool(), false);
        QCOMPARE(inEntry(app, "c1m6", "dateChip", "text").toString(), QStringLiteral("Bugun"));
        QCOMPARE(inEntry(app, "c1m6", "dateChip", "visible").toBool(), true);
        QCOMPARE(inEntry(app, "c1m7", "dateChip", "visible").toBool(), false);
    }

    // The open chat and the list under it rename the days at midnight by themselves.
    void daysMoveOnAtMidnight()
    {
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        // A colon means the row shows a time of day, the form used for a chat whose last message
        // is from today. It is checked first so that the change to "Kecha" at the end means
        // something.
        QVERIFY(inRow(app, "c1", "chatTime", "text").toString().contains(QLatin1Char(':')));
        QVERIFY(openChat(app, "c1"));
        // Half a day at once: the chats' own timelines fire on the way.
        app.time().advance(12 * 3600 * 1000 - 1000); // 23:59:59
        // Lets work that fell due during the jump run while the clock stays one second short of
        // midnight; the next check must still read "Bugun".
        app.advance(0);
        QCOMPARE(inEntry(app, "c1m6", "dateChip", "text").toString(), QStringLiteral("Bugun"));
        // Two seconds carry the clock to 00:00:01. Today's chip turns into yesterday's, and
        // yesterday's, now two days old, turns into a date.
        app.advance(2000);
        QCOMPARE(inEntry(app, "c1m6", "dateChip", "text").toString(), QStringLiteral("Kecha"));
        QCOMPARE(inEntry(app, "c1m1", "dateChip", "text").toString(), QStringLiteral("14 may"));
        // Back to the list, which was opened before the chat and has lain under it through
        // midnight. Its row must have changed as well.
        app.key(Qt::Key_Escape);
        QTRY_COMPARE_WITH_TIMEOUT(inRow(app, "c1", "chatTime", "text").toString(), QStringLiteral("Kecha"), 20000);
    }

    void runsBreakAtFiveWholeMinutes()
    {
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c0"));
        sendText(app, "bir");
        // 4 × 60000 + 59000 = 299000 ms, one second short of the five minutes that split a run;
        // the next step is exactly 300000 ms.
        app.advance(4 * 60000 + 59000);
        sendText(app, "ikki");
        app.advance(5 * 60000);
        sendText(app, "uch");
        const QList<Message> &list = messages(app, "c0").state();
        // Three sends make seven in all, so indexes 4, 5 and 6 are the three texts sent here. This
        // check guards the indexes used below.
        QCOMPARE(list.size(), 7);
        // The tail marks the last bubble of a run, so a message's tail depends on the one after
        // it. The newest message has none after it and therefore has a tail.
        const auto tail = [&](int k) { return inEntry(app, list.at(k).id, "bubbleBox", "tail").toBool(); };
        QCOMPARE(tail(4), false); // 4:59 later: one run
        QCOMPARE(tail(5), true);  // 5:00 later: a new run
        QCOMPARE(tail(6), true);
    }

    void menuItemsFollowTheOwner_data()
    {
        QTest::addColumn<QString>("messageId");
        QTest::addColumn<QStringList>("keys");
        // The message ids stand for the two owners: c1m5 is the user's own text and c1m7 is
        // incoming, so it lacks edit and delete.
        QTest::newRow("own text") << "c1m5" << QStringList{"reply", "copy", "forward", "edit", "pin", "delete"};
        QTest::newRow("incoming") << "c1m7" << QStringList{"reply", "copy", "forward", "pin"};
    }
    void menuItemsFollowTheOwner()
    {
        QFETCH(QString, messageId);
        QFETCH(QStringList, keys);
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c1"));
        longPressBubble(app, messageId);
        QCOMPARE(menuKeys(app), keys);
        // Esc closes the sheet and stays in the chat.
        app.key(Qt::Key_Escape);
        // Gives the sheet time to close before it is looked for. The right click that follows also
        // needs it gone, or the old sheet could answer for the new one.
        TestApp::settle(300);
        QVERIFY(!app.findVisible("messageMenuSheet"));
        QCOMPARE(app.currentScreen(), QStringLiteral("ChatScreen"));
        // A right click opens the same menu.
        rightClick(app, bubble(app, messageId));
        QCOMPARE(menuKeys(app), keys);
    }

    void replyThroughTheMenu()
    {
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c1"));
        // The draft is typed before the reply is chosen. It must survive the menu and the
        // appearing bar, and then become the text of the reply.
        app.typeText("Albatta");
        longPressBubble(app, "c1m7");
        QVERIFY(app.clickOn("msgMenu_reply"));
        TestApp::settle(300);
        QVERIFY(app.findVisible("replyEditBar"));
        QCOMPARE(app.findVisible("replyEditTitle")->property("text").toString(), QStringLiteral("Borimat"));
        QCOMPARE(app.findVisible("replyEditPreview")->property("text").toString(),
                 QStringLiteral("Soat 7 da, odatdagi joyda"));
        QCOMPARE(fieldText(app), QStringLiteral("Albatta"));
        app.key(Qt::Key_Return);
        // Enter only starts the send; this step delivers it, after which the bar is gone, the
        // field is empty and the message stands last in the state.
        app.advance(0);
        QVERIFY(!app.findVisible("replyEditBar"));
        QCOMPARE(fieldText(app), QString());
        const Message &sent = messages(app, "c1").state().constLast();
        QCOMPARE(sent.text, QStringLiteral("Albatta"));
        QCOMPARE(sent.replyToId.value_or(QString()), QStringLiteral("c1m7"));
        TestApp::settle(400);
        // The new message stores only the id of the one it answers, so its quote text is checked
        // in the interface, where it has to be drawn from c1m7.
        QCOMPARE(inEntry(app, sent.id, "quotePreview", "text").toString(), QStringLiteral("Soat 7 da, odatdagi joyda"));
        // The new bubble has grown in completely.
        QTRY_COMPARE(entry(app, sent.id) ? entry(app, sent.id)->childItems().last()->opacity() : -1.0, 1.0);
    }

    void editThroughTheMenu()
    {
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c1"));
        longPressBubble(app, "c1m5");
        QVERIFY(app.clickOn("msgMenu_edit"));
        TestApp::settle(300);
        QCOMPARE(fieldText(app), QStringLiteral("Tez orada birinchi versiyani yuboraman"));
        // The cursor must be at the end of the loaded text, since the words typed next are
        // expected to be appended to it.
        QCOMPARE(field(app)->property("cursorPosition").toInt(), fieldText(app).size());
        QCOMPARE(app.findVisible("replyEditTitle")->property("text").toString(), QStringLiteral("Tahrirlash"));
        // While editing, the send button shows a check mark, as the press saves a change instead
        // of sending something new.
        QCOMPARE(app.findVisible("sendIcon")->property("name").toString(), QStringLiteral("check"));
        app.typeText(" ertaga");
        app.key(Qt::Key_Return);
        app.advance(0);
        TestApp::settle(200);
        // Fetched after the edit has gone through, so the pointer refers to the changed message.
        const Message *m = message(app, "c1", "c1m5");
        QCOMPARE(m->text, QStringLiteral("Tez orada birinchi versiyani yuboraman ertaga"));
        QVERIFY(m->edited);
        QVERIFY(!app.findVisible("replyEditBar"));
        QCOMPARE(inEntry(app, "c1m5", "editedMark", "visible").toBool(), true);
        // Still seven messages: the edit replaced the text in place and added nothing.
        QCOMPARE(messages(app, "c1").state().size(), 7);
    }

    void editCheckMarkOnEmptyFieldDoesNothing()
    {
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c1"));
        longPressBubble(app, "c1m5");
        QVERIFY(app.clickOn("msgMenu_edit"));
        TestApp::settle(300);
        // Select all and Backspace empty the field without leaving edit mode; Esc would have
        // cancelled the edit.
        app.key(Qt::Key_A, Qt::ControlModifier);
        app.key(Qt::Key_Backspace);
        TestApp::settle(250);
        // An empty field normally shows the microphone instead. In edit mode the send button
        // stays, so it can be pressed with nothing to save.
        QVERIFY(app.findVisible("sendButton"));
        QVERIFY(app.clickOn("sendButton"));
        QCOMPARE(message(app, "c1", "c1m5")->text, QStringLiteral("Tez orada birinchi versiyani yuboraman"));
        // Mode 2 is the edit mode. The press neither changed the message nor ended the edit, so
        // the user can go on typing.
        QCOMPARE(action(app, "mode").toInt(), 2);
    }

    void cancelRules_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("byEsc");
        QTest::addColumn<QString>("left");
        // Cancelling an edit empties the field because its text came from the message. Cancelling
        // a reply keeps what was typed, as that is the user's own draft.
        QTest::newRow("edit: close button empties") << true << false << "";
        QTest::newRow("edit: Esc empties") << true << true << "";
        QTest::newRow("reply: close button keeps the draft") << false << false << "qoralama";
        QTest::newRow("reply: Esc keeps the draft") << false << true << "qoralama";
    }
    void cancelRules()
    {
        QFETCH(bool, editing);
        QFETCH(bool, byEsc);
        QFETCH(QString, left);
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c1"));
        // Only the reply rows need a draft typed first; starting an edit fills the field by
        // itself.
        if (!editing)
            app.typeText("qoralama");
        longPressBubble(app, editing ? "c1m5" : "c1m7");
        QVERIFY(app.clickOn(editing ? "msgMenu_edit" : "msgMenu_reply"));
        TestApp::settle(300);
        // Both ways out must give the same result. With a bar open, Esc takes back only the bar,
        // so the chat screen is still the current one at the end.
        if (byEsc)
            app.key(Qt::Key_Escape);
        else
            QVERIFY(app.clickOn("replyEditClose"));
        TestApp::settle(100);
        QVERIFY(!app.findVisible("replyEditBar"));
        QCOMPARE(fieldText(app), left);
        QCOMPARE(app.currentScreen(), QStringLiteral("ChatScreen"));
    }

    void editThenReplyKeepsTheText()
    {
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c1"));
        longPressBubble(app, "c1m5");
        QVERIFY(app.clickOn("msgMenu_edit"));
        TestApp::settle(300);
        // The reply is started while the edit is still open. It replaces the edit, but the text
        // already in the field stays and becomes the draft of the reply.
        longPressBubble(app, "c1m7");
        QVERIFY(app.clickOn("msgMenu_reply"));
        TestApp::settle(300);
        QCOMPARE(fieldText(app), QStringLiteral("Tez orada birinchi versiyani yuboraman"));
        app.key(Qt::Key_Return);
        app.advance(0);
        const Message &sent = messages(app, "c1").state().constLast();
        QCOMPARE(sent.text, QStringLiteral("Tez orada birinchi versiyani yuboraman"));
        QCOMPARE(sent.replyToId.value_or(QString()), QStringLiteral("c1m7"));
        // The text went out as a new message, so the one it was loaded from must not carry the
        // edited mark.
        QVERIFY(!message(app, "c1", "c1m5")->edited);
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("kept");
        QTest::newRow("Bekor keeps it") << "confirmCancel" << true;
        QTest::newRow("confirm deletes it") << "confirmAccept" << false;
    }
    void deleteAsksFirst()
    {
        QFETCH(QString, button);
        QFETCH(bool, kept);
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c1"));
        // This message was chosen because c1m4 quotes it, which lets the test also follow what
        // becomes of the quote.
        longPressBubble(app, "c1m3");
        QVERIFY(app.clickOn("msgMenu_delete"));
        TestApp::settle(400);
        QVERIFY(visibleText(app, "Bu xabar o'chirilsinmi?"));
        // The menu entry alone removes nothing: the message must still be there while the question
        // is open.
        QVERIFY(message(app, "c1", "c1m3"));
        QVERIFY(app.clickOn(button));
        app.advance(0);
        TestApp::settle(400);
        // One comparison serves both rows: the message is found exactly when the dialog was
        // cancelled.
        QCOMPARE(message(app, "c1", "c1m3") != nullptr, kept);
        // The quote of a deleted message goes with it.
        QTRY_COMPARE(inEntry(app, "c1m4", "quoteBlock", "visible").toBool(), kept);
    }

    void copyPutsTheTextOnTheClipboard()
    {
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c1"));
        longPressBubble(app, "c1m7");
        QVERIFY(app.clickOn("msgMenu_copy"));
        // Read from the application's real clipboard, not from app state, so this covers the whole
        // path out of the app.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Soat 7 da, odatdagi joyda"));
        QCOMPARE(notice(app), QStringLiteral("Nusxalandi"));
    }

    void quoteJumpHighlightsAndRestarts()
    {
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c1"));
        // A second quote in view: a reply to c1m1.
        longPressBubble(app, "c1m1");
        // Chat c1 already has one quote, in c1m4 pointing to c1m3. The reply made here adds
        // another to a different message, so the highlight can be moved from one target to the
        // other.
        QVERIFY(app.clickOn("msgMenu_reply"));
        TestApp::settle(300);
        sendText(app, "Ha");
        TestApp::settle(400);
        // Copied as a string, so it stays valid when the message list changes later.
        const QString replyId = messages(app, "c1").state().constLast().id;

        QQuickItem *replyEntry = entry(app, replyId);
        QVERIFY(replyEntry);
        QQuickItem *first = findIn(replyEntry, "quoteBlock");
        QVERIFY(first);
        app.click(first);
        QCOMPARE(action(app, "highlightId").toString(), QStringLiteral("c1m1"));
        // The id is set at once but the frame fades in, hence the retrying check here and the
        // plain one above.
        QTRY_COMPARE(inEntry(app, "c1m1", "highlightFrame", "opacity").toReal(), 1.0);
        TestApp::settle(400); // the list has moved c1m1 to the middle
        app.advance(1000);
        // Looked up only after the list has finished scrolling, since the jump decides which
        // entries are in view.
        QQuickItem *e = entry(app, "c1m4");
        QVERIFY(e);
        QQuickItem *second = findIn(e, "quoteBlock");
        QVERIFY(second);
        app.click(second);
        QCOMPARE(action(app, "highlightId").toString(), QStringLiteral("c1m3"));
        // Now 2000 ms after the first click but 1000 after the second. A highlight lasts 1400 ms,
        // so without a restart it would have ended 400 ms after the second click.
        app.advance(1000);
        QCOMPARE(action(app, "highlightId").toString(), QStringLiteral("c1m3"));
        app.advance(400);
        QCOMPARE(action(app, "highlightId").toString(), QString());
        QTRY_COMPARE(inEntry(app, "c1m3", "highlightFrame", "visible").toBool(), false);
    }

    void composerKeys_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("fieldAfter");
        QTest::addColumn<QString>("sent");
        QTest::newRow("Enter sends the trimmed text") << "  salom  " << int(Qt::Key_Return) << 0 << ""
                                                      << "salom";
        // Nothing is sent and the field keeps its three spaces. The key is still consumed,
        // otherwise a line break would follow them.
        QTest::newRow("spaces only: nothing, no line break") << "   " << int(Qt::Key_Return) << 0 << "   "
                                                             << "";
        QTest::newRow("Shift+Enter breaks the line")
            << "salom" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "salom\n"
            << "";
        QTest::newRow("keypad Enter breaks the line")
            << "salom" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "salom\n"
            << "";
    }
    void composerKeys()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(QString, fieldAfter);
        QFETCH(QString, sent);
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c0"));
        // Keys go to the item with focus. The field must have it right after opening, without a
        // click.
        QVERIFY(field(app)->hasActiveFocus());
        app.typeText(typed);
        TestApp::settle(250);
        // The microphone and the send button change places on the trimmed text, so three spaces
        // still count as empty. The wait before this lets the change finish.
        QCOMPARE(app.findVisible("micButton") != nullptr, typed.trimmed().isEmpty());
        app.key(key, Qt::KeyboardModifiers(mods));
        app.advance(0);
        QCOMPARE(fieldText(app), fieldAfter);
        const Message &last = messages(app, "c0").state().constLast();
        // Messages sent here get ids that begin with "local_". If the last one has another id,
        // nothing was sent, and the empty string matches the empty expectation of that row.
        QCOMPARE(last.id.startsWith("local_") ? last.text : QString(), sent);
    }

    // The first line of text stands where the placeholder stood: it does not
    // jump when typing starts, nor the box around it grow.
    void typedTextTakesThePlaceholdersPlace()
    {
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c0"));
        QQuickItem *f = field(app);
        QQuickItem *box = app.findVisible(QStringLiteral("fieldBox"));
        QVERIFY(f && box);
        // Measures where the text itself starts, in scene coordinates and with the top padding
        // included. A change that moves the field and its padding by opposite amounts passes, as
        // the text stays in place.
        const auto firstLineTop = [f] { return f->mapToScene(QPointF(0, f->property("topPadding").toReal())).y(); };
        const qreal emptyTop = firstLineTop();
        const qreal emptyBox = box->height();
        app.typeText("Xabar");
        // Waits for possible animations to end, so that a slow shift or growth is caught as well
        // as a sudden one.
        TestApp::settle(250);
        QCOMPARE(firstLineTop(), emptyTop);
        QCOMPARE(box->height(), emptyBox);
    }

    void emojiGoesBeforeTheSelection()
    {
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c0"));
        app.typeText("abc");
        app.key(Qt::Key_Left, Qt::ShiftModifier);
        app.key(Qt::Key_Left, Qt::ShiftModifier); // "bc" selected
        QVERIFY(app.clickOn("emojiButton"));
        TestApp::settle(200);
        // The icon turns into a keyboard while the panel is open, which confirms that the click
        // opened it.
        QCOMPARE(app.findVisible("emojiButton")->property("iconName").toString(), QStringLiteral("keyboard"));
        QVERIFY(app.clickOn(QStringLiteral("😀")));
        // The selection is kept, not replaced: the emoji goes in front of "bc".
        QCOMPARE(fieldText(app), QStringLiteral("a😀bc"));
        // The insertion was at 1 and the emoji takes two UTF-16 units, so the cursor lands at 3.
        // The heart clicked next goes in there, after the first emoji.
        QCOMPARE(field(app)->property("cursorPosition").toInt(), 3);
        QVERIFY(app.clickOn(QString::fromUtf8("\u2764\uFE0F")));
        QCOMPARE(fieldText(app), QStringLiteral("a😀\u2764\uFE0Fbc"));
        // The panel stays open after a send; Esc closes it, the next Esc leaves the chat.
        app.key(Qt::Key_Return);
        app.advance(0);
        QVERIFY(app.findVisible("emojiPanel"));
        app.key(Qt::Key_Escape);
        TestApp::settle(100);
        QVERIFY(!app.findVisible("emojiPanel"));
        QCOMPARE(app.currentScreen(), QStringLiteral("ChatScreen"));
        // The panel is closed by now, so this Esc reaches the screen itself and goes back to the
        // list.
        app.key(Qt::Key_Escape);
        TestApp::settle(450);
        QCOMPARE(app.currentScreen(), QStringLiteral("ChatListScreen"));
    }

    void upEditsTheNewestOwnTextOnlyWhenEmpty()
    {
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c1"));
        app.typeText("qoralama");
        app.key(Qt::Key_Up);
        // Mode 0 means neither replying nor editing: with a draft in the field, Up is left to the
        // text cursor.
        QCOMPARE(action(app, "mode").toInt(), 0);
        QCOMPARE(fieldText(app), QStringLiteral("qoralama"));
        app.key(Qt::Key_A, Qt::ControlModifier);
        app.key(Qt::Key_Backspace);
        app.key(Qt::Key_Up);
        // The newest own text is not the newest message: c1m6 and c1m7 are later, but they are the
        // unread ones from the other side and are passed over.
        QCOMPARE(action(app, "editingId").toString(), QStringLiteral("c1m5"));
        QCOMPARE(fieldText(app), QStringLiteral("Tez orada birinchi versiyani yuboraman"));
    }

    void swipeToReply_data()
    {
        QTest::addColumn<qreal>("dx");
        QTest::addColumn<bool>("replies");
        // The release distance decides: 30 falls short of the threshold and 70 passes it. The same
        // 70 to the left does nothing, so the sign counts too.
        QTest::newRow("released at 30") << 30.0 << false;
        QTest::newRow("released past 40") << 70.0 << true;
        QTest::newRow("to the left") << -70.0 << false;
    }
    void swipeToReply()
    {
        QFETCH(qreal, dx);
        QFETCH(bool, replies);
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c1"));
        QQuickItem *box = bubble(app, "c1m7");
        QVERIFY(box);
        swipeBubble(app, box, dx);
        QCOMPARE(action(app, "replyToId").toString(), replies ? QStringLiteral("c1m7") : QString());
        // The bubble slides back to its place in every case, whether or not a reply was started.
        QTRY_COMPARE(inEntry(app, "c1m7", "bubbleSlide", "x").toReal(), 0.0);
    }

    void headerFollowsTheChat_data()
    {
        QTest::addColumn<QString>("chatId");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("call");
        QTest::addColumn<QString>("pushed");
        // An empty last column means that a click on the header leads nowhere. Only the private
        // chat opens a page, that of its other member.
        QTest::newRow("saved messages") << "c0"
                                        << "bulut xotira" << false << "";
        QTest::newRow("group") << "c9"
                               << "4 a'zo, 2 onlayn" << true << "";
        QTest::newRow("private") << "c1"
                                 << "onlayn" << true << "/user/u1";
    }
    void headerFollowsTheChat()
    {
        QFETCH(QString, chatId);
        QFETCH(QString, status);
        QFETCH(bool, call);
        QFETCH(QString, pushed);
        TestApp app(signedIn());
        QVERIFY(openChat(app, chatId));
        QCOMPARE(app.findVisible("headerStatus")->property("text").toString(), status);
        QCOMPARE(app.findVisible("callButton") != nullptr, call);
        QVERIFY(app.clickOn("chatHeader"));
        TestApp::settle(450);
        Router *router = app.container().router();
        // For the rows without a target, the path must still be that of the open chat.
        QCOMPARE(router->currentPath(), pushed.isEmpty() ? QStringLiteral("/chat/") + chatId : pushed);
    }

    void muteItemFollowsTheChat()
    {
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c9"));
        QVERIFY(app.clickOn("chatMenuButton"));
        TestApp::settle(300);
        // The item names what it will do, not the present state: c9 starts muted, so it offers to
        // turn the sound on.
        QCOMPARE(app.findVisible("overflowMute")->property("text").toString(), QStringLiteral("Ovozni yoqish"));
        QVERIFY(app.clickOn("overflowMute"));
        TestApp::settle(300);
        QVERIFY(!app.container().chats()->find("c9")->muted);
        // The menu is opened a second time because the label has to be read from a menu shown
        // after the change.
        QVERIFY(app.clickOn("chatMenuButton"));
        TestApp::settle(300);
        QCOMPARE(app.findVisible("overflowMute")->property("text").toString(), QStringLiteral("Ovozsiz qilish"));
    }

    void unknownChat()
    {
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        // Goes straight through the router, as the list has no row for a chat that does not exist.
        // The optional argument is passed empty.
        app.container().router()->push("/chat/nope", std::optional<QString>());
        TestApp::settle(450);
        QVERIFY(visibleText(app, "Chat topilmadi"));
        // Without a chat there must be no field either, so nothing can be typed to nowhere.
        QVERIFY(!app.findVisible("messageField"));
    }

    void typingAndRepliesShowLive()
    {
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c2"));
        sendText(app, "Salom");
        // Two seconds after the send the other side is typing, and three more bring its answer.
        // The typing sign has to disappear along with that.
        app.advance(2000);
        QCOMPARE(app.findVisible("headerStatus")->property("text").toString(), QStringLiteral("yozmoqda..."));
        QVERIFY(app.findVisible("headerTyping"));
        app.advance(3000);
        TestApp::settle(300);
        QVERIFY(visibleText(app, QStringLiteral("Xo'p, tushundim 😊")));
        QVERIFY(!app.findVisible("headerTyping"));
    }

    void markupShowsAsTyped()
    {
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c0"));
        sendText(app, "<b>x</b> <img src=x>");
        TestApp::settle(300);
        const QString id = messages(app, "c0").state().constLast().id;
        QCOMPARE(inEntry(app, id, "messageText", "text").toString(), QStringLiteral("<b>x</b> <img src=x>"));
        // The text property alone would hold the same string even if it were rendered as markup.
        // The plain format is what makes the tags show as characters.
        QCOMPARE(inEntry(app, id, "messageText", "textFormat").toInt(), int(Qt::PlainText));
    }

    void longTextStaysInsideTheBubble()
    {
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c0"));
        // Four people joined by zero-width joiners: many code units that are drawn as one glyph
        // and must not be split.
        const QString family = QStringLiteral("👨‍👩‍👧‍👦");
        // Sent through the notifier, so the field and its length handling play no part. With no
        // space in it, the text can stay within the bubble only by breaking inside the word.
        messages(app, "c0").send(QString(10000, QLatin1Char('w')));
        messages(app, "c0").send(family + QStringLiteral("\u2764\uFE0F"));
        app.advance(0);
        TestApp::settle(400);
        const QList<Message> &list = messages(app, "c0").state();
        for (const QString &id : {list.at(list.size() - 2).id, list.constLast().id}) {
            QQuickItem *box = bubble(app, id);
            QVERIFY(box || id == list.at(list.size() - 2).id); // the long one may be off screen
            if (!box)
                continue;
            // A bubble may take three quarters of the window's width. The added 0.5 allows for
            // rounding to fractions of a pixel.
            QVERIFY(box->width() <= app.window()->width() * 0.75 + 0.5);
            QQuickItem *text = findIn(entry(app, id), "messageText");
            QVERIFY(text);
            // The text must also leave 24 pixels of the bubble's width free, with the same
            // allowance.
            QVERIFY(text->width() <= box->width() - 24 + 0.5);
        }
    }

    // A megabyte pasted is cut to the limit before the field lays it out, and
    // says so; what is sent is the cut text.
    void pasteBeyondTheLimitIsCutWithANotice()
    {
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c0"));
        // These two letters take part in the limit: of the pasted megabyte only maxTextLength - 2
        // letters fit after them.
        app.typeText("ab");
        app.paste(QString(1 << 20, QLatin1Char('x')));
        QCOMPARE(fieldText(app).size(), MessageLimits::maxTextLength);
        // Shows that the cut falls on the pasted part, and that what was already typed stays in
        // front.
        QVERIFY(fieldText(app).startsWith("abxx"));
        NoticeHost *notices = app.container().notices();
        QVERIFY(notices->visible());
        QCOMPARE(notices->text(), ChatComposer::cutNoticeText());
        // No room left: nothing more goes in.
        app.paste(QStringLiteral("yz"));
        QCOMPARE(fieldText(app).size(), MessageLimits::maxTextLength);
        QVERIFY(!fieldText(app).contains("yz"));
        app.key(Qt::Key_Return);
        app.advance(0);
        QCOMPARE(messages(app, "c0").state().constLast().text.size(), MessageLimits::maxTextLength);
        // The send empties the field, so there is room again for the short paste below.
        QCOMPARE(fieldText(app), QString());
        // A paste that fits goes in whole, quietly.
        notices->dismiss();
        // The earlier notice was dismissed just before this; otherwise the last check could not
        // tell an old notice from a new one.
        app.paste(QStringLiteral("salom"));
        QCOMPARE(fieldText(app), QStringLiteral("salom"));
        QVERIFY(!notices->visible());
    }

    void pageKeysAndReturnToNewest()
    {
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c2"));
        // Six messages of four lines each, enough to make the list taller than the window so that
        // it can scroll.
        for (int i = 0; i < 6; ++i)
            messages(app, "c2").send(QStringLiteral("to'ldirish %1\nikki\nuch\nto'rt").arg(i));
        app.advance(0);
        TestApp::settle(600);
        // At the newest message the button has no purpose and stays hidden; it is expected only
        // after scrolling up.
        QVERIFY(!app.findVisible("scrollDownButton"));
        app.key(Qt::Key_PageUp);
        TestApp::settle(300);
        QTRY_VERIFY(app.findVisible("scrollDownButton"));
        // Replies arriving meanwhile do not move what is being read.
        const QString firstSent = messages(app, "c2").state().at(messages(app, "c2").state().size() - 6).id;
        // The id was taken six from the end before any reply came in, so it is the first of the
        // messages sent above. The bubble serves as a fixed mark for the reading position.
        QQuickItem *anchor = bubble(app, firstSent);
        QVERIFY(anchor);
        const qreal before = anchor->mapToScene(QPointF()).y();
        // Long enough for replies to arrive. The mark must stay at the very same height, although
        // the list has grown below it.
        app.advance(5000);
        TestApp::settle(300);
        QCOMPARE(anchor->mapToScene(QPointF()).y(), before);
        app.key(Qt::Key_End, Qt::ControlModifier);
        TestApp::settle(700);
        QTRY_VERIFY(!app.findVisible("scrollDownButton"));
        QVERIFY(bubble(app, messages(app, "c2").state().constLast().id));
    }

    void attachmentNoticeAfterTheSheetCloses()
    {
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c0"));
        QVERIFY(app.clickOn("attachButton"));
        TestApp::settle(400);
        QVERIFY(app.clickOn("attach_Joylashuv"));
        // Checked right after the click, with the sheet still closing. The notice has to wait for
        // that and appears only after the next pause.
        QVERIFY(!app.container().notices()->visible());
        TestApp::settle(400);
        QVERIFY(!app.findVisible("attachmentSheet"));
        QCOMPARE(notice(app), QStringLiteral("Joylashuv — keyingi bosqichda"));
    }

    void themeChangeRecoloursTheClosedAttachmentSheet()
    {
        // The sheet's buttons were made anew on every frame of a theme change
        // while it was closed; its row layout kept the deleted ones until the
        // sheet was next shown, and the next resize laid them out (a crash).
        TestApp app(signedIn());
        QVERIFY(openChat(app, "c9"));
        app.container().themeMode()->set(ThemeModeNotifier::Dark);
        // Stops halfway through the colour change, so the two resizes below lay the window out
        // while colours are still moving.
        QTest::qWait(AppTheme::changeDurationMs / 2);
        app.window()->resize(847, 857);
        TestApp::settle(100);
        app.window()->resize(1000, 857);
        TestApp::settle(AppTheme::changeDurationMs);

        QVERIFY(app.clickOn("attachButton"));
        TestApp::settle(400);
        // A QPointer turns null when its item is deleted, so it can tell later whether this very
        // button has survived.
        const QPointer<QQuickItem> file = app.findVisible("attach_Fayl");
        QVERIFY(file);
        // Compared with the theme's current primary colour rather than a fixed value, so the test
        // holds for whatever palette is in use.
        QCOMPARE(file->property("tintColor").value<QColor>(), app.container().theme()->pv().primary);
        app.key(Qt::Key_Escape);
        TestApp::settle(400);
        QVERIFY(!app.findVisible("attachmentSheet"));

        // Recoloured in place: the same buttons, in the light theme's colour.
        app.container().themeMode()->set(ThemeModeNotifier::Light);
        TestApp::settle(AppTheme::changeDurationMs + 100);
        app.window()->resize(700, 857);
        TestApp::settle(100);
        QVERIFY(app.clickOn("attachButton"));
        TestApp::settle(400);
        // Had the button been made anew, the pointer would be null and differ from the visible
        // item.
        QCOMPARE(app.findVisible("attach_Fayl"), file.data());
        QCOMPARE(file->property("tintColor").value<QColor>(), app.container().theme()->pv().primary);
        // The click shows that the surviving button still works after both theme changes and all
        // the resizes.
        QVERIFY(app.clickOn("attach_Fayl"));
        TestApp::settle(400);
        QCOMPARE(notice(app), QStringLiteral("Fayl — keyingi bosqichda"));
    }
};

QTEST_MAIN(TstChatScreen)
#include "tst_chat_screen.moc"

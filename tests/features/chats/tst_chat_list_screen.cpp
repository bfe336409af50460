/*
 * Runs the chat list inside a whole app and compares what the rows show with what the chats
 * notifier holds. Each test, and each data row of one, builds its own TestApp from signedIn(),
 * acts by touch, typing or a direct notifier call, then reads rows back through the
 * chat_list_driver helpers. Two kinds of waiting are used: app.advance() moves the time on which
 * the backend's delays run, while settle() and the QTRY_ macros let the window catch up. Expected
 * orders are derived from seedOrder, so a change to the seed chats touches nearly every table
 * here.
 */
#include "chat_list_driver.h"

#include "core/components/notice_host.h"
#include "core/router/router.h"
#include "data/backend/demo_backend.h"
#include "state/chats_notifier.h"
#include "state/messages_notifier.h"

#include <QPointer>
#include <QQmlProperty>
#include <QTest>

using namespace chat_list_driver;

// The seed chats in display order: pinned c1 and c0, then the newest last message first.
static const QStringList seedOrder = {"c1", "c0", "c5", "c9", "c3", "c4", "c2", "c7", "c8", "c6"};

class TstChatListScreen : public QObject
{
    Q_OBJECT

    static QString joined(const QStringList &l) { return l.join(QLatin1Char(' ')); }

    // One flag or count of a chat as the chat list holds it; nothing for a chat that is gone.
    static QVariant chatField(TestApp &app, const QString &chatId, const QString &field)
    {
        // The chat is looked up afresh on each call, so a QTRY_ macro around this helper sees the
        // current value on every retry.
        const Chat *c = app.container().chats()->find(chatId);
        if (!c)
            return {};
        if (field == QLatin1String("pinned"))
            return c->pinned;
        if (field == QLatin1String("muted"))
            return c->muted;
        if (field == QLatin1String("archived"))
            return c->archived;
        if (field == QLatin1String("unreadCount"))
            return c->unreadCount;
        // An unknown field name gives the same invalid QVariant as a chat that is gone, and
        // toInt() turns it into 0. Compare the QVariant itself where that difference matters.
        return {};
    }

    // Opens the long-press menu of a chat and returns its labels, top to bottom.
    static QStringList openMenu(TestApp &app, const QString &chatId)
    {
        longPress(app, row(app, chatId));
        QStringList labels;
        // The order of the labels is the order of these keys; positions on the screen are not
        // read. An entry that is not visible adds an empty string, so the list keeps five places
        // and a comparison points at the missing one.
        for (const char *key : {"pin", "mute", "read", "archive", "delete"}) {
            QQuickItem *entry = app.findVisible(QStringLiteral("menu_") + QLatin1String(key));
            // Accessible.name is an attached property: QObject::property() cannot reach it, and
            // QQmlProperty needs the item's own QML context to resolve the name Accessible.
            labels << (entry ? QQmlProperty::read(entry, "Accessible.name", qmlContext(entry)).toString() : QString());
        }
        return labels;
    }

private slots:
    void showsTheChatsInDisplayOrder()
    {
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        // Orders are compared as one joined string because QCOMPARE on two lists reports only the
        // first differing index, while the string shows the whole order in a failure.
        QCOMPARE(joined(shownOrder(app)), joined(seedOrder));
        QVERIFY(!app.findVisible("emptyState"));
        // Badges and marks come from the chat: unread c1 shows its count, pinned c0 its pin.
        QCOMPARE(inRow(app, "c1", "unreadBadge", "visible").toBool(), true);
        // c1 is pinned as well, but its unread badge takes the place of the pin mark. Only a
        // pinned chat with nothing unread, such as c0, shows the pin.
        QCOMPARE(inRow(app, "c1", "pinMark", "visible").toBool(), false);
        QCOMPARE(inRow(app, "c0", "pinMark", "visible").toBool(), true);
        QCOMPARE(inRow(app, "c9", "mutedMark", "visible").toBool(), true);
        // "Siz: " marks a last message sent by the user. U+2068 and U+2069 isolate the text after
        // it, so a message in a right-to-left script cannot reorder the prefix; expected strings
        // must contain both characters.
        QCOMPARE(inRow(app, "c4", "previewText", "text").toString(),
                 QStringLiteral("Siz: \u2068Yubordim, pochtangizni tekshiring 📎\u2069"));
    }

    void emptyWhileLoading()
    {
        TestApp app(signedIn());
        QVERIFY(app.start());
        // The route is opened by hand to catch the time before the chats arrive. They come only
        // when the app's time has moved by chatsDelayMs, so the empty state must still be there
        // after settle(450) and go after advance().
        app.container().router()->go("/chats");
        TestApp::settle(450);
        QVERIFY(app.findVisible("emptyState"));
        app.advance(MockChatRepository::chatsDelayMs);
        QVERIFY(!app.findVisible("emptyState"));
        QTRY_COMPARE(joined(shownOrder(app)), joined(seedOrder));
    }

    void tapOpensTheChat()
    {
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        app.click(row(app, "c2"));
        QCOMPARE(app.container().router()->currentPath(), QStringLiteral("/chat/c2"));
        // Depth 2 means the chat was pushed on top of the list and did not replace it, so going
        // back returns to the list.
        QCOMPARE(app.container().router()->depth(), 2);
    }

    void menuLabelsFollowTheChat_data()
    {
        QTest::addColumn<QString>("chatId");
        QTest::addColumn<bool>("muteFirst");
        QTest::addColumn<QString>("pinLabel");
        QTest::addColumn<QString>("muteLabel");
        QTest::newRow("neither") << "c2" << false << "Pin qilish"
                                 << "Ovozsiz qilish";
        QTest::newRow("pinned") << "c1" << false << "Pin'dan olish"
                                << "Ovozsiz qilish";
        QTest::newRow("muted") << "c9" << false << "Pin qilish"
                               << "Ovozni yoqish";
        QTest::newRow("pinned and muted") << "c1" << true << "Pin'dan olish"
                                          << "Ovozni yoqish";
    }
    void menuLabelsFollowTheChat()
    {
        QFETCH(QString, chatId);
        QFETCH(bool, muteFirst);
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        // toggleMute flips the flag, so this relies on c1 starting unmuted, which the "pinned" row
        // confirms by expecting the label that offers muting. The menu must be opened afterwards,
        // as its labels are read only once.
        if (muteFirst)
            app.container().chats()->toggleMute(chatId);
        const QStringList labels = openMenu(app, chatId);
        QFETCH(QString, pinLabel);
        QFETCH(QString, muteLabel);
        // Only the first two labels depend on the chat's state; the other three are the same for
        // every row.
        QCOMPARE(labels, (QStringList{pinLabel, muteLabel, "O'qildi deb belgilash", "Arxivlash", "Chatni o'chirish"}));
    }

    void menuEntriesAct_data()
    {
        QTest::addColumn<QString>("chatId");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("notice");
        // Used by the rows whose action must leave every chat where it is: muting and reading
        // change a mark or a count, not the sort position.
        const QString seed = joined(seedOrder);
        // Pinned chats are sorted among themselves by last message, newest first. c2 lands between
        // c1 and c0 because its message is older than that of c1 and newer than that of c0, not
        // because it was pinned last.
        QTest::newRow("pin joins the pinned chats by time")
            << "c2"
            << "pin"
            << "pinned" << QVariant(true) << "c1 c2 c0 c5 c9 c3 c4 c7 c8 c6"
            << "";
        // Without its pin c0 falls back to its place by time, which is between c7 and c8, and c1
        // remains as the only pinned chat.
        QTest::newRow("unpin") << "c0"
                               << "pin"
                               << "pinned" << QVariant(false) << "c1 c5 c9 c3 c4 c2 c7 c0 c8 c6"
                               << "";
        QTest::newRow("mute") << "c2"
                              << "mute"
                              << "muted" << QVariant(true) << seed << "";
        QTest::newRow("unmute") << "c9"
                                << "mute"
                                << "muted" << QVariant(false) << seed << "";
        QTest::newRow("read") << "c9"
                              << "read"
                              << "unreadCount" << QVariant(0) << seed << "";
        // Archiving takes the chat out of the shown order but not out of the notifier: find("c2")
        // still returns it, with archived set.
        QTest::newRow("archive, no undo") << "c2"
                                          << "archive"
                                          << "archived" << QVariant(true) << "c1 c0 c5 c9 c3 c4 c7 c8 c6"
                                          << "\u2068Lavisa opa\u2069 arxivlandi";
    }
    void menuEntriesAct()
    {
        QFETCH(QString, chatId);
        QFETCH(QString, entry);
        QFETCH(QString, field);
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        openMenu(app, chatId);
        QVERIFY(app.clickOn("menu_" + entry));
        TestApp::settle(400);
        // Both the sheet and the entry must be gone before the list is read, as the action has to
        // close the menu by itself.
        QVERIFY(!app.findVisible("chatMenuSheet") && !app.findVisible("menu_" + entry));
        QFETCH(QVariant, expected);
        QCOMPARE(chatField(app, chatId, field), expected);
        QFETCH(QString, order);
        QTRY_COMPARE(joined(shownOrder(app)), order);
        QFETCH(QString, notice);
        NoticeHost *notices = app.container().notices();
        // An empty notice in the table means that no notice may be visible at all. The text is
        // compared only when one is expected.
        QCOMPARE(notices->visible(), !notice.isEmpty());
        if (!notice.isEmpty()) {
            QCOMPARE(notices->text(), notice);
            // Archiving from the menu shows the same text as archiving by swipe, but without the
            // button to undo it.
            QVERIFY(!app.findVisible("snackBarAction"));
        }
    }

    void swipeRightMarksReadAndTheRowStays()
    {
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        // The QPointer turns null if the row item is destroyed. Comparing it later with a fresh
        // row() lookup therefore proves that the same item is still in use, and that the list did
        // not rebuild it when the chat changed.
        QPointer<QQuickItem> c1 = row(app, "c1");
        QVERIFY(inRow(app, "c1", "unreadBadge", "visible").toBool());
        swipe(app, c1, 300);
        QTRY_COMPARE(chatField(app, "c1", "unreadCount").toInt(), 0);
        QTRY_COMPARE(swipePosition(c1), 0.0);
        QCOMPARE(row(app, "c1"), c1.data());
        QCOMPARE(joined(shownOrder(app)), joined(seedOrder));
        // Pinned and now read: the pin mark takes the badge's place.
        QCOMPARE(inRow(app, "c1", "unreadBadge", "visible").toBool(), false);
        QCOMPARE(inRow(app, "c1", "pinMark", "visible").toBool(), true);
    }

    void shortSwipeDoesNothing()
    {
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        QQuickItem *c1 = row(app, "c1");
        // 60 pixels stay below the distance at which a swipe acts, while the 300 used in the other
        // tests exceed it. The row must slide back and c1 must keep its two unread messages.
        swipe(app, c1, 60);
        QTRY_COMPARE(swipePosition(c1), 0.0);
        QCOMPARE(chatField(app, "c1", "unreadCount").toInt(), 2);
    }

    void swipeLeftArchivesAndBekorBringsItBack()
    {
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        swipe(app, row(app, "c2"), -300);
        QTRY_VERIFY(!shownOrder(app).contains("c2"));
        NoticeHost *notices = app.container().notices();
        QCOMPARE(notices->text(), QStringLiteral("\u2068Lavisa opa\u2069 arxivlandi"));
        // The bar fades in; on a loaded machine the row can be gone before its first frame.
        QQuickItem *undo = nullptr;
        // The assignment is inside the macro on purpose: it is repeated on each retry, so undo
        // ends up holding the button that was finally found.
        QTRY_VERIFY((undo = app.findVisible("snackBarAction")));
        QCOMPARE(QQmlProperty::read(undo, "Accessible.name", qmlContext(undo)).toString(), QStringLiteral("Bekor"));
        // Another chat moves in the meantime; the undo still puts c2 at its sorted place.
        app.container().chats()->togglePin("c7");
        app.click(undo);
        // c7 is now pinned and sits between c1 and c0 by time. c2 returns right after c4, with c8
        // next because c7 has left that place, so the position is sorted anew and not restored
        // from a remembered index.
        QTRY_COMPARE(joined(shownOrder(app)), QStringLiteral("c1 c7 c0 c5 c9 c3 c4 c2 c8 c6"));
        QVERIFY(!notices->visible());
        // The row was swiped far to the left when it went away, so it must come back closed and
        // not with its band still uncovered.
        QTRY_COMPARE(swipePosition(row(app, "c2")), 0.0);
    }

    // The bands a swipe uncovers belong to their row: once the list is gone,
    // so are they (they used to outlive it until exit, one pair per row swiped).
    void swipeBandsDieWithTheirRows()
    {
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        QList<QPointer<QObject>> bands;
        // These swipes keep all three rows in the list. To the right a chat is only marked read,
        // and 60 pixels to the left are too short to archive c5, yet far enough to create its
        // band.
        for (const auto &[id, dx] : {std::pair{"c1", 300}, std::pair{"c0", 300}, std::pair{"c5", -60}}) {
            QQuickItem *r = row(app, id);
            QVERIFY(r);
            swipe(app, r, dx);
            QTRY_COMPARE(swipePosition(r), 0.0);
            auto *sw = qvariant_cast<QObject *>(r->property("swipe"));
            QVERIFY(sw);
            for (const char *side : {"leftItem", "rightItem"}) {
                if (auto *band = qvariant_cast<QObject *>(sw->property(side)))
                    bands << band;
            }
        }
        // One band for each swiped row: the item on the side that was not uncovered does not
        // exist. Were both sides created up front, this would be 6.
        QCOMPARE(bands.size(), 3);
        app.container().router()->go("/settings");
        QTRY_COMPARE(app.currentScreen(), QStringLiteral("SettingsScreen"));
        QTRY_VERIFY(!app.find("chatList"));
        // Objects owned by the QML engine may stay until its garbage collector runs, so it is run
        // here, after the list itself has gone. The QTRY below then leaves time for deferred
        // deletions.
        app.engine()->collectGarbage();
        for (const QPointer<QObject> &band : bands)
            QTRY_VERIFY2(band.isNull(), qPrintable(band ? band->objectName() : QString()));
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("kept");
        QTest::newRow("Bekor") << "confirmCancel" << true;
        // An empty answer stands for a click near the window's corner, outside the dialog, which
        // must count as a refusal.
        QTest::newRow("tap outside") << "" << true;
        QTest::newRow("O'chirish") << "confirmAccept" << false;
    }
    void deleteAsksFirst()
    {
        QFETCH(QString, answer);
        QFETCH(bool, kept);
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        openMenu(app, "c2");
        QVERIFY(app.clickOn("menu_delete"));
        TestApp::settle(400);
        QQuickItem *accept = app.findVisible("confirmAccept");
        QVERIFY(accept);
        QCOMPARE(QQmlProperty::read(accept, "Accessible.name", qmlContext(accept)).toString(),
                 QStringLiteral("O'chirish"));
        QVERIFY(visibleText(app, "\u2068Lavisa opa\u2069 bilan suhbat o'chirilsinmi?"));
        QVERIFY(visibleText(app, "Chatni o'chirish"));
        if (answer.isEmpty())
            QTest::mouseClick(app.window(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
        else
            QVERIFY(app.clickOn(answer));
        TestApp::settle(400);
        QVERIFY(!app.findVisible("confirmAccept"));
        // Unlike an archived chat, a deleted one is gone from the notifier too, so both the stored
        // chat and its row are checked.
        QCOMPARE(app.container().chats()->find("c2") != nullptr, kept);
        QTRY_COMPARE(shownOrder(app).contains("c2"), kept);
    }

    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("shown");
        QTest::newRow("lower case") << "borimat"
                                    << "c1";
        QTest::newRow("upper case") << "BORIMAT"
                                    << "c1";
        QTest::newRow("anywhere, in display order") << "opa"
                                                    << "c2 c8";
        // The query is matched as typed. " opa" is found where the word follows another one, but
        // "opa " is not, as nothing comes after it in those titles.
        QTest::newRow("leading space is kept") << " opa"
                                               << "c2 c8";
        QTest::newRow("trailing space is kept") << "opa "
                                                << "";
        QTest::newRow("emoji in a group title") << "🎉"
                                                << "c9";
        QTest::newRow("non-Latin letters") << "ЛАВИСА"
                                           << "";
        QTest::newRow("no untitled group among the seed") << "GURUH"
                                                          << "";
        QTest::newRow("message text is not searched") << "choyxona"
                                                      << "";
    }
    void search()
    {
        QFETCH(QString, query);
        QFETCH(QString, shown);
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        QVERIFY(!app.findVisible("searchField"));
        QVERIFY(app.clickOn("Qidirish"));
        QQuickItem *field = app.findVisible("searchField");
        QVERIFY(field);
        // Opening the search must focus the field by itself, since the keys typed next go to
        // whichever item has the focus.
        QVERIFY(field->hasActiveFocus());
        typeCodePoints(app, query);
        // The emoji row makes this check matter: that character takes two UTF-16 units, and the
        // field must receive them as a whole pair.
        QCOMPARE(field->property("text").toString(), query);
        QTRY_COMPARE(joined(shownOrder(app)), shown);
        // No separate message for a search without hits: the empty state.
        QCOMPARE(app.findVisible("emptyState") != nullptr, shown.isEmpty());

        QVERIFY(app.clickOn("Qidiruvni yopish"));
        QVERIFY(!app.findVisible("searchField"));
        QVERIFY(app.findVisible("appTitle"));
        QTRY_COMPARE(joined(shownOrder(app)), joined(seedOrder));
        QVERIFY(app.clickOn("Qidirish"));
        // Closing the search drops the query, so a reopened field starts empty. Leaving for
        // another page does not drop it, as the next test shows.
        QCOMPARE(app.findVisible("searchField")->property("text").toString(), QString());
    }

    void searchSurvivesAPushedPage()
    {
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        QVERIFY(app.clickOn("Qidirish"));
        app.typeText("opa");
        QTRY_COMPARE(joined(shownOrder(app)), QStringLiteral("c2 c8"));
        app.click(row(app, "c8"));
        TestApp::settle(450);
        // The chat opened from the filtered list is popped again. The list below must have kept
        // its search field, query and filter all the while.
        QVERIFY(app.container().router()->pop());
        TestApp::settle(450);
        QCOMPARE(app.findVisible("searchField")->property("text").toString(), QStringLiteral("opa"));
        QCOMPARE(joined(shownOrder(app)), QStringLiteral("c2 c8"));
    }

    void comingSoonButtons_data()
    {
        QTest::addColumn<bool>("emptyList");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("notice");
        QTest::newRow("new chat") << false << "newChatButton"
                                  << "Yangi suhbat — keyingi bosqichda";
        QTest::newRow("contacts of the empty state") << true << "contactsButton"
                                                     << "Kontaktlar — keyingi bosqichda";
    }
    void comingSoonButtons()
    {
        QFETCH(bool, emptyList);
        QFETCH(QString, button);
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        // The contacts button belongs to the empty state, so every seed chat is deleted first to
        // bring it up.
        if (emptyList) {
            for (const QString &id : seedOrder)
                app.container().chats()->deleteChat(id);
        }
        QCOMPARE(app.findVisible("emptyState") != nullptr, emptyList);
        const int depth = app.container().router()->depth();
        QVERIFY(app.clickOn(button));
        QFETCH(QString, notice);
        QCOMPARE(app.container().notices()->text(), notice);
        // These buttons only show a notice; the depth taken before the click proves that no page
        // was pushed.
        QCOMPARE(app.container().router()->depth(), depth);
    }

    void replyInC2MovesAndUpdatesTheSameRow()
    {
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        QPointer<QQuickItem> c2 = row(app, "c2");
        MessagesNotifier *messages = app.container().messages("c2");
        // The messages of c2 have to be loaded before one is sent, so their delay is passed first.
        app.advance(MockChatRepository::messagesDelayMs);
        messages->send("Salom, opa");
        app.advance(1);
        // The new message makes c2 the newest of the unpinned chats. It moves up to index 2, just
        // below the pinned c1 and c0, which stay on top whatever their times are.
        QTRY_COMPARE(joined(shownOrder(app)), QStringLiteral("c1 c0 c2 c5 c9 c3 c4 c7 c8 c6"));
        QCOMPARE(row(app, "c2"), c2.data());
        QCOMPARE(inRow(app, "c2", "previewText", "text").toString(), QStringLiteral("Siz: \u2068Salom, opa\u2069"));
        QCOMPARE(inRow(app, "c2", "statusIcon", "visible").toBool(), true);

        struct Step
        {
            qint64 at;
            int status;
            bool typing;
        };
        // Step times count from the send, and the advance(1) above has already used one
        // millisecond. Each step moves by the difference: 1, then sentDelayMs - 1, then
        // readDelayMs - sentDelayMs. The delays must therefore rise from sent to read to reply.
        qint64 now = 1;
        for (const Step &s : {Step{DemoBackend::sentDelayMs, int(MessageStatus::Sent), false},
                              Step{DemoBackend::readDelayMs, int(MessageStatus::Read), true}}) {
            app.advance(s.at - now);
            now = s.at;
            QCOMPARE(inRow(app, "c2", "statusIcon", "status").toInt(), s.status);
            QCOMPARE(inRow(app, "c2", "typingLine", "visible").toBool(), s.typing);
            // The typing line and the preview share one place in the row, so exactly one of them
            // is visible at each step.
            QCOMPARE(inRow(app, "c2", "previewText", "visible").toBool(), !s.typing);
        }
        app.advance(DemoBackend::replyDelayMs - now);
        QCOMPARE(inRow(app, "c2", "typingLine", "visible").toBool(), false);
        const QString reply = inRow(app, "c2", "previewText", "text").toString();
        // The wording of the reply is left open. It only has to be there and to lack the prefix of
        // the user's own messages; for the same reason the status icon disappears.
        QVERIFY2(!reply.isEmpty() && !reply.startsWith("Siz: "), qPrintable(reply));
        QCOMPARE(inRow(app, "c2", "statusIcon", "visible").toBool(), false);
        QCOMPARE(row(app, "c2"), c2.data());
        QCOMPARE(shownOrder(app).indexOf("c2"), 2);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it,
// or the program does not link.
QTEST_MAIN(TstChatListScreen)
#include "tst_chat_list_screen.moc"

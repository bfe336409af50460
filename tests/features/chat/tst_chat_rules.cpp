/*
 * Checks the chat feature's rules in plain C++, with no window or QML involved. Most tests are
 * data-driven: a _data slot fills a table and the slot of the same name runs once per row against
 * static functions of ChatComposer, ChatScreenActions or MessageListModel. The tests about
 * replying, editing, highlighting and missing messages instead build an Env, which wires
 * ChatScreenActions to an AppContainer on a manual clock. There an action reaches the messages
 * notifier, and the test flushes the clock before it reads the result back from the notifier's
 * state or from the actions object.
 */
#include "app/app_container.h"
#include "core/utils/message_words.h"
#include "data/repositories/mock_chat_repository.h"
#include "features/chat/chat_composer.h"
#include "features/chat/chat_screen_actions.h"
#include "features/chat/message_list_model.h"
#include "platform/manual_time.h"
#include "platform/memory_preferences_store.h"
#include "state/messages_notifier.h"

#include <QSignalSpy>
#include <QTest>

using KeyAction = ChatComposer::KeyAction;

class TstChatRules : public QObject
{
    Q_OBJECT

    static Message msg(const QString &sender, MessageType type, const QString &text = QStringLiteral("x"))
    {
        // The id and the time are the same for every message built here. The 09:05 matters: the
        // description test expects exactly that text, so changing the time breaks it.
        Message m;
        m.id = QStringLiteral("m");
        m.senderId = sender;
        m.type = type;
        m.text = text;
        m.time = QDateTime(QDate(2024, 5, 15), QTime(9, 5));
        return m;
    }

    // Members are built in the order they are declared and destroyed in reverse. The app takes the
    // address of prefs and the clock, so both must stand above it; actions comes last because it
    // is bound to the app.
    struct Env
    {
        MemoryPreferencesStore prefs;
        ManualTime time{QDateTime(QDate(2024, 5, 15), QTime(12, 0))};
        AppContainer app{&prefs, time, time};
        ChatScreenActions actions;
        explicit Env(const QString &chatId)
        {
            actions.bind(app);
            actions.setChatId(chatId);
            // The constructor moves the clock by the mock repository's chat delay and flushes, so
            // a test body can use ids such as c1m7 at once, without waiting itself.
            time.advance(MockChatRepository::chatsDelayMs);
            time.flush();
        }
        // Looks the notifier up by the id that actions holds, so it follows setChatId() and needs
        // that call to come first.
        MessagesNotifier &messages() { return *app.messages(actions.chatId()); }
        const Message *find(const QString &id)
        {
            // Scans the current state in order and gives nullptr when no id matches. Tests call it
            // again after each change instead of keeping the pointer, since an edit may replace
            // the stored message.
            for (const Message &m : messages().state()) {
                if (m.id == id)
                    return &m;
            }
            return nullptr;
        }
    };

private slots:
    void menuFollowsOwnerAndType_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<MessageType>("type");
        QTest::addColumn<QStringList>("keys");
        // What someone else's message offers, whatever its type: neither edit nor delete. Both
        // incoming rows share this list, so a difference between text and file would show up as a
        // failure.
        const QStringList incoming{"reply", "copy", "forward", "pin"};
        QTest::newRow("own text") << "me" << MessageType::Text
                                  << QStringList{"reply", "copy", "forward", "edit", "pin", "delete"};
        // Own messages without editable text lose only "edit"; the order of the rest stays the
        // same, and the comparison below is sensitive to order.
        QTest::newRow("own photo") << "me" << MessageType::Photo
                                   << QStringList{"reply", "copy", "forward", "pin", "delete"};
        QTest::newRow("own voice") << "me" << MessageType::Voice
                                   << QStringList{"reply", "copy", "forward", "pin", "delete"};
        QTest::newRow("incoming text") << "u1" << MessageType::Text << incoming;
        QTest::newRow("incoming file") << "u1" << MessageType::File << incoming;
    }
    void menuFollowsOwnerAndType()
    {
        QFETCH(QString, sender);
        QFETCH(MessageType, type);
        QFETCH(QStringList, keys);
        QStringList got;
        // Starts true and is and-ed with each entry, so one mismatch keeps it false to the end. It
        // works both ways: delete must be marked as dangerous, and an incoming menu, having no
        // delete, must hold no dangerous entry.
        bool dangerOnlyOnDelete = true;
        for (const auto &e : ChatScreenActions::menuFor(msg(sender, type))) {
            got << e.key;
            dangerOnlyOnDelete &= e.danger == (e.key == QLatin1String("delete"));
        }
        QCOMPARE(got, keys);
        QVERIFY(dangerOnlyOnDelete);
    }

    void failedOwnMessageOffersSendAgainFirst()
    {
        Message m = msg("me", MessageType::Text);
        m.status = MessageStatus::Failed;
        const QList<MessageMenuEntry> entries = ChatScreenActions::menuFor(m);
        // The position is part of the rule: resend must come before reply, which otherwise opens
        // the menu.
        QCOMPARE(entries.constFirst().key, QStringLiteral("resend"));
        QCOMPARE(entries.constFirst().label, QStringLiteral("Qayta yuborish"));
        QVERIFY(!entries.constFirst().danger);
        // The same failed status on an incoming message must not add the entry, which shows that
        // the rule looks at the owner as well as the status.
        Message incoming = msg("u1", MessageType::Text);
        incoming.status = MessageStatus::Failed;
        QVERIFY(ChatScreenActions::menuFor(incoming).constFirst().key != QLatin1String("resend"));
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<KeyAction>("action");
        // The key and modifier columns are declared as int, and a test row accepts only values of
        // exactly the column's type. That is why the Qt enums are converted in each row.
        const int none = Qt::NoModifier;
        QTest::newRow("Enter sends") << int(Qt::Key_Return) << none << false << false << KeyAction::Send;
        // An empty field still answers Send, so the key is consumed and no line break gets into
        // the field. Whether there is anything to send is decided separately, by sendable().
        QTest::newRow("Enter on empty still taken") << int(Qt::Key_Return) << none << false << true << KeyAction::Send;
        // Auto-repeat is swallowed rather than passed on; passed on, a held Enter would fill the
        // field with line breaks right after the send.
        QTest::newRow("held Enter adds nothing") << int(Qt::Key_Return) << none << true << false << KeyAction::Swallow;
        QTest::newRow("Ctrl+Enter sends")
            << int(Qt::Key_Return) << int(Qt::ControlModifier) << false << false << KeyAction::Send;
        QTest::newRow("Shift+Enter breaks the line")
            << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false << false << KeyAction::PassOn;
        // Qt reports the main key as Key_Return and the keypad one as Key_Enter, so the two can be
        // given different meanings.
        QTest::newRow("keypad Enter breaks the line")
            << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << false << KeyAction::PassOn;
        QTest::newRow("Up in empty field edits") << int(Qt::Key_Up) << none << false << true << KeyAction::EditNewest;
        QTest::newRow("Up with a draft moves the cursor")
            << int(Qt::Key_Up) << none << false << false << KeyAction::PassOn;
        // The field is empty here, yet the result is not EditNewest: a Shift modifier outranks the
        // emptiness rule.
        QTest::newRow("Shift+Up selects")
            << int(Qt::Key_Up) << int(Qt::ShiftModifier) << false << true << KeyAction::PassOn;
        QTest::newRow("End with a draft") << int(Qt::Key_End) << none << false << false << KeyAction::PassOn;
        QTest::newRow("End when empty") << int(Qt::Key_End) << none << false << true << KeyAction::ToNewest;
        // With Ctrl the draft no longer matters, while plain End goes to the newest message only
        // from an empty field.
        QTest::newRow("Ctrl+End") << int(Qt::Key_End) << int(Qt::ControlModifier) << false << false
                                  << KeyAction::ToNewest;
        QTest::newRow("PageUp") << int(Qt::Key_PageUp) << none << false << false << KeyAction::PageUp;
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << none << false << false << KeyAction::PageDown;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << none << false << false << KeyAction::Escape;
        QTest::newRow("letters") << int(Qt::Key_A) << none << false << true << KeyAction::PassOn;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(bool, repeat);
        QFETCH(bool, empty);
        QFETCH(KeyAction, action);
        QCOMPARE(ChatComposer::keyAction(key, mods, repeat, empty), action);
    }

    void sendableTrims_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sent");
        QTest::newRow("spaces only") << "   "
                                     << "";
        QTest::newRow("line breaks only") << "\n \n"
                                          << "";
        QTest::newRow("ends trimmed, inside kept") << "  a  b\nc \n"
                                                   << "a  b\nc";
        QTest::newRow("markup stays text") << "<b>x</b>"
                                           << "<b>x</b>";
        // The limit counts QString units, which are UTF-16 code units, so an emoji outside the
        // basic plane takes two of them.
        const int max = MessageLimits::maxTextLength;
        QTest::newRow("at the limit") << QString(max, QLatin1Char('a')) << QString(max, QLatin1Char('a'));
        QTest::newRow("a megabyte: the limit") << QString(1 << 20, QLatin1Char('a')) << QString(max, QLatin1Char('a'));
        // Proves that trimming comes before cutting. Cut first, the two leading spaces would use
        // up two places and only max - 2 letters would remain.
        QTest::newRow("padding does not count") << "  " + QString(max, QLatin1Char('a')) + "\n\n"
                                                << QString(max, QLatin1Char('a'));
        // An emoji across the limit goes whole, never as half a pair.
        QTest::newRow("pair across the limit")
            << QString(max - 1, QLatin1Char('a')) + QStringLiteral("😀b") << QString(max - 1, QLatin1Char('a'));
    }
    void sendableTrims()
    {
        QFETCH(QString, text);
        QFETCH(QString, sent);
        QCOMPARE(ChatComposer::sendable(text), sent);
    }

    // One line stands for a message in the list and in a reply quote: a long
    // text is cut there, and with it the list row's accessible name.
    void oneLineNamesAreShort()
    {
        const Message long4096 = msg("u1", MessageType::Text, QString(MessageLimits::maxTextLength, QLatin1Char('w')));
        const QString word = messageTypeWord(long4096);
        // The extra one is the ellipsis, which is added after the cut and not counted in
        // excerptLength.
        QCOMPARE(word.size(), excerptLength + 1);
        QVERIFY(word.endsWith(QChar(0x2026)));
        QCOMPARE(messageTypeWord(msg("u1", MessageType::Text, "salom")), "salom");
        // The input is excerptLength + 1 units long, because the emoji takes two. A cut at
        // excerptLength would fall between its halves, so it moves back by one and leaves
        // excerptLength - 1 letters before the ellipsis.
        QCOMPARE(excerpt(QString(excerptLength - 1, QLatin1Char('a')) + QStringLiteral("😀")),
                 QString(excerptLength - 1, QLatin1Char('a')) + QChar(0x2026));
    }

    void emojiGoesBeforeTheSelection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("at");
        QTest::newRow("cursor") << "abc" << 1 << 1 << 1;
        QTest::newRow("selection") << "abcd" << 1 << 3 << 1;
        // Start and end may come in either order; the smaller one counts, so 3 and 1 give 1.
        QTest::newRow("selection made backwards") << "abcd" << 3 << 1 << 1;
        // A negative position means there is no cursor to go by, and the emoji is added at the
        // end: 3 for "abc". The next row gets the same 3 by limiting 7 to the text's length.
        QTest::newRow("no valid selection") << "abc" << -1 << -1 << 3;
        QTest::newRow("beyond the text") << "abc" << 7 << 7 << 3;
        // The units are a at 0, the emoji at 1 and 2, and b at 3. Position 2 lies between the
        // emoji's halves, so the insertion steps back to 1.
        QTest::newRow("inside a surrogate pair") << QStringLiteral("a😀b") << 2 << 2 << 1;
    }
    void emojiGoesBeforeTheSelection()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, at);
        QCOMPARE(ChatComposer::emojiInsertion(text, start, end), at);
    }

    void emojiPanelHoldsTheHeartWithItsSelector()
    {
        const QStringList e = ChatComposer::emojis();
        QCOMPARE(e.size(), 24);
        // The heart is two code points: U+2764 and the variation selector U+FE0F, which asks for
        // the coloured emoji form. Without the selector many fonts draw a plain black heart.
        QCOMPARE(e.at(11), QString::fromUtf8("\u2764\uFE0F"));
        QCOMPARE(e.first(), QStringLiteral("😀"));
        QCOMPARE(e.last(), QStringLiteral("📌"));
    }

    void bubblesReadAsOneItem_data()
    {
        QTest::addColumn<MessageType>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("text") << MessageType::Text << "Salom"
                              << "Salom";
        QTest::newRow("photo") << MessageType::Photo << ""
                               << "Rasm";
        QTest::newRow("photo with caption") << MessageType::Photo << "Bu men"
                                            << "Rasm: Bu men";
        // A voice message ignores its text, while a photo appends it as a caption and a file uses
        // it as its name.
        QTest::newRow("voice") << MessageType::Voice << "ignored"
                               << "Ovozli xabar";
        QTest::newRow("file") << MessageType::File << ""
                              << "Fayl: hujjat.pdf";
        QTest::newRow("named file") << MessageType::File << "reja.docx"
                                    << "Fayl: reja.docx";
    }
    void bubblesReadAsOneItem()
    {
        QFETCH(MessageType, type);
        QFETCH(QString, text);
        QFETCH(QString, spoken);
        QCOMPARE(MessageListModel::accessibleText(msg("u1", type, text)), spoken);
    }

    void descriptionSaysWhoWhenAndState()
    {
        Message m = msg("me", MessageType::Text);
        m.status = MessageStatus::Sent;
        // The parts are joined in a fixed order: name, time, the edited mark if set, then the
        // delivery state. The time comes from msg().
        QCOMPARE(MessageListModel::accessibleDescription(m, "Siz"), QStringLiteral("Siz, 09:05, yuborildi"));
        m.edited = true;
        m.status = MessageStatus::Read;
        QCOMPARE(MessageListModel::accessibleDescription(m, "Siz"),
                 QStringLiteral("Siz, 09:05, tahrirlangan, o'qildi"));
        // Someone else's message has no delivery state to report, so the description ends after
        // the time.
        QCOMPARE(MessageListModel::accessibleDescription(msg("u1", MessageType::Text), "Borimat"),
                 QStringLiteral("Borimat, 09:05"));
    }

    void replyAndEditExcludeEachOther()
    {
        Env env("c1");
        // The spy must exist before the first startEdit(), as it records only signals emitted
        // after its creation.
        QSignalSpy edits(&env.actions, &ChatScreenActions::editStarted);
        env.actions.startReply("c1m7");
        QCOMPARE(env.actions.mode(), ChatScreenActions::Mode::Reply);
        QCOMPARE(env.actions.barTitle(), QStringLiteral("Borimat"));
        env.actions.startEdit("c1m5");
        QCOMPARE(env.actions.mode(), ChatScreenActions::Mode::Edit);
        QCOMPARE(env.actions.replyToId(), QString());
        QCOMPARE(env.actions.barTitle(), QStringLiteral("Tahrirlash"));
        // One signal for one edit, carrying the message's current text, which is what a field
        // would be filled with.
        QCOMPARE(edits.size(), 1);
        QCOMPARE(edits.at(0).at(0).toString(), QStringLiteral("Tez orada birinchi versiyani yuboraman"));
        // Someone else's message is never edited.
        env.actions.startEdit("c1m7");
        // A refused edit leaves the edit in progress as it was; it does not fall back to no mode
        // at all.
        QCOMPARE(env.actions.editingId(), QStringLiteral("c1m5"));
        env.actions.startReply("c1m5");
        QCOMPARE(env.actions.editingId(), QString());
        QCOMPARE(env.actions.barTitle(), QStringLiteral("Siz"));
    }

    void sendRepliesOrEdits()
    {
        Env env("c1");
        env.actions.startReply("c1m7");
        env.actions.send("Boraman");
        // The result is read only after this flush, so that work queued by send() has run.
        env.time.flush();
        QCOMPARE(env.actions.mode(), ChatScreenActions::Mode::None);
        const Message &sent = env.messages().state().constLast();
        QCOMPARE(sent.replyToId.value_or(QString()), QStringLiteral("c1m7"));
        QCOMPARE(env.actions.lastSentId(), sent.id);

        // The same send() call now changes c1m5 in place, because the mode decides between a new
        // message and an edit.
        env.actions.startEdit("c1m5");
        env.actions.send("Ertaga yuboraman");
        env.time.flush();
        QCOMPARE(env.actions.mode(), ChatScreenActions::Mode::None);
        QCOMPARE(env.find("c1m5")->text, QStringLiteral("Ertaga yuboraman"));
        QVERIFY(env.find("c1m5")->edited);
    }

    void highlightEndsAfterItsTimeAndRestarts()
    {
        Env env("c1");
        env.actions.highlight("c1m3");
        // The second highlight starts 1000 ms into the first. If the first countdown were still
        // running, it would clear the id 400 ms later, at 1400; the check after another 1399 ms
        // would then find it empty.
        env.time.advance(1000);
        env.actions.highlight("c1m1");
        QCOMPARE(env.actions.highlightId(), QStringLiteral("c1m1"));
        env.time.advance(1399);
        QCOMPARE(env.actions.highlightId(), QStringLiteral("c1m1"));
        env.time.advance(1);
        QCOMPARE(env.actions.highlightId(), QString());
    }

    void gonePartsAreSafe()
    {
        Env env("c1");
        // An unknown id leaves the mode untouched and gives an empty menu. The runEntry() call
        // below has no check of its own: it passes by returning.
        env.actions.startReply("nope");
        QCOMPARE(env.actions.mode(), ChatScreenActions::Mode::None);
        QVERIFY(env.actions.menuEntries("nope").isEmpty());
        env.actions.runEntry("copy", "nope");
        // Replying to a message deleted meanwhile still sends; the quote is simply gone.
        env.actions.startReply("c1m7");
        // The deletion must come after startReply(), so that the reply target exists when chosen
        // and is gone when the message is sent.
        env.messages().deleteMessage("c1m7");
        env.time.flush();
        env.actions.send("Hali shu yerdamisiz?");
        env.time.flush();
        QCOMPARE(env.messages().state().constLast().text, QStringLiteral("Hali shu yerdamisiz?"));
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included at the end,
// after the full class definition.
QTEST_MAIN(TstChatRules)
#include "tst_chat_rules.moc"

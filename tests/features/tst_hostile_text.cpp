/*
 * Drives one whole run of the app per row of awkward strings and pastes the row's string into
 * every field on the way. The expected values come from the app's own helpers (PhoneFormat,
 * CodeInput, ChatComposer, AmountInput), so the screens are checked against those helpers and not
 * against fixed results. Each step leaves the app on the screen the next one needs, so the order
 * matters. Where the pasted text can't get past a screen, ordinary input is typed in its place.
 */
#include "core/router/router.h"
#include "core/utils/bidi_isolate.h"
#include "core/utils/message_words.h"
#include "features/auth/code_input.h"
#include "features/auth/phone_format.h"
#include "features/auth/profile_setup.h"
#include "features/chat/chat_composer.h"
#include "features/chat/chat_screen_driver.h"
#include "features/wallet/amount_input.h"
#include "state/session_notifier.h"

#include <QQmlProperty>
#include <QTest>

using namespace chat_screen_driver;

// Hostile text through every way in: sent as a message, typed into the
// search, the phone, code and amount fields and as a profile name. Wherever
// it shows, it shows as the characters given (never as markup), stays inside
// its row or bubble, and the app carries on.
class TstHostileText : public QObject
{
    Q_OBJECT

    static void table()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("bold markup") << "<b>qalin</b> matn";
        QTest::newRow("image markup") << "<img src=\"file:///etc/passwd\" width=900 height=900>";
        QTest::newRow("link markup") << "<a href=\"https://example.com\">bosing</a>";
        QTest::newRow("entities") << "&lt;b&gt; &amp; &#x202E; &nbsp;";
        QTest::newRow("style sheet") << "<style>*{color:red;font-size:90px}</style>matn";
        QTest::newRow("html document")
            << "<html><body><h1>Sarlavha</h1><table><tr><td>x</td></tr></table></body></html>";
        QTest::newRow("right-to-left override") << "Ali\u202EusbaT Z";
        QTest::newRow("unclosed embedding") << "\u202B\u0633\u0644\u0627\u0645 dunyo";
        QTest::newRow("Arabic with digits") << "\u0645\u0631\u062D\u0628\u0627 123 salom";
        QTest::newRow("zero-width characters") << "a\u200Bb\u200Cc\u200Dd\uFEFFe\u2060f";
        // Eight marks repeated twelve times put 96 combining marks on one letter.
        QTest::newRow("stacked combining marks")
            << "Z" + QString("\u0351\u0364\u036B\u0310\u0300\u0301\u0302\u0303").repeated(12) + "algo";
        QTest::newRow("ZWJ emoji sequences")
            << "👨‍👩‍👧‍👦 👩🏽‍💻 🏳️‍🌈 🇺🇿 👍🏿";
        // Built from a QChar because half a surrogate pair has no valid UTF-8 form and so can't
        // stand in a string literal.
        QTest::newRow("lone high surrogate") << QString(QChar(0xD83D)) + "x";
        QTest::newRow("lone low surrogate") << "a" + QString(QChar(0xDC00));
        // Assembled in parts, since a plain C string would end at the NUL and lose the "b".
        QTest::newRow("NUL") << QString("a") + QChar(0) + "b";
        QTest::newRow("100 000 characters") << QString(100000, u'w');
        QTest::newRow("1 000 line breaks") << QString("qator\n").repeated(1000) + "oxiri";
        // The first nine digits are 901234567, the same number the run types by hand later; five
        // more follow.
        QTest::newRow("digits among markup") << "<b>90</b> 123-45-67 <i>00000</i>";
        QTest::newRow("other scripts' digits") << "\u0660\u0661\u0662\u0663\u0664 \u06F9\u06F0 12";
        QTest::newRow("tabs and carriage returns") << "a\tb\r\nc\rd";
        QTest::newRow("only blanks and a zero width") << "   \u200B  ";
        // Each of these emoji takes two UTF-16 units, so the row is 4,000 units long and a cut at
        // an odd length would halve one.
        QTest::newRow("2 000 emoji, no break") << QString("😀").repeated(2000);
        // The doubled backslash keeps the last item as six literal characters and not the letter
        // A.
        QTest::newRow("format placeholders") << "%1 %n %s {0} ${x} \\u0041";
    }

    // Returns null after a warning that names the item. The check helpers test for null
    // themselves; other callers have to do so before using the result.
    static QQuickItem *visible(TestApp &app, const QString &name)
    {
        QQuickItem *item = app.findVisible(name);
        if (!item)
            qWarning("not on screen: %s", qPrintable(name));
        return item;
    }

    // A text item shows `expected` as plain text and draws inside `frame`.
    static void checkShown(QQuickItem *text, const QString &expected, QQuickItem *frame)
    {
        // A failed check returns from this helper only: the row is recorded as failed, but the
        // calling test goes on.
        QVERIFY(text && frame);
        QCOMPARE(text->property("text").toString(), expected);
        // An equal text property doesn't prove how the string is drawn, so the format is checked
        // as well.
        QCOMPARE(text->property("textFormat").toInt(), int(Qt::PlainText));
        // One unit of slack absorbs rounding in the text layout.
        QVERIFY2(
            text->property("paintedWidth").toReal() <= text->width() + 1,
            qPrintable(
                QStringLiteral("painted %1 in %2").arg(text->property("paintedWidth").toReal()).arg(text->width())));
        // Both rectangles are mapped to the scene, as the two items may have different parents.
        // Only the left and right edges are compared.
        const QRectF inner = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
        const QRectF outer = frame->mapRectToScene(QRectF(0, 0, frame->width(), frame->height()));
        QVERIFY2(inner.left() >= outer.left() - 1 && inner.right() <= outer.right() + 1,
                 qPrintable(QStringLiteral("x %1..%2 outside %3..%4")
                                .arg(inner.left())
                                .arg(inner.right())
                                .arg(outer.left())
                                .arg(outer.right())));
    }

    // A field holds `expected` and stays inside its box.
    static void checkField(QQuickItem *field, const QString &expected, QQuickItem *box)
    {
        QVERIFY(field && box);
        QCOMPARE(field->property("text").toString(), expected);
        const QRectF inner = field->mapRectToScene(QRectF(0, 0, field->width(), field->height()));
        const QRectF outer = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
        QVERIFY(inner.left() >= outer.left() - 1 && inner.right() <= outer.right() + 1);
        // The bottom edge counts too, so pasted line breaks can't make the field grow out of its
        // box.
        QVERIFY(inner.bottom() <= outer.bottom() + 1);
    }

    // Waits for the named screen and for the page stack to finish its transition, so that input
    // isn't sent to a page still moving. The stack is looked up once; if it isn't found, the wait
    // runs its full 20 seconds and returns false.
    static bool waitForScreen(TestApp &app, const QString &screen)
    {
        QQuickItem *stack = app.find(QStringLiteral("pageStack"));
        return QTest::qWaitFor(
            [&] { return app.currentScreen() == screen && stack && !stack->property("busy").toBool(); }, 20000);
    }

    static void selectAll(TestApp &app) { app.key(Qt::Key_A, Qt::ControlModifier); }

private slots:
    void everyWayIn_data() { table(); }
    // One run from the phone screen to the wallet, giving the same text at
    // every step: the phone, code and name fields, the name in the drawer,
    // a message and its chat list line, the search and the amount.
    void everyWayIn()
    {
        QFETCH(QString, input);
        TestApp app({{"onboarding_seen", true}});
        QVERIFY(app.start());
        app.advance(1500);
        QVERIFY(waitForScreen(app, "PhoneScreen"));
        // No click comes first, so the paste relies on the screen having given its field the
        // focus.
        app.paste(input);
        TestApp::settle(50);
        const PhoneCountry &uz = PhoneFormat::countries().first();
        checkField(visible(app, "phoneField"), PhoneFormat::fromInput(input, uz), visible(app, "numberBox"));
        // Replaces whatever the paste left with a fixed number, so every row gets past this
        // screen.
        selectAll(app);
        app.typeText("901234567");
        app.key(Qt::Key_Return);
        QVERIFY(waitForScreen(app, "OtpScreen"));

        app.paste(input);
        TestApp::settle(50);
        const QString code = CodeInput::filter(QString(), input);
        // A complete code moves the app on by itself, so the field is read only when digits are
        // missing. If the filter keeps 3 characters, length - 3 zeros are typed.
        if (code.size() < CodeInput::length) {
            QCOMPARE(app.find("codeField")->property("text").toString(), code);
            // Only the missing digits: the rest would land in the name field.
            app.typeText(QString(CodeInput::length - code.size(), u'0'));
        }
        QVERIFY(waitForScreen(app, "ProfileSetupScreen"));

        app.paste(input);
        TestApp::settle(50);
        QQuickItem *first = visible(app, "firstNameField");
        QVERIFY(first);
        const QString typed = first->property("text").toString();
        QVERIFY(typed.size() <= ProfileSetup::nameLimit);
        // The field may cut the text short but not alter it, hence a prefix check.
        QVERIFY2(input.startsWith(typed), "the name field changed what was pasted");
        // A high surrogate at the end is accepted only if the whole input was kept, because then
        // it was the input's own last unit.
        QVERIFY2(typed.isEmpty() || !typed.back().isHighSurrogate() || input.size() == typed.size(),
                 "the name field split a character in two");
        QString name = ProfileSetup::cappedName(typed);
        // Some inputs leave no usable name, and the profile is then finished with an ordinary one.
        if (name.isEmpty()) {
            selectAll(app);
            app.typeText("Ali");
            name = QStringLiteral("Ali");
        }
        QVERIFY(app.clickOn("profileFinish"));
        QVERIFY(waitForScreen(app, "ChatListScreen"));
        app.advance(MockChatRepository::chatsDelayMs);
        QCOMPARE(app.container().session()->state().firstName, name);
        QVERIFY(app.clickOn("menuButton"));
        auto *drawer = app.window()->findChild<QObject *>(QStringLiteral("appDrawer"));
        QVERIFY(drawer);
        QTRY_VERIFY(drawer->property("opened").toBool());
        checkShown(visible(app, "drawerName"), name, visible(app, "drawerHeader"));
        app.key(Qt::Key_Escape);
        // The drawer has to be gone before the chat row below is clicked.
        QTRY_VERIFY(!drawer->property("visible").toBool());

        QTRY_VERIFY(row(app, "c1"));
        app.click(row(app, "c1"));
        QVERIFY(waitForScreen(app, "ChatScreen"));
        app.advance(MockChatRepository::messagesDelayMs);
        // Copied as a number before sending, because the list itself is about to change.
        const qsizetype before = messages(app, "c1").state().size();
        app.click(field(app));
        app.paste(input);
        app.key(Qt::Key_Return);
        app.advance(0);
        TestApp::settle(100);
        // The composer, like any text area, takes a pasted CR LF or CR as one line break.
        const QString sent = ChatComposer::sendable(QString(input).replace("\r\n", "\n").replace(u'\r', u'\n'));
        const QList<Message> &state = messages(app, "c1").state();
        if (sent.isEmpty()) {
            QCOMPARE(state.size(), before);
        } else {
            QCOMPARE(state.size(), before + 1);
            QCOMPARE(state.last().text, sent);
            const QString id = state.last().id;
            QTRY_VERIFY(bubble(app, id));
            checkShown(findIn(entry(app, id), "messageText"), sent, bubble(app, id));
            // checkShown only compares the text with its bubble; this catches a bubble wider than
            // the window.
            QVERIFY(bubble(app, id)->width() <= app.window()->width());
        }

        app.key(Qt::Key_Left, Qt::AltModifier);
        QVERIFY(waitForScreen(app, "ChatListScreen"));
        QQuickItem *c1 = row(app, "c1");
        QVERIFY(c1);
        // The prefix stands outside the isolate, so direction controls in the message can't
        // reorder it.
        if (!sent.isEmpty())
            checkShown(findIn(c1, "previewText"), QStringLiteral("Siz: ") + BidiIsolate::wrap(excerpt(sent)), c1);

        QVERIFY(app.clickOn("searchButton"));
        QQuickItem *search = app.find("searchField");
        QVERIFY(search);
        QTRY_VERIFY(search->hasActiveFocus());
        app.paste(input);
        TestApp::settle(50);
        // A one-line field keeps the text, its line breaks as spaces at most.
        const QString query = search->property("text").toString();
        // Either a prefix or the full text with each break as a space passes. By the second form
        // "b\r\nc" becomes "b", two spaces and "c".
        QVERIFY(input.startsWith(query) || query == QString(input).replace(u'\n', u' ').replace(u'\r', u' '));
        app.key(Qt::Key_Escape);

        app.container().router()->push(QStringLiteral("/wallet"), std::nullopt);
        app.advance(0);
        QVERIFY(waitForScreen(app, "WalletScreen"));
        QQuickItem *amount = visible(app, "amountField");
        QVERIFY(amount);
        app.click(amount);
        app.paste(input);
        TestApp::settle(50);
        // A refused paste has no formatted value, and the field then stays empty as it was.
        checkField(amount, AmountInput::format(input).value_or(QString()), visible(app, "amountBox"));
    }
};

// The class is declared in a .cpp file, so its generated moc code has to be included after it.
QTEST_MAIN(TstHostileText)
#include "tst_hostile_text.moc"

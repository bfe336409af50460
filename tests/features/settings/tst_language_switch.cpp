/*
 * Drives a whole app window through language changes and reads the words back from the visible
 * items. The choice is made by a click on the language page, by a direct call on the language
 * object, or by a stored preference given at start. Each test builds its own TestApp, so no
 * language, draft or page carries over from one to the next. Items are looked up again after a
 * change and given time to settle first, since a lookup sees just what is visible at that moment.
 */
#include "core/router/router.h"
#include "features/chat/chat_screen_driver.h"
#include "state/language_notifier.h"

#include <QPointer>
#include <QTest>

using namespace chat_list_driver;

// Choosing a language on the language page: every text on screen and on the
// pages beneath it changes at once, and nothing else does.
class TstLanguageSwitch : public QObject
{
    Q_OBJECT

    static QString textOf(TestApp &app, const QString &name, const char *property = "text")
    {
        // A missing item yields a text such as "<no languageRow>", so a failed comparison names
        // what was not found instead of reading a property through null.
        QQuickItem *item = app.findVisible(name);
        return item ? item->property(property).toString() : QStringLiteral("<no %1>").arg(name);
    }

    // Leaves one page by Escape and tells whether `screen` is now on top. The calls depend on each
    // other: from the language page they must go through settings and the conversation to reach
    // the chat list.
    static bool back(TestApp &app, const QString &screen)
    {
        app.key(Qt::Key_Escape);
        TestApp::settle(450);
        return app.currentScreen() == screen;
    }

private slots:
    void everyTextChangesAndThePagesStay()
    {
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        QVERIFY(chat_screen_driver::openChat(app, QStringLiteral("c1")));
        app.click(chat_screen_driver::field(app));
        app.typeText(QStringLiteral("salom"));
        TestApp::settle(250);
        // The send button is checked in Uzbek first, so finding it in Russian later proves a
        // change.
        QVERIFY(app.findVisible(QStringLiteral("Yuborish")));
        const QString statusBefore = textOf(app, "headerStatus");

        Router *router = app.container().router();
        // Pushed, not gone to: the chat list and the conversation stay beneath, where the switch
        // has to reach them too.
        router->push(QStringLiteral("/settings"), std::nullopt);
        TestApp::settle(450);
        router->push(QStringLiteral("/settings/language"), std::nullopt);
        TestApp::settle(450);
        // Taken with both settings pages open; an equal list after the click means that no page
        // was pushed, popped or replaced.
        const QStringList paths = router->paths();
        QVERIFY(app.findVisible(QStringLiteral("Til")));

        QVERIFY(app.clickOn(QStringLiteral("language_ru")));
        // At once, on the page that was clicked.
        QVERIFY(app.findVisible(QStringLiteral("Язык")));
        // The old title must be gone as well, not just joined by the new one.
        QVERIFY(!app.findVisible(QStringLiteral("Til")));
        QVERIFY(app.findVisible(QStringLiteral("language_ru"))->property("checked").toBool());
        QCOMPARE(router->paths(), paths);
        QCOMPARE(app.prefs().getString("language"), std::optional<QString>("ru"));

        QVERIFY(back(app, QStringLiteral("SettingsScreen")));
        QCOMPARE(textOf(app, "languageRow", "trailing"), QStringLiteral("Русский"));
        QCOMPARE(textOf(app, "languageRow", "title"), QStringLiteral("Язык"));

        // The conversation beneath kept its draft; its own texts are Russian.
        QVERIFY(back(app, QStringLiteral("ChatScreen")));
        QCOMPARE(chat_screen_driver::fieldText(app), QStringLiteral("salom"));
        QVERIFY(app.findVisible(QStringLiteral("Отправить")));
        QVERIFY(textOf(app, "headerStatus") != statusBefore);

        // The chat list's rows, from C++, follow as well.
        QVERIFY(back(app, QStringLiteral("ChatListScreen")));
        QVERIFY(textOf(app, "chatRow_c0", "accessibleText").startsWith(QStringLiteral("Избранное")));

        // A second change, this time with the list itself on top: a row text that was worked out
        // just once would still say "Избранное".
        app.container().language()->set(QStringLiteral("uz"));
        TestApp::settle(50);
        QVERIFY(textOf(app, "chatRow_c0", "accessibleText").startsWith(QStringLiteral("Saqlangan xabarlar")));
    }

    // A closed sheet's buttons take the new words in place: made anew, they
    // left its layout holding freed items, and the next resize crashed.
    void aClosedSheetKeepsItsButtons()
    {
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        QVERIFY(chat_screen_driver::openChat(app, QStringLiteral("c1")));
        QVERIFY(app.clickOn(QStringLiteral("attachButton")));
        TestApp::settle(450);
        // A QPointer turns null when its item is deleted, so a button built anew cannot pass for
        // this one by landing at the same address.
        const QPointer<QQuickItem> file = app.findVisible(QStringLiteral("Fayl"));
        QVERIFY(file);
        app.key(Qt::Key_Escape);
        TestApp::settle(450);

        app.container().language()->set(QStringLiteral("en"));
        app.window()->resize(app.window()->width() + 40, app.window()->height() + 40);
        TestApp::settle(100);
        QVERIFY(app.clickOn(QStringLiteral("attachButton")));
        TestApp::settle(450);
        QCOMPARE(app.findVisible(QStringLiteral("File")), file.data());
    }

    // A failure already said on a page is said again in the new words.
    void aShownFailureTakesTheNewWords_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("english");
        QTest::newRow("account sign-in") << "/auth/account"
                                         << "AccountScreen" << QStringList{"accountAddress", "accountPassword"}
                                         << "accountSignIn"
                                         << "accountError"
                                         << "Write the address as name@server.uz.";
        QTest::newRow("new chat") << "/new-chat"
                                  << "NewChatScreen" << QStringList{"addressField"} << "startChatButton"
                                  << "addressError"
                                  << "The address should look like name@server.uz";
    }
    void aShownFailureTakesTheNewWords()
    {
        QFETCH(QString, path);
        QFETCH(QString, screen);
        QFETCH(QStringList, fields);
        QFETCH(QString, button);
        QFETCH(QString, error);
        QFETCH(QString, english);
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        app.container().router()->push(path, std::nullopt);
        QVERIFY(app.waitForScreen(screen));
        // "aziza" has no @ and no server, so it fails the address shape that both messages ask
        // for.
        for (const QString &name : fields) {
            app.click(app.findVisible(name));
            app.typeText(QStringLiteral("aziza"));
        }
        QVERIFY(app.clickOn(button));
        TestApp::settle(100);
        const QString uzbek = textOf(app, error);
        QVERIFY(uzbek.contains(QStringLiteral("ism@server.uz")));

        // The button is not pressed again, so the English words can come only from the failure
        // already on the page.
        app.container().language()->set(QStringLiteral("en"));
        TestApp::settle(50);
        QCOMPARE(textOf(app, error), english);
    }

    void theStoredChoiceIsInForceFromTheFirstFrame()
    {
        // The language is part of the starting preferences and is never set afterwards, so the
        // texts below depend on it being read at start.
        TestApp app(signedIn({{"language", "en"}}));
        QVERIFY(openChatList(app));
        QVERIFY(textOf(app, "chatRow_c0", "accessibleText").startsWith(QStringLiteral("Saved Messages")));
        QVERIFY(app.findVisible(QStringLiteral("Open menu")));
    }
};

QTEST_MAIN(TstLanguageSwitch)
#include "tst_language_switch.moc"

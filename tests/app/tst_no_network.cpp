/*
 * Plays one new user's path from first start to a wallet top-up in a single test, where each step
 * needs the state the one before it left. waitForScreen lets a page come to rest before the next
 * input, since typed text goes to whatever has the focus and a click to whatever lies under it.
 * Delays are passed with advance, and results are read from the session, message and wallet state
 * as well as from the screen.
 */
#include "features/chat/chat_screen_driver.h"
#include "state/session_notifier.h"
#include "state/wallet_notifier.h"

#include <QTest>

using namespace chat_screen_driver;

// A whole session by real input: sign-in, a conversation and a top-up.
// tests/no_network.sh runs it again under strace to show that none of it
// opens an internet socket.
class TstNoNetwork : public QObject
{
    Q_OBJECT

    static bool waitForScreen(TestApp &app, const QString &screen)
    {
        QQuickItem *stack = app.find(QStringLiteral("pageStack"));
        return QTest::qWaitFor(
            [&] { return app.currentScreen() == screen && stack && !stack->property("busy").toBool(); }, 20000);
    }

private slots:
    void signInChatAndTopUp()
    {
        TestApp app;
        QVERIFY(app.start());
        app.advance(1500);
        QVERIFY(waitForScreen(app, "OnboardingScreen"));
        QVERIFY(app.clickOn("onboardingSkip"));
        QVERIFY(waitForScreen(app, "PhoneScreen"));
        app.typeText("901234567");
        app.key(Qt::Key_Return);
        QVERIFY(waitForScreen(app, "OtpScreen"));
        // No key follows the code: its last digit alone must move the app on.
        app.typeText("12345");
        QVERIFY(waitForScreen(app, "ProfileSetupScreen"));
        app.typeText("Nodira");
        QVERIFY(app.clickOn("profileFinish"));
        QVERIFY(waitForScreen(app, "ChatListScreen"));
        QVERIFY(app.container().session()->loggedIn());
        app.advance(MockChatRepository::chatsDelayMs);

        QTRY_VERIFY(row(app, "c2"));
        app.click(row(app, "c2"));
        QVERIFY(waitForScreen(app, "ChatScreen"));
        app.advance(MockChatRepository::messagesDelayMs);
        const qsizetype before = messages(app, "c2").state().size();
        app.click(field(app));
        sendText(app, "Salom, opa");
        // Sent, read, the other side typing and its reply.
        app.advance(5000);
        // One of the two is the message just sent, the other the reply to it.
        QCOMPARE(messages(app, "c2").state().size(), before + 2);
        app.key(Qt::Key_Left, Qt::AltModifier);
        QVERIFY(waitForScreen(app, "ChatListScreen"));

        QVERIFY(app.clickOn("menuButton"));
        TestApp::settle(500);
        QVERIFY(app.clickOn("drawer_wallet"));
        QVERIFY(waitForScreen(app, "WalletScreen"));
        // Read before the chip is chosen, so the check holds for any opening balance: it must grow
        // by exactly the chip's 10000.
        const qint64 balance = app.container().wallet()->state().balance;
        QVERIFY(app.clickOn("chip_10000"));
        QVERIFY(app.clickOn("confirmButton"));
        TestApp::settle(400);
        QCOMPARE(app.container().wallet()->state().balance, balance + 10000);
        QTRY_VERIFY(app.findVisible("topUpDoneText"));
    }
};

QTEST_MAIN(TstNoNetwork)
#include "tst_no_network.moc"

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

private slots:
    void signInChatAndTopUp()
    {
        TestApp app;
        QVERIFY(app.start());
        app.advance(1500);
        QVERIFY(app.waitForScreen("OnboardingScreen"));
        QVERIFY(app.clickOn("onboardingSkip"));
        QVERIFY(app.signInByPhone("Nodira"));
        QVERIFY(app.container().session()->loggedIn());
        app.advance(MockChatRepository::chatsDelayMs);

        QTRY_VERIFY(row(app, "c2"));
        app.click(row(app, "c2"));
        QVERIFY(app.waitForScreen("ChatScreen"));
        app.advance(MockChatRepository::messagesDelayMs);
        const qsizetype before = messages(app, "c2").state().size();
        app.click(field(app));
        sendText(app, "Salom, opa");
        // Sent, read, the other side typing and its reply.
        app.advance(5000);
        QCOMPARE(messages(app, "c2").state().size(), before + 2);
        app.key(Qt::Key_Left, Qt::AltModifier);
        QVERIFY(app.waitForScreen("ChatListScreen"));

        QVERIFY(app.clickOn("menuButton"));
        TestApp::settle(500);
        QVERIFY(app.clickOn("drawer_wallet"));
        QVERIFY(app.waitForScreen("WalletScreen"));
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

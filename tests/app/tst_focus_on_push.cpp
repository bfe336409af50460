#include "features/chats/chat_list_driver.h"

#include <QTest>

using namespace chat_list_driver;

// A page that opens with a field gives it the keyboard as soon as it is
// pushed: what is typed while the page slides in lands in the field, none
// of it lost or sent to the page beneath. (The entry flow's fields are
// walked the same way in tst_entry_flow.)
class TstFocusOnPush : public QObject
{
    Q_OBJECT

private slots:
    void typingDuringTheSlideIsKept_data()
    {
        QTest::addColumn<int>("width");
        // Clicked in turn; everything before the last one is let come to rest.
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a chat") << 420 << QStringList{"chatRow_c1"} << "salom"
                                << "ChatScreen"
                                << "messageField"
                                << "salom";
        QTest::newRow("a chat beside the list") << 1200 << QStringList{"chatRow_c1"} << "salom"
                                                << "ChatScreen"
                                                << "messageField"
                                                << "salom";
        QTest::newRow("a chat in place of another beside the list")
            << 1200 << QStringList{"chatRow_c1", "chatRow_c2"} << "salom"
            << "ChatScreen"
            << "messageField"
            << "salom";
        QTest::newRow("the wallet, from the drawer") << 420 << QStringList{"menuButton", "Hamyon"} << "50000"
                                                     << "WalletScreen"
                                                     << "amountField"
                                                     << "50 000";
    }
    void typingDuringTheSlideIsKept()
    {
        QFETCH(int, width);
        QFETCH(QStringList, clicks);
        QFETCH(QString, typed);
        QFETCH(QString, screen);
        QFETCH(QString, field);
        QFETCH(QString, shown);
        TestApp app(signedIn());
        QVERIFY(openChatList(app));
        app.window()->resize(width, 800);
        TestApp::settle();
        for (qsizetype i = 0; i < clicks.size(); ++i) {
            QVERIFY2(app.clickOn(clicks.at(i)), qPrintable(clicks.at(i)));
            if (i + 1 < clicks.size())
                TestApp::settle(500);
        }
        app.typeText(typed);
        TestApp::settle();
        QCOMPARE(app.currentScreen(), screen);
        QQuickItem *item = app.findVisible(field);
        QVERIFY(item);
        QVERIFY(item->hasActiveFocus());
        QCOMPARE(item->property("text").toString(), shown);
    }
};

QTEST_MAIN(TstFocusOnPush)
#include "tst_focus_on_push.moc"

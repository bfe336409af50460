#include "state/account_session.h"
#include "state/session_notifier.h"
#include "support/prosody_server.h"
#include "support/test_app.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// An account signed in through the window, against a Prosody of the test's
// own, until its connection is up and its chat list asked for.
// tests/account_network.sh runs it under strace and fails on any connection
// of the app's to an address other than that server's (name lookups
// included); it also hands over the password and looks for it in the output.
class TstAccountNetwork : public QObject
{
    Q_OBJECT

private slots:
    void connectsOnlyToTheServerItWasGiven()
    {
        const QString password = qEnvironmentVariable("ACCOUNT_PASSWORD", QStringLiteral("maxfiy-tarmoq"));
        ProsodyServer server;
        const QString why = server.start();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QVERIFY(server.addAccount(QStringLiteral("aziza"), password));
        // The server's certificate stands for one the system trusts.
        QTemporaryDir trust;
        const QString authority = trust.filePath(QStringLiteral("authority.pem"));
        QVERIFY(QFile::copy(server.certificateFile(), authority));
        qputenv("SSL_CERT_FILE", authority.toUtf8());
        if (const QString file = qEnvironmentVariable("PORT_FILE"); !file.isEmpty()) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(QByteArray::number(server.port()));
        }

        TestApp app({{"onboarding_seen", true}});
        QVERIFY(app.start());
        app.advance(1500);
        QVERIFY(app.waitForScreen("PhoneScreen"));
        QVERIFY(app.clickOn("phoneAccount"));
        QVERIFY(app.waitForScreen("AccountScreen"));
        app.typeText("aziza@localhost");
        app.key(Qt::Key_Tab);
        app.typeText(password);
        QVERIFY(app.clickOn("accountMore"));
        TestApp::settle(50);
        app.click(app.findVisible("accountHost"));
        app.typeText("127.0.0.1");
        app.click(app.findVisible("accountPort"));
        app.typeText(QString::number(server.port()));
        app.key(Qt::Key_Return);
        QVERIFY(app.waitForScreen("ChatListScreen"));
        AccountSession *account = app.container().account();
        QTRY_COMPARE_WITH_TIMEOUT(account->connection(), Backend::Connection::Online, 20000);
        QVERIFY(app.container().session()->state().onServer());
        // Long enough for the roster and the archive to be asked and answered.
        TestApp::settle(500);
    }
};

QTEST_MAIN(TstAccountNetwork)
#include "tst_account_network.moc"

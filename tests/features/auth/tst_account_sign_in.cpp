#include "app/account_files.h"
#include "core/router/router.h"
#include "features/auth/account_address.h"
#include "features/auth/account_sign_in.h"
#include "features/settings/settings_actions.h"
#include "state/account_session.h"
#include "state/session_notifier.h"
#include "support/prosody_server.h"
#include "support/test_app.h"

#include <QDir>
#include <QTcpServer>
#include <QTest>

// Signing in to an account on a chat server through the real window, against
// a Prosody of the test's own: the failures and what each says, the
// certificate the system does not know, creating an account, and signing
// out again. The server's first certificate stands for one the system
// trusts (OpenSSL's SSL_CERT_FILE names a copy of it); a renewed one does not.

namespace {

const QString password = QStringLiteral("maxfiy-1");
const QVariantMap onboarded{{"onboarding_seen", true}};

QString textOf(TestApp &app, const QString &name)
{
    QQuickItem *item = app.findVisible(name);
    return item ? item->property("text").toString() : QString();
}

// A port on loopback where nobody listens.
quint16 closedPort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// From the phone screen to the account screen by its link, as a person does;
// unless `settled` is false, until the page has slid in.
bool openAccountScreen(TestApp &app, bool settled = true)
{
    if (!app.start())
        return false;
    app.advance(1500);
    if (!app.waitForScreen(QStringLiteral("PhoneScreen")) || !app.clickOn(QStringLiteral("phoneAccount")))
        return false;
    return !settled || app.waitForScreen(QStringLiteral("AccountScreen"));
}

// Types into the fields: the address field has the keyboard when the page
// opens; the server's fields are under "Qo'shimcha".
void fill(TestApp &app, const QString &address, const QString &secret, const QString &host, const QString &port)
{
    app.typeText(address);
    app.key(Qt::Key_Tab);
    app.typeText(secret);
    if (host.isEmpty() && port.isEmpty())
        return;
    // Keys reach the page while it slides in; clicks wait for it.
    QVERIFY(app.waitForScreen(QStringLiteral("AccountScreen")));
    if (!app.findVisible(QStringLiteral("accountHost")))
        app.clickOn(QStringLiteral("accountMore"));
    TestApp::settle(50);
    app.click(app.findVisible(QStringLiteral("accountHost")));
    app.typeText(host);
    app.click(app.findVisible(QStringLiteral("accountPort")));
    app.typeText(port);
}

// Waits for the attempt to end: on the chat list, or with a sentence.
QString outcome(TestApp &app)
{
    const bool ended = QTest::qWaitFor(
        [&] {
            return app.currentScreen() == QLatin1String("ChatListScreen") ||
                   !textOf(app, QStringLiteral("accountError")).isEmpty();
        },
        20000);
    if (!ended)
        return QStringLiteral("<no answer>");
    TestApp::settle(100);
    return app.currentScreen() == QLatin1String("ChatListScreen") ? QStringLiteral("<signed in>")
                                                                  : textOf(app, QStringLiteral("accountError"));
}

} // namespace

class TstAccountSignIn : public QObject
{
    Q_OBJECT

    ProsodyServer m_server;
    QTemporaryDir m_trust;

    QString address(const QString &name) const { return name + QStringLiteral("@") + m_server.domain(); }
    QString port() const { return QString::number(m_server.port()); }

private slots:
    void initTestCase()
    {
        const QString why = m_server.start();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QVERIFY(m_server.addAccount(QStringLiteral("aziza"), password));
        const QString authority = m_trust.filePath(QStringLiteral("authority.pem"));
        QVERIFY(QFile::copy(m_server.certificateFile(), authority));
        qputenv("SSL_CERT_FILE", authority.toUtf8());
    }

    void addressRules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "ali@server.uz" << true;
        QTest::newRow("upper case, spaces around") << "  Ali@Server.UZ " << true;
        QTest::newRow("a server by its address") << "ali@127.0.0.1" << true;
        QTest::newRow("letters of any script") << "алишер@сервер.уз" << true;
        QTest::newRow("no name") << "@server.uz" << false;
        QTest::newRow("no server") << "ali@" << false;
        QTest::newRow("no @") << "ali.server.uz" << false;
        QTest::newRow("two @") << "ali@bek@server.uz" << false;
        QTest::newRow("a space in the name") << "ali vali@server.uz" << false;
        QTest::newRow("a resource") << "ali@server.uz/telefon" << false;
        QTest::newRow("an empty label") << "ali@server..uz" << false;
        QTest::newRow("a label ending in a hyphen") << "ali@server-.uz" << false;
        QTest::newRow("a name of 65") << QString(65, u'a') + "@server.uz" << false;
        QTest::newRow("a name of 64") << QString(64, u'a') + "@server.uz" << true;
        QTest::newRow("a label of 64") << "ali@" + QString(64, u'a') + ".uz" << false;
    }
    void addressRules()
    {
        QFETCH(QString, typed);
        QTEST(AccountAddress::isValid(AccountAddress::normalized(typed)), "valid");
    }

    void serverRules_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("hostValid");
        QTest::addColumn<int>("portValue"); // -1: refused
        QTest::newRow("both empty: the standard ones") << ""
                                                       << "" << true << 0;
        QTest::newRow("a name and a port") << "xmpp.server.uz"
                                           << "5222" << true << 5222;
        QTest::newRow("IPv4, the highest port") << "192.168.1.10"
                                                << "65535" << true << 65535;
        QTest::newRow("IPv6, the lowest port") << "::1"
                                               << "1" << true << 1;
        QTest::newRow("port 0") << "server.uz"
                                << "0" << true << -1;
        QTest::newRow("port too high") << "server.uz"
                                       << "65536" << true << -1;
        QTest::newRow("port with letters") << "server.uz"
                                           << "52a2" << true << -1;
        QTest::newRow("host with a space, port signed") << "my server"
                                                        << "-1" << false << -1;
        QTest::newRow("host with a path") << "server.uz/xmpp"
                                          << "5222" << false << 5222;
    }
    void serverRules()
    {
        QFETCH(QString, host);
        QFETCH(QString, port);
        QTEST(AccountAddress::isValidHost(host), "hostValid");
        const std::optional<quint16> value = AccountAddress::portOf(port);
        QTEST(value ? int(*value) : -1, "portValue");
    }

    // Each failure is one sentence under the fields, and what was typed stays.
    void failuresSayWhyAndKeepWhatWasTyped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("secret");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("portText"); // "server", "closed", "silent" or as typed
        QTest::addColumn<bool>("create");
        QTest::addColumn<QString>("said");
        QTest::newRow("wrong password") << "aziza"
                                        << "boshqa"
                                        << "127.0.0.1"
                                        << "server" << false
                                        << AccountSignIn::failureText(XmppLink::Failure::NotAuthorized);
        QTest::newRow("no such account") << "nodir" << password << "127.0.0.1"
                                         << "server" << false
                                         << AccountSignIn::failureText(XmppLink::Failure::NotAuthorized);
        QTest::newRow("nobody listening")
            << "aziza" << password << "127.0.0.1"
            << "closed" << false << AccountSignIn::failureText(XmppLink::Failure::Unreachable);
        QTest::newRow("a server that never answers")
            << "aziza" << password << "127.0.0.1"
            << "silent" << false << AccountSignIn::failureText(XmppLink::Failure::Unreachable);
        QTest::newRow("name taken") << "aziza"
                                    << "yangi-parol"
                                    << "127.0.0.1"
                                    << "server" << true << AccountSignIn::failureText(XmppLink::Failure::NameTaken);
        QTest::newRow("not an address") << "aziza@" << password << ""
                                        << "" << false << AccountSignIn::addressProblemText();
        QTest::newRow("not a port") << "aziza" << password << "127.0.0.1"
                                    << "99999" << false << AccountSignIn::portProblemText();
    }
    void failuresSayWhyAndKeepWhatWasTyped()
    {
        QFETCH(QString, name);
        QFETCH(QString, secret);
        QFETCH(QString, host);
        QFETCH(QString, portText);
        QFETCH(bool, create);
        QFETCH(QString, said);
        // Takes connections and never says a word.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        const QString typedPort = portText == "server"   ? port()
                                  : portText == "closed" ? QString::number(closedPort())
                                  : portText == "silent" ? QString::number(silent.serverPort())
                                                         : portText;
        const QString typed = name.contains('@') ? name : address(name);
        TestApp app(onboarded);
        QVERIFY(openAccountScreen(app));
        fill(app, typed, secret, host, typedPort);
        QVERIFY(app.clickOn(create ? "accountCreate" : "accountSignIn"));
        if (portText == "silent") {
            QTest::qWait(300);
            QCOMPARE(textOf(app, "accountError"), QString());
            app.advance(AccountSignIn::timeoutMs);
        }
        QCOMPARE(outcome(app), said);
        QCOMPARE(app.currentScreen(), "AccountScreen");
        QCOMPARE(textOf(app, "accountAddress"), typed);
        QCOMPARE(textOf(app, "accountPassword"), secret);
        QCOMPARE(textOf(app, "accountPort"), typedPort);
        QVERIFY(!app.container().session()->loggedIn());
        QVERIFY(app.secrets().secrets.isEmpty());
        QVERIFY(!app.findVisible("accountCertificate"));
    }

    // Signed in by Enter in the last field: the chat list, the account's own
    // connection made with the password from the secret service, and nothing
    // of the password anywhere else. Then signed out from the settings, which
    // name the account: the password and the messages leave this device.
    void signsInAndOutAgain()
    {
        TestApp app(onboarded);
        // Typed while the page slides in: nothing is lost.
        QVERIFY(openAccountScreen(app, false));
        fill(app, " Aziza@LocalHost ", password, "127.0.0.1", port());
        app.key(Qt::Key_Return);
        // While it connects the button says so and the fields stay.
        QTRY_COMPARE(textOf(app, "accountSignIn"), QString("Ulanmoqda..."));
        QCOMPARE(textOf(app, "accountAddress"), " Aziza@LocalHost ");
        QCOMPARE(outcome(app), "<signed in>");

        const SessionState s = app.container().session()->state();
        QCOMPARE(s.account, address("aziza"));
        QCOMPARE(s.firstName, "aziza");
        QCOMPARE(s.serverHost, "127.0.0.1");
        QCOMPARE(s.serverPort, m_server.port());
        QCOMPARE(s.trustedFingerprint, QString());
        QCOMPARE(app.container().router()->paths(), QStringList{"/chats"});
        AccountSession *account = app.container().account();
        QTRY_COMPARE_WITH_TIMEOUT(account->connection(), Backend::Connection::Online, 20000);
        QTRY_COMPARE(app.secrets().secrets.value(address("aziza")), password);
        for (auto it = app.prefs().raw.cbegin(); it != app.prefs().raw.cend(); ++it)
            QVERIFY2(!it.value().toString().contains(password), qPrintable(it.key()));
        const QDir files(app.accountsFolder());
        QVERIFY(!files.entryList(QDir::Files).isEmpty());
        for (const QString &file : files.entryList(QDir::Files)) {
            QFile f(files.filePath(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(!f.readAll().contains(password.toUtf8()), qPrintable(file));
        }

        QVERIFY(app.clickOn("menuButton"));
        TestApp::settle(500);
        QVERIFY(app.clickOn("drawer_settings"));
        QVERIFY(app.waitForScreen("SettingsScreen"));
        QQuickItem *list = app.findVisible("settingsList");
        list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
        TestApp::settle(100);
        QVERIFY(app.clickOn("signOutRow"));
        TestApp::settle(300);
        // The question names the account (its screen-reader name has no isolate marks).
        QString question = SettingsActions::signOutQuestionOf(address("aziza"));
        question.remove(QChar(0x2068)).remove(QChar(0x2069));
        QVERIFY(question.startsWith(address("aziza") + " hisobidan"));
        QTRY_VERIFY(app.findVisible(question));
        QVERIFY(app.clickOn("confirmAccept"));
        QVERIFY(app.waitForScreen("PhoneScreen"));
        QVERIFY(!app.container().session()->state().onServer());
        QTRY_VERIFY(app.secrets().secrets.isEmpty());
        QTRY_COMPARE(files.entryList(QDir::Files), QStringList());

        // The demonstration again, without a restart.
        QVERIFY(app.signInByPhone("Nodira"));
        QVERIFY(!app.container().account()->onServer());
    }

    // A start with the account signed in: on to its chat list with the kept
    // password, or, where none could be kept, back to its sign-in with the
    // address filled in and the reason said.
    void aStartWithAnAccount_data()
    {
        QTest::addColumn<bool>("serviceRuns");
        QTest::addColumn<QString>("screen");
        QTest::newRow("password kept") << true << "ChatListScreen";
        QTest::newRow("no secret service") << false << "AccountScreen";
    }
    void aStartWithAnAccount()
    {
        QFETCH(bool, serviceRuns);
        QFETCH(QString, screen);
        TestApp app({{"logged_in", true},
                     {"onboarding_seen", true},
                     {"me_name", "aziza"},
                     {"account", address("aziza")},
                     {"account_host", "127.0.0.1"},
                     {"account_port", qint64(m_server.port())}});
        app.secrets().running = serviceRuns;
        app.secrets().secrets.insert(address("aziza"), password);
        QVERIFY(app.start());
        app.advance(1500);
        QVERIFY(app.waitForScreen(screen));
        if (serviceRuns) {
            QTRY_COMPARE_WITH_TIMEOUT(app.container().account()->connection(), Backend::Connection::Online, 20000);
            return;
        }
        QCOMPARE(textOf(app, "accountAddress"), address("aziza"));
        QCOMPARE(textOf(app, "accountHost"), "127.0.0.1");
        QCOMPARE(textOf(app, "accountPort"), port());
        QCOMPARE(textOf(app, "accountReasonText"), AccountSignIn::reasonTextOf(AccountPassword::Status::NoService));
        // The password field has the keyboard.
        app.typeText(password);
        app.key(Qt::Key_Return);
        QCOMPARE(outcome(app), "<signed in>");
        // Back from the sign-in leads to the phone screen, the way to the demonstration.
    }

    // Asked for the password, the user may leave the account instead: the
    // settings' question names it, Esc keeps everything, and the answer signs
    // out as the settings do (its password and messages leave this device) on
    // to the demonstration's phone screen.
    void thePromptSignsOutOfTheAccount_data()
    {
        QTest::addColumn<bool>("serviceRuns");
        QTest::newRow("no secret service") << false;
        QTest::newRow("password not kept") << true;
    }
    void thePromptSignsOutOfTheAccount()
    {
        QFETCH(bool, serviceRuns);
        TestApp app({{"logged_in", true},
                     {"onboarding_seen", true},
                     {"me_name", "aziza"},
                     {"account", address("aziza")},
                     {"account_host", "127.0.0.1"},
                     {"account_port", qint64(m_server.port())}});
        app.secrets().running = serviceRuns;
        // What the last run kept of the account.
        const QDir files(app.accountsFolder());
        for (const char *suffix : {"", "-wal"}) {
            QFile f(AccountFiles(app.accountsFolder()).databaseOf(address("aziza")) + QLatin1String(suffix));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("xabarlar");
        }
        QCOMPARE(files.entryList(QDir::Files).size(), 2);
        QVERIFY(app.start());
        app.advance(1500);
        QVERIFY(app.waitForScreen("AccountScreen"));
        QVERIFY(app.findVisible("accountReason"));
        QString question = SettingsActions::signOutQuestionOf(address("aziza"));
        question.remove(QChar(0x2068)).remove(QChar(0x2069));

        QVERIFY(app.clickOn("accountSignOut"));
        TestApp::settle(300);
        QVERIFY(app.findVisible(question));
        app.key(Qt::Key_Escape);
        TestApp::settle(300);
        QVERIFY(!app.findVisible(question));
        QVERIFY(app.container().session()->state().onServer());
        QCOMPARE(files.entryList(QDir::Files).size(), 2);

        // The keyboard alone reaches it, and Enter asks the same question.
        QQuickItem *signOut = app.findVisible("accountSignOut");
        for (int k = 0; k < 12 && !signOut->hasActiveFocus(); ++k)
            app.key(Qt::Key_Tab);
        QVERIFY(signOut->hasActiveFocus());
        app.key(Qt::Key_Return);
        TestApp::settle(300);
        QVERIFY(app.findVisible(question));
        app.key(Qt::Key_Escape);
        TestApp::settle(300);
        QVERIFY(!app.findVisible(question));

        QVERIFY(app.clickOn("accountSignOut"));
        TestApp::settle(300);
        QVERIFY(app.clickOn("confirmAccept"));
        QVERIFY(app.waitForScreen("PhoneScreen"));
        QCOMPARE(app.container().router()->paths(), QStringList{"/auth/phone"});
        const SessionState s = app.container().session()->state();
        QVERIFY(!s.loggedIn);
        QVERIFY(!s.onServer());
        QCOMPARE(app.prefs().getString("account").value_or(QString()), QString());
        QCOMPARE(app.prefs().getBool("logged_in"), std::optional<bool>(false));
        QTRY_COMPARE(files.entryList(QDir::Files), QStringList());
        QVERIFY(app.secrets().secrets.isEmpty());

        // The demonstration, with nothing of the account.
        QVERIFY(app.signInByPhone("Nodira"));
        QVERIFY(!app.container().account()->onServer());
        QCOMPARE(files.entryList(QDir::Files), QStringList());
    }

    // Creating an account on the server signs in to it.
    void createsTheAccountOnTheServer()
    {
        TestApp app(onboarded);
        QVERIFY(openAccountScreen(app));
        fill(app, address("yangi"), "yangi-parol", "127.0.0.1", port());
        QVERIFY(app.clickOn("accountCreate"));
        QCOMPARE(outcome(app), "<signed in>");
        QCOMPARE(app.container().session()->state().account, address("yangi"));
    }

    // A certificate the system does not trust is never taken silently: its
    // fingerprint is shown, and only that certificate is trusted, for this
    // account. One that changes after is refused again. (Last: the server
    // keeps the new certificate.)
    void anUnknownCertificateIsTrustedOnlyAsShown()
    {
        QVERIFY(m_server.renewCertificate().isEmpty());
        const QString first = m_server.fingerprint();
        TestApp app(onboarded);
        QVERIFY(openAccountScreen(app));
        fill(app, address("aziza"), password, "127.0.0.1", port());
        QVERIFY(app.clickOn("accountSignIn"));
        QCOMPARE(outcome(app), AccountSignIn::failureText(XmppLink::Failure::UntrustedCertificate));
        QCOMPARE(app.findVisible("accountFingerprint")->property("text").toString(),
                 AccountSignIn::groupedFingerprint(first));
        QCOMPARE(app.findVisible("accountFingerprint")->property("text").toString().remove('\n').size(),
                 first.size() - 3); // four lines of eight pairs

        QVERIFY(m_server.renewCertificate().isEmpty());
        QVERIFY(app.clickOn("Ishonish"));
        QTRY_VERIFY_WITH_TIMEOUT(app.findVisible("accountFingerprint") &&
                                     app.findVisible("accountFingerprint")->property("text").toString() ==
                                         AccountSignIn::groupedFingerprint(m_server.fingerprint()),
                                 20000);
        QVERIFY(!app.container().session()->loggedIn());

        QVERIFY(app.clickOn("Ishonish"));
        QCOMPARE(outcome(app), "<signed in>");
        QCOMPARE(app.container().session()->state().trustedFingerprint, m_server.fingerprint());
        QTRY_COMPARE_WITH_TIMEOUT(app.container().account()->connection(), Backend::Connection::Online, 20000);
    }
};

QTEST_MAIN(TstAccountSignIn)
#include "tst_account_sign_in.moc"

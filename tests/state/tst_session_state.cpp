/*
 * Checks how the session, the theme mode and the text size are read from a preferences store,
 * changed through the container's holders and written back. Each test builds an AppContainer over
 * a MemoryPreferencesStore and a ManualTime, then looks at the state in memory and at the store's
 * `writes` log or `raw` map. The store outlives the container, so a second container over the same
 * store plays a restart of the app. Tests that open an account install NullAccounts before the
 * first account() call, and play the server by emitting the backend's signals themselves.
 */
#include "app/account_factory.h"
#include "app/app_container.h"
#include "data/backend/null_backend.h"
#include "data/store/memory_message_store.h"
#include "platform/manual_time.h"
#include "platform/memory_preferences_store.h"
#include "platform/memory_secret_store.h"
#include "state/account_session.h"
#include "state/me_provider.h"
#include "state/session_notifier.h"
#include "state/text_scale_notifier.h"
#include "state/theme_mode_notifier.h"

#include <QSignalSpy>
#include <QTest>
#include <stdexcept>

// The demonstration, or a session over a backend that never connects.
class NullAccounts : public AccountFactory
{
public:
    // The address is the one field of the state passed on, so a state without an account gives a
    // backend with an empty address. Host, port and scheduler are left unused because nothing is
    // connected or timed here.
    AccountSession *make(const SessionState &s, Clock &clock, Scheduler &, QObject *parent) override
    {
        return new AccountSession(std::make_unique<NullBackend>(s.account), std::make_unique<MemoryMessageStore>(),
                                  nullptr, clock, parent);
    }
};

// Qt Test runs each private slot as a test; a slot ending in `_data` fills the rows for the slot
// of the same name. Every test makes its own store, so none depends on what another one wrote.
class TestSessionState : public QObject
{
    Q_OBJECT

private slots:
    void freshStoreDefaults()
    {
        MemoryPreferencesStore prefs;
        ManualTime time;
        // One ManualTime serves as both time arguments. It and the store are declared before the
        // container, so they are destroyed after it.
        AppContainer c(&prefs, time, time);
        const SessionState s = c.session()->state();
        QVERIFY(!s.onboardingSeen);
        QVERIFY(!s.loggedIn);
        QVERIFY(s.firstName.isEmpty() && s.lastName.isEmpty() && s.phone.isEmpty());
        QCOMPARE(c.themeMode()->mode(), ThemeModeNotifier::System);
        QCOMPARE(c.textScale()->size(), 15.0);
        // Reading the state, the mode and the size must not write: a first start leaves the store
        // empty instead of filling it with defaults.
        QVERIFY(prefs.writes.isEmpty());
    }

    // The constructor accepts a null store; the error comes at first use, both when the store is
    // asked for directly and when session() needs it.
    void missingStoreFailsLoudly()
    {
        ManualTime time;
        AppContainer c(nullptr, time, time);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, c.prefs());
        QVERIFY_THROWS_EXCEPTION(std::logic_error, c.session());
    }

    void holdersAreCreatedOnceAndLazily()
    {
        MemoryPreferencesStore prefs;
        ManualTime time;
        AppContainer c(&prefs, time, time);
        // This has to be asked before session() is called, since that call creates the holder. The
        // next line compares two pointers, so a second object made by the second call would fail
        // it.
        QVERIFY(!c.hasSession());
        QCOMPARE(c.session(), c.session());
    }

    void loginWritesInOrderAndPublishes()
    {
        MemoryPreferencesStore prefs({{"onboarding_seen", true}});
        ManualTime time;
        AppContainer c(&prefs, time, time);
        // Taking session() here creates the notifier before the sign-in, so the spy counts what
        // login() itself emits.
        QSignalSpy spy(c.session(), &SessionNotifier::stateChanged);
        c.session()->login("Ali", "", "+998 90 123 45 67");
        QCOMPARE(prefs.writes, QStringList({"logged_in", "me_name", "me_last", "me_phone"}));
        // An empty last name is written as an empty string. A key left out would come back as an
        // invalid QVariant, which does not equal one holding a string.
        QCOMPARE(prefs.raw.value("me_last"), QVariant(QString("")));
        QCOMPARE(prefs.raw.value("me_phone"), QVariant(QString("+998 90 123 45 67")));
        // Four keys are written but the state is published once, so listeners do not see a
        // half-made sign-in as a series of changes.
        QCOMPARE(spy.count(), 1);
        const SessionState s = c.session()->state();
        QVERIFY(s.loggedIn && s.onboardingSeen);
        QCOMPARE(s.firstName, "Ali");
        QCOMPARE(s.phone, "+998 90 123 45 67");
    }

    // Sign-out changes one stored flag and empties the names in memory alone. After a restart the
    // state can therefore hold a first name while loggedIn is false, so a filled name is no proof
    // that someone is signed in.
    void logoutKeepsStoredNames()
    {
        MemoryPreferencesStore prefs;
        ManualTime time;
        AppContainer c(&prefs, time, time);
        c.session()->login("Ali", "Valiyev", "+998 90 123 45 67");
        // Drops the four writes of the sign-in, so that the next comparison sees the sign-out's
        // alone.
        prefs.writes.clear();
        c.session()->logout();
        QCOMPARE(prefs.writes, QStringList({"logged_in"}));
        QCOMPARE(prefs.raw.value("me_name"), QVariant(QString("Ali")));
        const SessionState s = c.session()->state();
        // The store began without `onboarding_seen`, so the flag comes from signing in or out and
        // not from a value read at the start.
        QVERIFY(s.onboardingSeen && !s.loggedIn);
        QVERIFY(s.firstName.isEmpty() && s.lastName.isEmpty() && s.phone.isEmpty());

        // A restart reads the names of the last sign-in with loggedIn false.
        AppContainer again(&prefs, time, time);
        QCOMPARE(again.session()->state().firstName, "Ali");
        QVERIFY(!again.session()->state().loggedIn);
    }

    void anAccountIsRememberedAndForgottenAtSignOut()
    {
        MemoryPreferencesStore prefs({{"onboarding_seen", true}});
        ManualTime time;
        {
            // The inner scope destroys the first container before the second one opens the same
            // store, as a real restart would.
            AppContainer c(&prefs, time, time);
            c.setAccountFactory(std::make_unique<NullAccounts>());
            // Nobody has signed in yet, so the session made here has no address and counts as the
            // demonstration.
            AccountSession *demo = c.account();
            QVERIFY(!demo->onServer());
            SessionState in;
            in.firstName = "ali";
            in.account = "ali@example.org";
            in.serverHost = "127.0.0.1";
            in.serverPort = 5300;
            c.session()->loginAccount(in);
            // Signing in to an account ends the demonstration's session.
            QVERIFY(!c.hasAccount());
            QCOMPARE(c.account()->address(), QString("ali@example.org"));
        }
        QVERIFY(!prefs.raw.values().contains(QVariant(QString("secret"))));
        AppContainer again(&prefs, time, time);
        again.setSecretStore(std::make_unique<MemorySecretStore>());
        again.setAccountFactory(std::make_unique<NullAccounts>());
        // This container never saw loginAccount(), so whatever the state holds was read back from
        // the store, the port included.
        const SessionState s = again.session()->state();
        QVERIFY(s.loggedIn && s.onServer());
        QCOMPARE(s.account, "ali@example.org");
        QCOMPARE(s.serverHost, "127.0.0.1");
        QCOMPARE(s.serverPort, quint16(5300));
        again.session()->trustCertificate("AB:CD");
        // The accepted fingerprint is stored at once, not at sign-out or when the container goes.
        QCOMPARE(prefs.raw.value("account_fingerprint"), QVariant(QString("AB:CD")));

        QVERIFY(again.session()->logout());
        QVERIFY(!again.session()->state().onServer());
        // Unlike the names in logoutKeepsStoredNames(), these keys are overwritten with an empty
        // string, so the next start finds no account to return to.
        for (const char *key : {"account", "account_host", "account_fingerprint"})
            QCOMPARE(prefs.raw.value(key), QVariant(QString()));
        // The demonstration's sign-in after it starts without the account.
        again.session()->login("Ali", "", "+998 90 123 45 67");
        QVERIFY(!again.account()->onServer());
    }

    // The name the account has on its server names the user, now and at the
    // next start before the server is reached; the demonstration and an
    // account signed out of keep theirs.
    void theServerNamesTheAccount()
    {
        MemoryPreferencesStore prefs({{"onboarding_seen", true}});
        ManualTime time;
        {
            AppContainer c(&prefs, time, time);
            c.setAccountFactory(std::make_unique<NullAccounts>());
            emit c.account()->backend().ownNameChanged("Soxta");
            // Without an account on a server, the name a backend announces is ignored and the
            // demonstration's own name stays.
            QCOMPARE(c.me()->fullName(), QString("Rustavel"));
            c.session()->login("Ali", "Valiyev", "+998 90 123 45 67");
            // me() has been called by now, so the provider exists while this signal is sent, and
            // the name typed at sign-in still wins.
            emit c.account()->backend().ownNameChanged("Soxta");
            QCOMPARE(c.me()->fullName(), QString("Ali Valiyev"));

            SessionState in;
            in.firstName = "ali";
            in.account = "ali@example.org";
            c.session()->loginAccount(in);
            QCOMPARE(c.me()->fullName(), QString("ali"));
            // The backend has to be fetched after loginAccount(), because that call ended the
            // previous session and account() makes a new one.
            Backend &first = c.account()->backend();
            QSignalSpy changes(c.me(), &MeProvider::stateChanged);
            emit first.ownNameChanged("Ali Valiyev");
            QCOMPARE(c.me()->fullName(), QString("Ali Valiyev"));
            QCOMPARE(c.me()->initials(), QString("AV"));
            // The same name again is no change: two emits give one stateChanged.
            emit first.ownNameChanged("Ali Valiyev");
            QCOMPARE(changes.size(), 1);
            QCOMPARE(c.me()->address(), QString("ali@example.org"));
        }
        AppContainer again(&prefs, time, time);
        again.setSecretStore(std::make_unique<MemorySecretStore>());
        again.setAccountFactory(std::make_unique<NullAccounts>());
        // No backend has announced a name to this container, so the name must have been stored
        // when the first one heard it.
        QCOMPARE(again.me()->fullName(), QString("Ali Valiyev"));
        Backend &old = again.account()->backend();
        SessionState other;
        other.firstName = "vali";
        other.account = "vali@example.org";
        again.session()->loginAccount(other);
        // The account signed out of says nothing of the next one.
        emit old.ownNameChanged("Ali Valiyev");
        QCOMPARE(again.me()->fullName(), QString("vali"));
    }

    void seenOnboardingKeepsTheRest()
    {
        MemoryPreferencesStore prefs({{"me_name", QString("Ali")}});
        ManualTime time;
        AppContainer c(&prefs, time, time);
        c.session()->seenOnboarding();
        // One key is written; the stored name is neither rewritten nor lost from the state.
        QCOMPARE(prefs.writes, QStringList({"onboarding_seen"}));
        QVERIFY(c.session()->state().onboardingSeen);
        QCOMPARE(c.session()->state().firstName, "Ali");
    }

    void themeModeReading_data()
    {
        // The stored value is a QVariant so that rows can hold a missing value or one of the wrong
        // type. Only the numbers 1 and 2 choose a mode here; 3, -1 and the text "2" fall back to
        // System, although QVariant could convert that text to a number.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("mode");
        QTest::newRow("absent") << QVariant() << int(ThemeModeNotifier::System);
        QTest::newRow("light") << QVariant(qint64(1)) << int(ThemeModeNotifier::Light);
        QTest::newRow("dark") << QVariant(qint64(2)) << int(ThemeModeNotifier::Dark);
        QTest::newRow("above range") << QVariant(qint64(3)) << int(ThemeModeNotifier::System);
        QTest::newRow("negative") << QVariant(qint64(-1)) << int(ThemeModeNotifier::System);
        QTest::newRow("text") << QVariant(QString("2")) << int(ThemeModeNotifier::System);
    }

    void themeModeReading()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, mode);
        MemoryPreferencesStore prefs;
        // An invalid QVariant marks the "absent" row. Inserting it would create the key, which is
        // a different case from a key that is not there.
        if (stored.isValid())
            prefs.raw.insert("theme_mode", stored);
        ManualTime time;
        AppContainer c(&prefs, time, time);
        QCOMPARE(int(c.themeMode()->mode()), mode);
    }

    void themeModeSetStoresPosition()
    {
        MemoryPreferencesStore prefs;
        ManualTime time;
        AppContainer c(&prefs, time, time);
        c.themeMode()->set(ThemeModeNotifier::Dark);
        // The mode is stored as its number, so renumbering the modes would change the meaning of
        // values already stored.
        QCOMPARE(prefs.raw.value("theme_mode"), QVariant(qint64(2)));
        AppContainer again(&prefs, time, time);
        QCOMPARE(again.themeMode()->mode(), ThemeModeNotifier::Dark);
    }

    void textSizeReading_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("size");
        QTest::newRow("absent") << QVariant() << 15.0;
        QTest::newRow("in range") << QVariant(22.0) << 22.0;
        QTest::newRow("fraction kept") << QVariant(13.5) << 13.5;
        QTest::newRow("too small") << QVariant(11.0) << 15.0;
        QTest::newRow("too big") << QVariant(40.0) << 15.0;
        QTest::newRow("infinite") << QVariant(qInf()) << 15.0;
        // NaN needs its own row because every ordered comparison with it is false: a check that
        // rejects sizes below the minimum or above the maximum would let it through.
        QTest::newRow("nan") << QVariant(qQNaN()) << 15.0;
        QTest::newRow("wrong type") << QVariant(QString("22")) << 15.0;
    }

    void textSizeReading()
    {
        QFETCH(QVariant, stored);
        QFETCH(double, size);
        MemoryPreferencesStore prefs;
        if (stored.isValid())
            prefs.raw.insert("msg_text_size", stored);
        ManualTime time;
        AppContainer c(&prefs, time, time);
        QCOMPARE(c.textScale()->size(), size);
    }

    void textSizeSetStores()
    {
        MemoryPreferencesStore prefs;
        ManualTime time;
        AppContainer c(&prefs, time, time);
        c.textScale()->set(22);
        // The integer 22 is kept as the double 22.0, which the "in range" row shows to be
        // readable.
        QCOMPARE(prefs.raw.value("msg_text_size"), QVariant(22.0));
        AppContainer again(&prefs, time, time);
        QCOMPARE(again.textScale()->size(), 22.0);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSessionState)
#include "tst_session_state.moc"

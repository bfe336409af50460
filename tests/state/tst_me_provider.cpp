/*
 * Checks how the user's own profile is derived from the session. MeProvider::fromSession works on
 * a plain SessionState, so its rules are tested from a table and from hand-made states with no
 * application around them. The last test builds a whole AppContainer and checks that the provider
 * follows the session notifier, with two signals in all over a login and a logout.
 */
#include "app/app_container.h"
#include "core/utils/fmt.h"
#include "platform/manual_time.h"
#include "platform/memory_preferences_store.h"
#include "state/me_provider.h"
#include "state/session_notifier.h"

#include <QSignalSpy>
#include <QTest>

class TstMeProvider : public QObject
{
    Q_OBJECT

private slots:
    void fromSession_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<QString>("expectedPhone");
        // The names and phone are filled in, yet with loggedIn false they are ignored and the
        // demonstration profile is given.
        QTest::newRow("signed out") << false << "Ali"
                                    << "Valiyev"
                                    << "+998 90 1"
                                    << "Rustavel"
                                    << "998901234567";
        QTest::newRow("signed in") << true << "Ali"
                                   << "Valiyev"
                                   << "+998 90 123 45 67"
                                   << "Ali Valiyev"
                                   << "+998 90 123 45 67";
        QTest::newRow("no last name") << true << "Ali"
                                      << ""
                                      << "+1 555"
                                      << "Ali"
                                      << "+1 555";
        // The phone falls back on its own: the name stays Ali while the number becomes the
        // demonstration one.
        QTest::newRow("empty phone") << true << "Ali"
                                     << ""
                                     << ""
                                     << "Ali"
                                     << "998901234567";
        // An empty first name counts as no profile at all: the last name and the phone +1 are
        // ignored too, just as when signed out.
        QTest::newRow("empty first name") << true << ""
                                          << "Valiyev"
                                          << "+1"
                                          << "Rustavel"
                                          << "998901234567";
    }
    void fromSession()
    {
        QFETCH(bool, loggedIn);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, phone);
        SessionState s;
        s.loggedIn = loggedIn;
        s.firstName = first;
        s.lastName = last;
        s.phone = phone;
        const PvUser me = MeProvider::fromSession(s);
        QTEST(me.fullName(), "fullName");
        QTEST(me.phone, "expectedPhone");
        QCOMPARE(me.id, QStringLiteral("me"));
        QCOMPARE(me.username, std::optional<QString>("rustavel"));
        QCOMPARE(me.bio, std::optional<QString>("Parlavo asoschisi"));
        QCOMPARE(me.colorIndex, 5);
        QVERIFY(me.isMe && me.isOnline && !me.lastSeen);
        // An empty last name must become an unset optional, not an optional that holds an empty
        // string.
        if (last.isEmpty())
            QVERIFY(!me.lastName);
    }

    // An account on a server is reached by its address: none of the
    // demonstration's phone, username or bio is its own.
    void anAccountHasItsAddressInsteadOfAPhone()
    {
        SessionState s;
        s.loggedIn = true;
        s.firstName = QStringLiteral("Umida Karimova");
        // Setting account switches off the demonstration values: the phone is empty here as in the
        // table's "empty phone" row, but here it stays empty.
        s.account = QStringLiteral("umida@example.uz");
        const PvUser me = MeProvider::fromSession(s);
        QCOMPARE(me.fullName(), QStringLiteral("Umida Karimova"));
        QCOMPARE(me.address, std::optional<QString>(QStringLiteral("umida@example.uz")));
        QVERIFY(me.phone.isEmpty());
        QVERIFY(!me.username && !me.bio);
        QVERIFY(me.isMe);
        // The address depends on account, not on the login: loggedIn is still true here.
        s.account.clear();
        QVERIFY(!MeProvider::fromSession(s).address);
    }

    void followsLoginAndLogout()
    {
        MemoryPreferencesStore prefs;
        ManualTime time;
        // prefs and time are declared first so that they outlive the container they are handed to;
        // one manual clock fills both time parameters.
        AppContainer app(&prefs, time, time);
        MeProvider *me = app.me();
        QSignalSpy spy(me, &MeProvider::stateChanged);
        QCOMPARE(me->fullName(), QStringLiteral("Rustavel"));
        // The signed-out phone is bare digits, 998901234567, and Fmt::phone adds the plus and the
        // spaces; the number given at login is already spaced and passes through unchanged.
        QCOMPARE(Fmt::phone(me->phone()), QStringLiteral("+998 90 123 45 67"));
        app.session()->login("Ali", "", "+998 93 000 11 22");
        QCOMPARE(me->fullName(), QStringLiteral("Ali"));
        QCOMPARE(me->phone(), QStringLiteral("+998 93 000 11 22"));
        QCOMPARE(Fmt::phone(me->phone()), QStringLiteral("+998 93 000 11 22"));
        app.session()->logout();
        QCOMPARE(me->fullName(), QStringLiteral("Rustavel")); // although the store keeps the names
        QCOMPARE(spy.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TstMeProvider)
#include "tst_me_provider.moc"

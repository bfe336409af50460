/*
 * Checks texts and rules of the profile and settings code without opening a window. The first
 * tests call static functions with plain values and compare the results. The later ones build an
 * AppContainer on an in-memory store and a manual clock, bind SubSettings or SettingsActions to
 * it, and follow a change into the notifier, the store and the text shown for it. The bind call
 * has to come before any choice is made. Expected texts are the app's own wording, so rewording
 * one means changing it here too.
 */
#include "app/app_container.h"
#include "core/components/notice_host.h"
#include "core/product/product.h"
#include "core/router/router.h"
#include "core/utils/fmt.h"
#include "features/profile/user_profile.h"
#include "features/settings/settings_actions.h"
#include "features/settings/sub_settings.h"
#include "platform/manual_time.h"
#include "platform/memory_preferences_store.h"
#include "state/language_notifier.h"
#include "state/session_notifier.h"
#include "state/text_scale_notifier.h"

#include <QTest>
#include <limits>

// The rules and computed texts behind the profile and settings pages.
class TstSettingsRules : public QObject
{
    Q_OBJECT

    static PvUser user(std::optional<QString> username, std::optional<QString> bio)
    {
        // The id, name and phone are the same for every test; std::nullopt leaves the username or
        // bio out. The phone is plain digits, so its grouping in the expected texts comes from the
        // code under test.
        PvUser u;
        u.id = "x";
        u.firstName = "Aziza";
        u.phone = "998901112233";
        u.username = std::move(username);
        u.bio = std::move(bio);
        return u;
    }

private slots:
    void heroTagFollowsWhereTheProfileWasOpened()
    {
        // The chat wins over the user: u1 opened from c1 is tagged by c1. Only an empty chat id
        // falls back to the user's own id, with a "user-" prefix that keeps the two kinds of tag
        // apart.
        QCOMPARE(UserProfile::heroTagFor("u1", "c1"), QStringLiteral("avatar-c1"));
        QCOMPARE(UserProfile::heroTagFor("u3", ""), QStringLiteral("avatar-user-u3"));
    }

    void presenceLine()
    {
        // A fixed present makes the result independent of the machine's clock.
        const QDateTime now(QDate(2024, 5, 15), QTime(12, 0));
        PvUser u = user(std::nullopt, std::nullopt);
        u.isOnline = true;
        // 25 minutes back is 11:35. It is set while the user is online to show that the online
        // flag decides and the time is then ignored.
        u.lastSeen = now.addSecs(-25 * 60);
        QCOMPARE(UserProfile::presenceOf(u, now), QStringLiteral("onlayn"));
        u.isOnline = false;
        // Compares with the formatter's own result, so a change of its wording does not break this
        // test. The next check makes sure that result is not simply the online word.
        QCOMPARE(UserProfile::presenceOf(u, now), Fmt::lastSeen(u.lastSeen, now));
        QVERIFY(UserProfile::presenceOf(u, now) != QLatin1String("onlayn"));
    }

    // The order is phone, username, bio, and a missing field adds no row. 998901112233 must come
    // out as "+998 90 111 22 33", and the username gains an "@".
    void detailRowsOnlyForWhatTheUserHas_data()
    {
        QTest::addColumn<PvUser>("u");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("phone only") << user(std::nullopt, std::nullopt) << QStringList{"+998 90 111 22 33"};
        QTest::newRow("username") << user(QString("aziza"), std::nullopt) << QStringList{"+998 90 111 22 33", "@aziza"};
        QTest::newRow("bio only") << user(std::nullopt, QString("Shifokor"))
                                  << QStringList{"+998 90 111 22 33", "Shifokor"};
        QTest::newRow("all") << user(QString("aziza"), QString("Shifokor"))
                             << QStringList{"+998 90 111 22 33", "@aziza", "Shifokor"};
    }
    void detailRowsOnlyForWhatTheUserHas()
    {
        QFETCH(PvUser, u);
        QFETCH(QStringList, titles);
        QStringList got;
        // Titles are gathered in the order returned, so a wrong order fails as well as a missing
        // row.
        for (const auto &r : UserProfile::detailRowsOf(u))
            got << r.title;
        QCOMPARE(got, titles);
    }

    void accountRowsOfAUserWithoutUsernameOrBio()
    {
        // Unlike the profile's detail rows, which drop a missing field, these keep their place and
        // show a placeholder.
        QCOMPARE(SettingsActions::usernameTextOf(user(std::nullopt, std::nullopt)), QStringLiteral("@username"));
        QCOMPARE(SettingsActions::bioTextOf(user(std::nullopt, std::nullopt)), QStringLiteral("Bio qo'shish"));
        QCOMPARE(SettingsActions::usernameTextOf(user(QString("aziza"), QString("Hi"))), QStringLiteral("@aziza"));
        QCOMPARE(SettingsActions::bioTextOf(user(QString("aziza"), QString("Hi"))), QStringLiteral("Hi"));
    }

    void themeRowNamesTheMode()
    {
        QCOMPARE(SettingsActions::themeModeNameOf(ThemeModeNotifier::System), QStringLiteral("Tizim"));
        QCOMPARE(SettingsActions::themeModeNameOf(ThemeModeNotifier::Light), QStringLiteral("Yorug'"));
        QCOMPARE(SettingsActions::themeModeNameOf(ThemeModeNotifier::Dark), QStringLiteral("Tungi"));
    }

    void productTexts()
    {
        // The version is written out in these texts, so raising the build's version means updating
        // them too.
        QCOMPARE(SettingsActions::versionTextOf(), QStringLiteral("Versiya 0.1.0 (build 1)"));
        QCOMPARE(SettingsActions::footerText(), QStringLiteral("Parlavo v0.1.0 • parlavo.uz"));
        // One version for the whole app: the build's.
        QCOMPARE(Product::version(), QStringLiteral(PARLAVO_VERSION));
    }

    // The devices screen names the system the app really runs on.
    void thisDeviceNamesTheSystem_data()
    {
        // Kernel and product are passed in as names of the kind QSysInfo reports, so each system
        // can be checked on one machine. The kernel "linux" is enough for "Linux" whatever the
        // distribution. An unlisted kernel is shown with a capital, "hurd" as "Hurd", and an empty
        // one gives "Desktop".
        QTest::addColumn<QString>("kernel");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("expected");
        QTest::newRow("debian") << "linux"
                                << "debian"
                                << "Linux";
        QTest::newRow("unknown distribution") << "linux"
                                              << "unknown"
                                              << "Linux";
        QTest::newRow("freebsd") << "freebsd"
                                 << "freebsd"
                                 << "FreeBSD";
        QTest::newRow("windows") << "winnt"
                                 << "windows"
                                 << "Windows";
        QTest::newRow("mac") << "darwin"
                             << "macos"
                             << "macOS";
        QTest::newRow("other kernel") << "hurd"
                                      << "unknown"
                                      << "Hurd";
        QTest::newRow("nothing known") << ""
                                       << "unknown"
                                       << "Desktop";
    }
    void thisDeviceNamesTheSystem()
    {
        QFETCH(QString, kernel);
        QFETCH(QString, product);
        QFETCH(QString, expected);
        QCOMPARE(Product::systemNameOf(kernel, product), expected);
        QCOMPARE(Product::thisDeviceOf(expected), QStringLiteral("Parlavo %1 0.1.0 \u2022 onlayn").arg(expected));
    }

    void textSizeLabelAndSteps_data()
    {
        // A step is a whole size from 12 to 22: 16.4 goes to 16, 16.5 up to 17, 3 is raised to 12
        // and 40 lowered to 22. NaN compares false with everything, so a plain range check would
        // miss it; it has to give the default, 15.
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("step");
        QTest::addColumn<QString>("label");
        QTest::newRow("default") << 15.0 << 15.0 << "15 px";
        QTest::newRow("between steps") << 16.4 << 16.0 << "16 px";
        QTest::newRow("half rounds up") << 16.5 << 17.0 << "17 px";
        QTest::newRow("below the range") << 3.0 << 12.0 << "12 px";
        QTest::newRow("above the range") << 40.0 << 22.0 << "22 px";
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 15.0 << "15 px";
    }
    void textSizeLabelAndSteps()
    {
        QFETCH(double, value);
        QFETCH(double, step);
        QCOMPARE(SubSettings::textSizeStep(value), step);
        // The label is made from the rounded step, not the raw value. QTEST compares it with the
        // "label" column of the current case.
        QTEST(SubSettings::textSizeLabelOf(SubSettings::textSizeStep(value)), "label");
    }

    void textSizeStoresEveryNewStepOnly()
    {
        // The store and the clock are declared before the container that is given them, so they
        // are destroyed after it. The settings object comes last for the same reason.
        MemoryPreferencesStore prefs;
        ManualTime time(QDateTime(QDate(2024, 5, 15), QTime(12, 0)));
        AppContainer c(&prefs, time, time);
        SubSettings s;
        s.bind(c);
        int changes = 0;
        connect(c.textScale(), &TextScaleNotifier::stateChanged, this, [&] { ++changes; });
        s.setTextSize(15.2); // the same whole step as the stored default
        QCOMPARE(changes, 0);
        // Going from 15 to 18 in one call counts as one change; the sizes between are not
        // reported.
        s.setTextSize(18);
        QCOMPARE(changes, 1);
        QCOMPARE(prefs.getDouble("msg_text_size"), std::optional<double>(18));
        QCOMPARE(s.textSizeLabel(), QStringLiteral("18 px"));
        // The slider's marks: one for each size it can stop at.
        const QVariantList stops = s.textSizeStops();
        // 12 to 22 with both ends included: 22 - 12 + 1 = 11.
        QCOMPARE(stops.size(), 11);
        QCOMPARE(stops.constFirst().toDouble(), s.minTextSize());
        QCOMPARE(stops.constLast().toDouble(), s.maxTextSize());
        // Rounding a mark must give the mark itself, otherwise one would stand where the slider
        // cannot stop.
        for (const QVariant &stop : stops)
            QCOMPARE(SubSettings::textSizeStep(stop.toDouble()), stop.toDouble());
    }

    void languageChoiceIsTheAppsLanguage()
    {
        MemoryPreferencesStore prefs;
        ManualTime time(QDateTime(QDate(2024, 5, 15), QTime(12, 0)));
        AppContainer c(&prefs, time, time);
        SubSettings s;
        s.bind(c);
        // Bound to the same container as `s`, so a language chosen through one has to show up in
        // the other.
        SettingsActions a;
        a.bind(c);
        // Nothing is stored yet, so this is the default.
        QCOMPARE(s.languageCode(), QStringLiteral("uz"));
        QCOMPARE(a.languageName(), QStringLiteral("O'zbekcha"));
        s.chooseLanguage("en");
        QCOMPARE(s.languageCode(), QStringLiteral("en"));
        QCOMPARE(c.language()->code(), QStringLiteral("en"));
        QCOMPARE(a.languageName(), QStringLiteral("English"));
        QCOMPARE(prefs.getString("language"), std::optional<QString>("en"));
        // Changing the language takes effect without a message to the user.
        QVERIFY(!c.notices()->visible());
        s.chooseLanguage("xx"); // not offered: ignored
        QCOMPARE(s.languageCode(), QStringLiteral("en"));
        QCOMPARE(prefs.getString("language"), std::optional<QString>("en"));
        s.chooseLanguage("uz");
        QCOMPARE(s.languageCode(), QStringLiteral("uz"));
        // Going back to the default is stored like any other choice; the key is not removed.
        QCOMPARE(prefs.getString("language"), std::optional<QString>("uz"));
    }

    void themeSheetStoresOnlyAnotherMode()
    {
        MemoryPreferencesStore prefs;
        ManualTime time(QDateTime(QDate(2024, 5, 15), QTime(12, 0)));
        AppContainer c(&prefs, time, time);
        SettingsActions a;
        a.bind(c);
        // The result tells whether the mode changed. An empty store already means System, so
        // choosing it gives false and must leave no key behind.
        QVERIFY(!a.chooseThemeMode(ThemeModeNotifier::System));
        QVERIFY(!prefs.raw.contains("theme_mode"));
        QVERIFY(a.chooseThemeMode(ThemeModeNotifier::Dark));
        // The mode is stored as an integer, 2 for dark. The window tests start the app from the
        // same numbers, so changing them breaks those tests and preferences already saved.
        QCOMPARE(prefs.getInt("theme_mode"), std::optional<qint64>(2));
        QCOMPARE(a.themeModeName(), QStringLiteral("Tungi"));
    }
};

// No window or input is involved, so a core application is enough. A test that needs a window
// would require QTEST_MAIN.
QTEST_GUILESS_MAIN(TstSettingsRules)
#include "tst_settings_rules.moc"

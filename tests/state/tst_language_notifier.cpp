/*
 * Checks the two steps that settle the app's language: SystemLanguage::code turns locale variables
 * into a short code, and LanguageNotifier picks between that code, a stored preference and a
 * default. Both steps run from data tables with made-up input, so the machine's real environment
 * plays no part. The last test takes one notifier through several calls of set and watches the
 * signal and the preferences store together.
 */
#include "platform/memory_preferences_store.h"
#include "platform/system_language.h"
#include "state/language_notifier.h"

#include <QSignalSpy>
#include <QTest>

// Which language the app starts in and how a choice is kept.
class TstLanguageNotifier : public QObject
{
    Q_OBJECT

private slots:
    void desktopLanguage_data()
    {
        QTest::addColumn<QVariantMap>("env");
        QTest::addColumn<QString>("code");
        QTest::newRow("nothing set") << QVariantMap{} << "";
        QTest::newRow("LANG") << QVariantMap{{"LANG", "ru_RU.UTF-8"}} << "ru";
        QTest::newRow("LC_MESSAGES over LANG")
            << QVariantMap{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "uz_UZ@latin"}} << "uz";
        QTest::newRow("LC_ALL over LC_MESSAGES")
            << QVariantMap{{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}} << "ru";
        // LANGUAGE is a colon-separated list: of ru:en only ru is used, and it beats even LC_ALL.
        QTest::newRow("LANGUAGE's first entry over the rest")
            << QVariantMap{{"LANGUAGE", "ru:en"}, {"LC_ALL", "en_US.UTF-8"}} << "ru";
        QTest::newRow("an empty LANGUAGE does not count")
            << QVariantMap{{"LANGUAGE", ""}, {"LANG", "uz_UZ.UTF-8"}} << "uz";
        // C.UTF-8 is cut at the dot and lowered to c, not turned into an empty code, so the result
        // need not name a language the app speaks.
        QTest::newRow("the C locale") << QVariantMap{{"LANG", "C.UTF-8"}} << "c";
        QTest::newRow("upper case") << QVariantMap{{"LANG", "RU"}} << "ru";
    }
    void desktopLanguage()
    {
        QFETCH(QVariantMap, env);
        // A variable the row leaves out comes back as an empty byte array, since value() then
        // gives an invalid QVariant.
        const auto lookup = [&](const char *name) { return env.value(QLatin1String(name)).toString().toUtf8(); };
        QTEST(SystemLanguage::code(lookup), "code");
    }

    void firstStart_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("code");
        QTest::newRow("Russian desktop") << QVariantMap{} << "ru"
                                         << "ru";
        QTest::newRow("Uzbek desktop") << QVariantMap{} << "uz"
                                       << "uz";
        QTest::newRow("English desktop: the app's own language") << QVariantMap{} << "en"
                                                                 << "uz";
        QTest::newRow("unknown desktop") << QVariantMap{} << ""
                                         << "uz";
        QTest::newRow("a choice wins over the desktop") << QVariantMap{{"language", "en"}} << "ru"
                                                        << "en";
        // An unusable stored value does not hand the decision back to the desktop: with fr stored
        // and ru as the system language the result is uz.
        QTest::newRow("a stored language the app does not speak") << QVariantMap{{"language", "fr"}} << "ru"
                                                                  << "uz";
        QTest::newRow("a stored value of another type") << QVariantMap{{"language", qint64(2)}} << "ru"
                                                        << "uz";
    }
    void firstStart()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(QString, system);
        MemoryPreferencesStore prefs(stored);
        LanguageNotifier notifier(prefs, system);
        QTEST(notifier.code(), "code");
        // Starting must not write, or the desktop's language would be kept as if the user had
        // chosen it.
        QVERIFY(prefs.writes.isEmpty());
    }

    void aChoiceIsStoredAndAnnouncedOnce()
    {
        MemoryPreferencesStore prefs;
        LanguageNotifier notifier(prefs, QStringLiteral("ru"));
        QSignalSpy changes(&notifier, &LanguageNotifier::stateChanged);
        // Choosing the language shown keeps it, so the desktop no longer decides.
        notifier.set(QStringLiteral("ru"));
        QCOMPARE(changes.size(), 0);
        QCOMPARE(prefs.getString("language"), std::optional<QString>("ru"));
        notifier.set(QStringLiteral("en"));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(notifier.code(), QStringLiteral("en"));
        QCOMPARE(prefs.getString("language"), std::optional<QString>("en"));
        // An unknown code is dropped whole: no signal, and en stays both shown and stored.
        notifier.set(QStringLiteral("de"));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(notifier.code(), QStringLiteral("en"));
        QCOMPARE(prefs.getString("language"), std::optional<QString>("en"));
    }
};

QTEST_GUILESS_MAIN(TstLanguageNotifier)
#include "tst_language_notifier.moc"

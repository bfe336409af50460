/*
 * Checks the wording that Fmt gives for a moment in Uzbek, Russian and English. A LanguageNotifier
 * holds the chosen language and a Translations object built on it puts that language into force;
 * the Fmt calls take just the moment and the current time, so the language reaches them through
 * state outside their arguments. Hence a notifier and a Translations must be alive before Fmt is
 * called. Most cases are rows of a table run against one fixed noon, and a last test switches
 * language midway.
 */
#include "core/i18n/translations.h"
#include "core/utils/fmt.h"
#include "platform/memory_preferences_store.h"
#include "state/language_notifier.h"

#include <QTest>
#include <QTimeZone>

// Times and dates in each of the app's languages, with the translation and
// the locale in force as the app puts them.
namespace {
// Looked up by name in the zone data Qt finds at run time; without that entry the zone is invalid,
// and so are the date-times built with it.
const QTimeZone tashkent("Asia/Tashkent");

// The zone is passed explicitly, because a QDateTime built without one takes the local zone of the
// machine that runs the test.
QDateTime at(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), tashkent);
}
} // namespace

class TstFmtLanguages : public QObject
{
    Q_OBJECT

private slots:
    // The month names the product has always shown are the Uzbek (Latin)
    // locale's own, in the form that follows a day number.
    void uzbekLocaleGivesTheProductsMonthNames()
    {
        const QStringList product = {"yanvar", "fevral", "mart",    "aprel",  "may",    "iyun",
                                     "iyul",   "avgust", "sentabr", "oktabr", "noyabr", "dekabr"};
        // localeOf is static, so this test needs no notifier. monthName gives the form used beside
        // a day number; standaloneMonthName is a separate call and may differ.
        const QLocale uz = Translations::localeOf(QStringLiteral("uz"));
        // QLocale counts months from 1 and the list from 0: month 3 is compared with
        // product.at(2), "mart".
        for (int month = 1; month <= 12; ++month)
            QCOMPARE(uz.monthName(month), product.at(month - 1));
    }

    void inEachLanguage_data()
    {
        // The text columns are QString because QTest turns plain literals in a row into QString,
        // read as UTF-8; a column of another type would not accept them.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QDateTime>("t");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("listTime");
        QTest::addColumn<QString>("seen");
        // Must stay equal to the current time in inEachLanguage(), or the expected texts no longer
        // fit their moments.
        const QDateTime now = at(2024, 5, 15, 12, 0);
        // Counts back from noon, so ago(90) is 10:30 of the same day; above 720 minutes a row
        // would slip into the day before.
        const auto ago = [&](int minutes) { return now.addSecs(-60 * minutes); };
        QTest::newRow("uz minutes") << "uz" << ago(5) << "Bugun"
                                    << "11:55"
                                    << "5 daqiqa oldin onlayn edi";
        QTest::newRow("uz yesterday") << "uz" << at(2024, 5, 14, 9, 30) << "Kecha"
                                      << "Kecha"
                                      << "kecha 09:30 da onlayn edi";
        QTest::newRow("uz this year") << "uz" << at(2024, 3, 7, 9, 30) << "7 mart"
                                      << "07.03.24"
                                      << "yaqinda onlayn edi";
        // The four Russian minute rows cover the plural forms: 1 and 21 take "минуту", 3 takes
        // "минуты", and 11 takes "минут" although it too ends in 1.
        QTest::newRow("ru one minute") << "ru" << ago(1) << "Сегодня"
                                       << "11:59"
                                       << "был(а) 1 минуту назад";
        QTest::newRow("ru few minutes") << "ru" << ago(3) << "Сегодня"
                                        << "11:57"
                                        << "был(а) 3 минуты назад";
        QTest::newRow("ru many minutes") << "ru" << ago(11) << "Сегодня"
                                         << "11:49"
                                         << "был(а) 11 минут назад";
        QTest::newRow("ru twenty-one minutes") << "ru" << ago(21) << "Сегодня"
                                               << "11:39"
                                               << "был(а) 21 минуту назад";
        // After 90 minutes the text gives the clock time, where the row with 42 minutes still
        // counts them.
        QTest::newRow("ru today") << "ru" << ago(90) << "Сегодня"
                                  << "10:30"
                                  << "был(а) сегодня в 10:30";
        QTest::newRow("ru yesterday") << "ru" << at(2024, 5, 14, 9, 30) << "Вчера"
                                      << "Вчера"
                                      << "был(а) вчера в 09:30";
        QTest::newRow("ru this year") << "ru" << at(2024, 3, 7, 9, 30) << "7 марта"
                                      << "07.03.24"
                                      << "был(а) недавно";
        // Less than five months before the current time, yet the year is shown: the calendar year
        // decides, not the age.
        QTest::newRow("ru another year") << "ru" << at(2023, 12, 31, 9, 30) << "31 декабря 2023"
                                         << "31.12.23"
                                         << "был(а) недавно";
        QTest::newRow("en one minute") << "en" << ago(1) << "Today"
                                       << "11:59"
                                       << "last seen 1 minute ago";
        QTest::newRow("en minutes") << "en" << ago(42) << "Today"
                                    << "11:18"
                                    << "last seen 42 minutes ago";
        QTest::newRow("en yesterday") << "en" << at(2024, 5, 14, 9, 30) << "Yesterday"
                                      << "Yesterday"
                                      << "last seen yesterday at 09:30";
        // The two formats order the parts differently in English: the chip puts the month first,
        // the short list date puts the day first, so 07/03/24 is 7 March.
        QTest::newRow("en this year") << "en" << at(2024, 3, 7, 9, 30) << "March 7"
                                      << "07/03/24"
                                      << "last seen recently";
        QTest::newRow("en another year") << "en" << at(2023, 12, 31, 9, 30) << "December 31, 2023"
                                         << "31/12/23"
                                         << "last seen recently";
    }
    void inEachLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QDateTime, t);
        // Declared in the order they depend on one another; destruction runs backwards, so the
        // translations go before the notifier and the notifier before its store.
        MemoryPreferencesStore prefs;
        LanguageNotifier notifier(prefs, QString());
        Translations translations(notifier);
        // Set after the Translations object exists, so a row passes just when a change of language
        // reaches an object already built.
        notifier.set(language);
        const QDateTime now = at(2024, 5, 15, 12, 0);
        // QTEST compares with the named column of the current row, which is why these three
        // columns are not fetched above.
        QTEST(Fmt::dateChip(t, now), "chip");
        QTEST(Fmt::chatListTime(t, now), "listTime");
        QTEST(Fmt::lastSeen(t, now), "seen");
    }

    // Back in Uzbek, nothing of the other language is left.
    void uzbekAgainAfterAnotherLanguage()
    {
        MemoryPreferencesStore prefs;
        // Starts in Russian with no call to set(), so the first check below also shows that the
        // starting language is put into force.
        LanguageNotifier notifier(prefs, QStringLiteral("ru"));
        Translations translations(notifier);
        const QDateTime now = at(2024, 5, 15, 12, 0);
        QCOMPARE(Fmt::dateChip(at(2024, 3, 7, 9, 30), now), QStringLiteral("7 марта"));
        notifier.set(QStringLiteral("uz"));
        // The same date as before the switch, so the change from "марта" to "mart" can come from
        // the language alone.
        QCOMPARE(Fmt::dateChip(at(2024, 3, 7, 9, 30), now), QStringLiteral("7 mart"));
        // Checks a whole word besides the month name, since a translated text and a locale's month
        // name come from different sources and one could stay behind.
        QCOMPARE(Fmt::dateChip(now, now), QStringLiteral("Bugun"));
    }
};

QTEST_GUILESS_MAIN(TstFmtLanguages)
#include "tst_fmt_languages.moc"

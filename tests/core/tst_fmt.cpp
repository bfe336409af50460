/*
 * Checks the texts made from times, days, last-seen moments and phone numbers. Most tests are
 * tables that give both the moment and now, so the result does not depend on when they run. The
 * day words go by calendar dates in the zone of now, not by elapsed hours, and many rows around
 * the daylight-saving changes are moments where counting 24 hours would give another answer. Last
 * seen looks at the elapsed time first and at dates only from a full hour on. One test covers the
 * overloads that read a clock.
 */
#include "core/utils/fmt.h"
#include "platform/manual_time.h"

#include <QTest>
#include <QTimeZone>

namespace {
// A fixed zone with daylight saving, so that the tables mean the same whatever zone the machine is
// set to.
const QTimeZone berlin("Europe/Berlin");

QDateTime at(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), berlin);
}
} // namespace

class TstFmt : public QObject
{
    Q_OBJECT

private slots:
    // The zone is valid only where time zone data is installed. QTest runs this function first and
    // runs no tests if it fails, so missing data does not show up as a string of wrong texts.
    void initTestCase() { QVERIFY(berlin.isValid()); }

    void hm_data()
    {
        QTest::addColumn<QDateTime>("t");
        QTest::addColumn<QString>("expected");
        QTest::newRow("leading zeros") << at(2024, 3, 7, 9, 5) << "09:05";
        QTest::newRow("late evening") << at(2024, 3, 7, 23, 40) << "23:40";
        QTest::newRow("midnight") << at(2024, 3, 7, 0, 0) << "00:00";
    }
    void hm()
    {
        QFETCH(QDateTime, t);
        QTEST(Fmt::hm(t), "expected");
    }

    // Both day-word functions share the same day rules; one table checks both.
    void dayWords_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("t");
        QTest::addColumn<QString>("listTime");
        QTest::addColumn<QString>("chip");

        // Today gives the clock time in the list and a word in the chip, yesterday gives the same
        // word in both, and other days give a date. The chip adds the year only when it differs
        // from that of now.
        const QDateTime noon = at(2024, 5, 15, 12, 0);
        QTest::newRow("earlier today") << noon << at(2024, 5, 15, 8, 30) << "08:30"
                                       << "Bugun";
        // Only the dates are compared, so a moment six hours ahead of now still counts as today.
        QTest::newRow("later today (clock set back)") << noon << at(2024, 5, 15, 18, 0) << "18:00"
                                                      << "Bugun";
        QTest::newRow("today 00:00") << noon << at(2024, 5, 15, 0, 0) << "00:00"
                                     << "Bugun";
        QTest::newRow("yesterday 00:00") << noon << at(2024, 5, 14, 0, 0) << "Kecha"
                                         << "Kecha";
        QTest::newRow("yesterday 23:59") << noon << at(2024, 5, 14, 23, 59) << "Kecha"
                                         << "Kecha";
        QTest::newRow("day before yesterday") << noon << at(2024, 5, 13, 23, 59) << "13.05.24"
                                              << "13 may";
        QTest::newRow("just after midnight, yesterday evening")
            << at(2024, 5, 15, 0, 5) << at(2024, 5, 14, 23, 55) << "Kecha"
            << "Kecha";
        QTest::newRow("same day a year ago") << at(2024, 12, 31, 10, 0) << at(2023, 12, 31, 10, 0) << "31.12.23"
                                             << "31 dekabr 2023";
        // The list's date carries a two-digit year even within the current year; only the chip
        // leaves it out.
        QTest::newRow("this year, no year") << at(2024, 12, 31, 10, 0) << at(2024, 3, 7, 10, 0) << "07.03.24"
                                            << "7 mart";
        QTest::newRow("across new year") << at(2024, 1, 1, 0, 30) << at(2023, 12, 31, 22, 0) << "Kecha"
                                         << "Kecha";
        QTest::newRow("two days across new year") << at(2024, 1, 1, 0, 30) << at(2023, 12, 30, 22, 0) << "30.12.23"
                                                  << "30 dekabr 2023";
        QTest::newRow("future, another year") << at(2024, 5, 15, 12, 0) << at(2025, 1, 2, 9, 0) << "02.01.25"
                                              << "2 yanvar 2025";
        // There is no word for tomorrow: a date ahead of today's is written out like an old one.
        QTest::newRow("tomorrow") << at(2024, 5, 15, 12, 0) << at(2024, 5, 16, 9, 0) << "16.05.24"
                                  << "16 may";

        // "Kecha" is the calendar date before today's, read in the local
        // zone, on either side of both daylight-saving changes (Berlin:
        // 31 Mar 2024 and 29 Mar 2026 have 23 hours, 27 Oct 2024 and
        // 25 Oct 2026 have 25).
        QTest::newRow("last hour of a 25-hour day, previous date")
            << at(2024, 10, 27, 23, 30) << at(2024, 10, 26, 12, 0) << "Kecha"
            << "Kecha";
        QTest::newRow("last hour of a 25-hour day, two dates back")
            << at(2024, 10, 27, 23, 30) << at(2024, 10, 25, 23, 59) << "25.10.24"
            << "25 oktabr";
        // The two moments are 24 h 10 min apart, yet their dates are neighbours, so a limit of 24
        // hours would miss this one.
        QTest::newRow("day after a 25-hour day, its morning")
            << at(2026, 10, 26, 0, 10) << at(2026, 10, 25, 1, 0) << "Kecha"
            << "Kecha";
        // Going back 24 hours from 23:30 on a 25-hour day gives 00:30 on the same date, so
        // yesterday cannot be found by subtracting a day's worth of seconds.
        QTest::newRow("evening of a 25-hour day, yesterday")
            << at(2026, 10, 25, 23, 30) << at(2026, 10, 24, 9, 0) << "Kecha"
            << "Kecha";
        // The clocks show 02:30 twice on this date. addSecs moves the instant and not the clock
        // reading, so an hour after the first 02:30 is the second.
        QTest::newRow("in the repeated hour, yesterday")
            << QDateTime(QDate(2026, 10, 25), QTime(2, 30), berlin).addSecs(3600) << at(2026, 10, 24, 23, 0) << "Kecha"
            << "Kecha";
        // The opposite trap: 24 hours before 00:30 on 1 April is 23:30 on 30 March, which jumps
        // over the 23-hour day altogether.
        QTest::newRow("first hour after a 23-hour day, previous date")
            << at(2024, 4, 1, 0, 30) << at(2024, 3, 31, 12, 0) << "Kecha"
            << "Kecha";
        // Just 24 h 30 min apart, but two dates back, so no longer "Kecha".
        QTest::newRow("first hour after a 23-hour day, two dates back")
            << at(2024, 4, 1, 0, 30) << at(2024, 3, 30, 23, 0) << "30.03.24"
            << "30 mart";
        // A short gap does not make it today: midnight lies between the two.
        QTest::newRow("32 minutes back across midnight after a 23-hour day")
            << at(2026, 3, 30, 0, 30) << at(2026, 3, 29, 23, 58) << "Kecha"
            << "Kecha";
        // 24 hours before now is 23:30 on the 28th, so subtracting hours would take the 28th for
        // yesterday.
        QTest::newRow("after a 23-hour day, the date before it")
            << at(2026, 3, 30, 0, 30) << at(2026, 3, 28, 12, 0) << "28.03.26"
            << "28 mart";
        // The clocks went from 02:00 to 03:00, so only 3 h 5 min have passed where they seem to
        // show 4 h 5 min.
        QTest::newRow("just after the skipped hour, yesterday")
            << at(2026, 3, 29, 3, 5) << at(2026, 3, 28, 23, 0) << "Kecha"
            << "Kecha";
        // In UTC+14 and UTC-12 the same rule holds with the zone of now.
        QTest::newRow("Kiritimati, previous date")
            << QDateTime(QDate(2026, 3, 30), QTime(0, 30), QTimeZone("Pacific/Kiritimati"))
            << QDateTime(QDate(2026, 3, 29), QTime(1, 0), QTimeZone("Pacific/Kiritimati")) << "Kecha"
            << "Kecha";
        // 23:30 UTC on the 28th is 00:30 on the 29th in Berlin, the date before now's. Read in its
        // own zone it would be two dates back.
        QTest::newRow("moment given in UTC, read in Berlin")
            << at(2026, 3, 30, 0, 30) << QDateTime(QDate(2026, 3, 28), QTime(23, 30), QTimeZone::utc()) << "Kecha"
            << "Kecha";
    }
    void dayWords()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, t);
        QTEST(Fmt::chatListTime(t, now), "listTime");
        QTEST(Fmt::dateChip(t, now), "chip");
    }

    // The rules apply in this order: under a minute or in the future, "hozirgina"; under an hour,
    // whole minutes; then today or yesterday with the clock time; "yaqinda" for anything older.
    void lastSeen_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("t");
        QTest::addColumn<QString>("expected");
        const QDateTime noon = at(2024, 5, 15, 12, 0);
        QTest::newRow("30 s ago") << noon << noon.addSecs(-30) << "hozirgina onlayn edi";
        QTest::newRow("in the future") << noon << noon.addSecs(3600) << "hozirgina onlayn edi";
        QTest::newRow("1 min") << noon << noon.addSecs(-60) << "1 daqiqa oldin onlayn edi";
        // Minutes are cut off, not rounded: 3599 / 60 is 59.98 and gives 59. One second more and
        // the clock time takes over.
        QTest::newRow("59:59") << noon << noon.addSecs(-3599) << "59 daqiqa oldin onlayn edi";
        QTest::newRow("exactly 60 min, today") << noon << noon.addSecs(-3600) << "bugun 11:00 da onlayn edi";
        // The elapsed time is looked at before the date, so this gives minutes and not "kecha".
        QTest::newRow("50 min across midnight")
            << at(2024, 5, 15, 0, 20) << at(2024, 5, 14, 23, 30) << "50 daqiqa oldin onlayn edi";
        QTest::newRow("yesterday") << noon << at(2024, 5, 14, 9, 5) << "kecha 09:05 da onlayn edi";
        QTest::newRow("3 days ago") << noon << noon.addDays(-3) << "yaqinda onlayn edi";
        QTest::newRow("after a 23-hour day, previous date")
            << at(2024, 4, 1, 0, 30) << at(2024, 3, 31, 12, 0) << "kecha 12:00 da onlayn edi";
        // 24 h 30 min apart but two dates back, so "kecha" would be wrong here as well.
        QTest::newRow("after a 23-hour day, two dates back")
            << at(2024, 4, 1, 0, 30) << at(2024, 3, 30, 23, 0) << "yaqinda onlayn edi";
        QTest::newRow("last hour of a 25-hour day, previous date")
            << at(2026, 10, 25, 23, 30) << at(2026, 10, 24, 9, 0) << "kecha 09:00 da onlayn edi";
    }
    void lastSeen()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, t);
        QTEST(Fmt::lastSeen(t, now), "expected");
    }

    void lastSeenAbsent()
    {
        // With no moment known, the text is the same as for one several days old.
        QCOMPARE(Fmt::lastSeen(std::nullopt, at(2024, 5, 15, 12, 0)), QStringLiteral("yaqinda onlayn edi"));
    }

    void clockOverloadsReadTheClock()
    {
        // Given without a zone, so this clock runs in the machine's local time, unlike the tables
        // above.
        ManualTime time(QDateTime(QDate(2024, 5, 15), QTime(12, 0)));
        const QDateTime t = time.now().addSecs(-5 * 60);
        QCOMPARE(Fmt::chatListTime(t, time), QStringLiteral("11:55"));
        QCOMPARE(Fmt::dateChip(t, time), QStringLiteral("Bugun"));
        QCOMPARE(Fmt::lastSeen(t, time), QStringLiteral("5 daqiqa oldin onlayn edi"));
        // Starting at noon, a day's advance ends well inside the next date, far from either
        // midnight.
        time.advance(24 * 3600 * 1000);
        QCOMPARE(Fmt::dateChip(t, time), QStringLiteral("Kecha"));
    }

    // Everything but the ASCII digits is dropped first. Exactly 12 digits starting with 998 are
    // then grouped as 3, 2, 3, 2, 2; any other count or prefix gives a plus and the digits in one
    // run.
    void phone_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("stored digits") << "998901234567"
                                       << "+998 90 123 45 67";
        QTest::newRow("typed with punctuation") << "+998 (90) 123-45-67"
                                                << "+998 90 123 45 67";
        QTest::newRow("11 digits") << "99890123456"
                                   << "+99890123456";
        QTest::newRow("13 digits starting 998") << "9989012345678"
                                                << "+9989012345678";
        QTest::newRow("12 digits, other country") << "447911123456"
                                                  << "+447911123456";
        // The plus is written even when no digit is left, so the result is never an empty text.
        QTest::newRow("empty") << ""
                               << "+";
        QTest::newRow("letters only") << "abc"
                                      << "+";
        // The three leading digits are not ASCII ones. Kept, they would make 15 digits and the
        // number would come out ungrouped.
        QTest::newRow("non-ASCII digits dropped") << "٩٩٨998901234567"
                                                  << "+998 90 123 45 67";
    }
    void phone()
    {
        QFETCH(QString, input);
        QTEST(Fmt::phone(input), "expected");
    }
};

QTEST_GUILESS_MAIN(TstFmt)
#include "tst_fmt.moc"

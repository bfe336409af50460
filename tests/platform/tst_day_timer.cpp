#include "platform/day_timer.h"
#include "platform/manual_time.h"
#include "platform/wall_clock_watch.h"

#include <QTest>
#include <QTimeZone>

// Day texts are refreshed after each midnight and whenever the wall clock is
// set: a suspend overnight or a clock moved by hand does not leave "Bugun" on
// yesterday's messages until the monotonic timer runs out.
class TestDayTimer : public QObject
{
    Q_OBJECT

private slots:
    void firesAfterMidnight()
    {
        ManualTime time(QDateTime(QDate(2026, 3, 28), QTime(23, 0)));
        int calls = 0;
        DayTimer timer(time, time, [&calls] { ++calls; });
        time.advance(59 * 60 * 1000);
        QCOMPARE(calls, 0);
        time.advance(60 * 1000);
        QCOMPARE(calls, 1);
        time.advance(qint64(24) * 3600 * 1000);
        QCOMPARE(calls, 2);
    }

    void wallClockSetRefreshesAndRearms()
    {
        ManualTime time(QDateTime(QDate(2026, 3, 28), QTime(9, 0)));
        int calls = 0;
        DayTimer timer(time, time, [&calls] { ++calls; });
        WallClockWatch *watch = WallClockWatch::instance();
        QVERIFY(watch);
        QVERIFY(watch->watching()); // the kernel watch is armed, at no cost while idle

        // The clock jumps a day and a half ahead without a timer firing (as a
        // suspend leaves it): the texts are refreshed at once ...
        time.setNow(QDateTime(QDate(2026, 3, 29), QTime(21, 0)));
        watch->notifyChanged();
        QCOMPARE(calls, 1);
        // ... and the next refresh is at the new date's midnight, not 15 hours
        // after the old one.
        time.advance(3 * 3600 * 1000 - 1);
        QCOMPARE(calls, 1);
        time.advance(1);
        QCOMPARE(calls, 2);
        QCOMPARE(time.pending(), 1);
    }

    void endsWithItsOwner()
    {
        ManualTime time;
        int calls = 0;
        {
            DayTimer timer(time, time, [&calls] { ++calls; });
        }
        WallClockWatch::instance()->notifyChanged();
        QCOMPARE(calls, 0);
        QCOMPARE(time.pending(), 0);
    }
};

QTEST_GUILESS_MAIN(TestDayTimer)
#include "tst_day_timer.moc"

#include "platform/day_timer.h"
#include "platform/manual_time.h"
#include "platform/wall_clock_watch.h"
#include "support/private_bus.h"

#include <QDBusMessage>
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

    // logind's word that the machine woke refreshes the texts; its word that
    // the machine goes to sleep, or anyone else's, does not.
    void resumeFromSuspendRefreshes()
    {
        PrivateBus bus;
        QVERIFY(bus.isUp());
        QDBusConnection logind = bus.connect(QStringLiteral("logind"));
        QVERIFY(logind.registerService(QStringLiteral("org.freedesktop.login1")));
        QDBusConnection impostor = bus.connect(QStringLiteral("impostor"));
        const auto prepareForSleep = [](QDBusConnection &from, bool sleeping) {
            QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                             QStringLiteral("org.freedesktop.login1.Manager"),
                                                             QStringLiteral("PrepareForSleep"));
            signal << sleeping;
            QVERIFY(from.send(signal));
        };

        ManualTime time(QDateTime(QDate(2026, 3, 28), QTime(22, 0)));
        int calls = 0;
        DayTimer timer(time, time, [&calls] { ++calls; });
        WallClockWatch *watch = WallClockWatch::instance();
        QVERIFY(watch->followResume(bus.connect(QStringLiteral("app"))));

        prepareForSleep(impostor, false);
        prepareForSleep(logind, true);
        QTest::qWait(200);
        QCOMPARE(calls, 0);
        time.setNow(QDateTime(QDate(2026, 3, 29), QTime(7, 0)));
        prepareForSleep(logind, false);
        QTRY_COMPARE(calls, 1);
        // Rearmed for the new date's midnight.
        time.advance(17 * 3600 * 1000);
        QCOMPARE(calls, 2);
    }

    // No system bus (a container): nothing to follow, and nothing breaks.
    void noBusNoResumeWatch() { QVERIFY(!WallClockWatch::instance()->followResume(QDBusConnection(QString()))); }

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

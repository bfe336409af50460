/*
 * Chains one-shot timers from midnight to midnight, each firing arming the next before the action
 * runs; a change of the wall clock drops the pending timer and starts the chain again.
 */
#include "platform/day_timer.h"

#include "platform/clock.h"
#include "platform/wall_clock_watch.h"

#include <algorithm>

DayTimer::DayTimer(const Clock &clock, Scheduler &scheduler, std::function<void()> action)
    : m_clock(clock), m_scheduler(scheduler), m_action(std::move(action))
{
    arm();
    if (WallClockWatch *watch = WallClockWatch::instance())
        m_clockSet = QObject::connect(watch, &WallClockWatch::changed, [this] { clockSet(); });
}

DayTimer::~DayTimer()
{
    // Both callbacks hold `this`, so neither may outlive the object.
    QObject::disconnect(m_clockSet);
    m_scheduler.cancel(m_timer);
}

void DayTimer::clockSet()
{
    m_scheduler.cancel(m_timer);
    arm();
    m_action();
}

qint64 DayTimer::untilMidnight(const QDateTime &now)
{
    // startOfDay() finds the day's first moment even where a daylight-saving change skips 00:00;
    // at 23:59:59.500 the wait is 500 ms.
    const QDateTime next = now.date().addDays(1).startOfDay();
    // A day is at most 25 hours long, even across a daylight-saving change.
    return std::clamp<qint64>(now.msecsTo(next), 1, qint64(25) * 3600 * 1000);
}

void DayTimer::arm()
{
    m_timer = m_scheduler.schedule(int(untilMidnight(m_clock.now())), [this] {
        m_timer = 0;
        arm();
        m_action();
    });
}

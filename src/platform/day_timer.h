#pragma once

#include "platform/scheduler.h"

#include <QDateTime>
#include <QMetaObject>
#include <functional>

class Clock;

// Calls its action just after every local midnight, for texts that name the
// day ("Bugun", "Kecha", a time of today or a date), and whenever the wall
// clock is set (a suspend overnight, a manual change): the monotonic timer
// alone would wait out the hours it had counted. It ends with its owner.
class DayTimer
{
public:
    DayTimer(const Clock &clock, Scheduler &scheduler, std::function<void()> action);
    ~DayTimer();
    DayTimer(const DayTimer &) = delete;
    DayTimer &operator=(const DayTimer &) = delete;

    // Milliseconds from `now` to the next local midnight, at least 1.
    static qint64 untilMidnight(const QDateTime &now);

private:
    void arm();
    void clockSet();

    const Clock &m_clock;
    Scheduler &m_scheduler;
    std::function<void()> m_action;
    Scheduler::TimerId m_timer = 0;
    QMetaObject::Connection m_clockSet;
};

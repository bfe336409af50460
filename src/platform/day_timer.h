#pragma once

#include "platform/scheduler.h"

#include <QDateTime>
#include <functional>

class Clock;

// Calls its action just after every local midnight, for texts that name the
// day ("Bugun", "Kecha", a time of today or a date). It ends with its owner.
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

    const Clock &m_clock;
    Scheduler &m_scheduler;
    std::function<void()> m_action;
    Scheduler::TimerId m_timer = 0;
};

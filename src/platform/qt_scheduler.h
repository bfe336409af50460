/*
 * Maps ids to live timers that belong to one context object, so destroying the scheduler drops
 * whatever is pending.
 */
#pragma once

#include "platform/scheduler.h"

#include <QHash>
#include <QObject>

class QTimer;

// Production scheduler over precise single-shot QTimers.
class QtScheduler : public Scheduler
{
public:
    QtScheduler();
    ~QtScheduler() override;
    TimerId schedule(int ms, std::function<void()> action) override;
    void cancel(TimerId id) override;

private:
    QObject m_context;
    QHash<TimerId, QTimer *> m_timers;
    // Starting at 1 leaves 0 free to mean no timer, as in DayTimer.
    TimerId m_next = 1;
};

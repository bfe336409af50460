#pragma once

#include "platform/clock.h"
#include "platform/scheduler.h"

#include <map>
#include <utility>

// A clock and scheduler that only move when told to: tests advance time by
// hand and every due timer fires in deadline order, ties in start order.
class ManualTime : public Clock, public Scheduler
{
public:
    explicit ManualTime(QDateTime start = QDateTime(QDate(2024, 5, 15), QTime(12, 0)));

    QDateTime now() const override { return m_now; }
    qint64 nowMicros() const override;

    TimerId schedule(int ms, std::function<void()> action) override;
    void cancel(TimerId id) override;

    // Moves time forward, firing every timer that falls due on the way
    // (including timers those timers start).
    void advance(qint64 ms);
    // Fires what is due now (zero-delay work), without moving time.
    void flush() { advance(0); }
    void setNow(const QDateTime &now) { m_now = now; }
    int pending() const { return int(m_timers.size()); }

private:
    QDateTime m_now;
    TimerId m_next = 1;
    // key: (deadline in ms since epoch, start order)
    std::map<std::pair<qint64, TimerId>, std::function<void()>> m_timers;
};

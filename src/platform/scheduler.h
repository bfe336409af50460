#pragma once

#include <QtGlobal>
#include <functional>

// One-shot timers on the UI thread. Every delay of the app goes through a
// Scheduler, so a test walks a timeline by advancing a manual one.
class Scheduler
{
public:
    using TimerId = quint64;

    virtual ~Scheduler() = default;
    // Runs `action` once after `ms` milliseconds; 0 means the next turn of the
    // event loop. Timers with the same deadline fire in the order they were started.
    virtual TimerId schedule(int ms, std::function<void()> action) = 0;
    // Cancelling a fired or unknown timer does nothing.
    virtual void cancel(TimerId id) = 0;
};

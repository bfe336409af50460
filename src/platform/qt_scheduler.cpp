/*
 * Implements the real clock and scheduler on system time and Qt timers. A pending timer sits in
 * m_timers until it fires or is cancelled, whichever comes first.
 */
#include "platform/qt_scheduler.h"
#include "platform/clock.h"

#include <QTimer>
#include <chrono>

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

qint64 SystemClock::nowMicros() const
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

QtScheduler::QtScheduler() = default;
QtScheduler::~QtScheduler() = default; // timers are children of m_context

Scheduler::TimerId QtScheduler::schedule(int ms, std::function<void()> action)
{
    const TimerId id = m_next++;
    auto *timer = new QTimer(&m_context);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, &m_context, [this, id, timer, action = std::move(action)] {
        // Forgotten before the action runs, so cancelling its own id there does nothing. The timer
        // is still emitting its signal, hence deleteLater().
        m_timers.remove(id);
        timer->deleteLater();
        action();
    });
    m_timers.insert(id, timer);
    timer->start(qMax(0, ms));
    return id;
}

void QtScheduler::cancel(TimerId id)
{
    // take() yields null for a fired or unknown id.
    if (QTimer *timer = m_timers.take(id)) {
        timer->stop();
        timer->deleteLater();
    }
}

/*
 * Keeps pending actions in a map sorted by deadline and start order, and runs them only inside
 * advance(), which steps the clock from one deadline to the next.
 */
#include "platform/manual_time.h"

ManualTime::ManualTime(QDateTime start) : m_now(std::move(start)) {}

qint64 ManualTime::nowMicros() const
{
    return m_now.toMSecsSinceEpoch() * 1000;
}

Scheduler::TimerId ManualTime::schedule(int ms, std::function<void()> action)
{
    const TimerId id = m_next++;
    m_timers.emplace(std::make_pair(m_now.toMSecsSinceEpoch() + qMax(0, ms), id), std::move(action));
    return id;
}

void ManualTime::cancel(TimerId id)
{
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
        if (it->first.second == id) {
            m_timers.erase(it);
            return;
        }
    }
}

void ManualTime::advance(qint64 ms)
{
    const qint64 end = m_now.toMSecsSinceEpoch() + qMax<qint64>(0, ms);
    // The front is looked up afresh each round: in advance(100), a timer at 30 that starts another
    // of 50 ms sees it fire at 80.
    while (!m_timers.empty() && m_timers.begin()->first.first <= end) {
        // Taken out before it runs, so the action may schedule or cancel freely.
        auto node = m_timers.extract(m_timers.begin());
        const qint64 due = node.key().first;
        // An overdue timer, left behind by setNow(), fires without turning time back.
        if (due > m_now.toMSecsSinceEpoch())
            m_now = m_now.addMSecs(due - m_now.toMSecsSinceEpoch());
        node.mapped()();
    }
    if (end > m_now.toMSecsSinceEpoch())
        m_now = m_now.addMSecs(end - m_now.toMSecsSinceEpoch());
}

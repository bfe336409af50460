/*
 * Shows one timed notice at a time. Timeout, action and explicit dismissal all end in dismiss(),
 * which cancels the timer and drops the action.
 */
#include "core/components/notice_host.h"

NoticeHost::NoticeHost(Scheduler &scheduler, QObject *parent) : QObject(parent), m_scheduler(scheduler) {}

NoticeHost::~NoticeHost()
{
    if (m_timer)
        m_scheduler.cancel(m_timer);
}

QString NoticeHost::soonText(const QString &label)
{
    //: A feature not there yet: %1 is its name.
    return tr("%1 — keyingi bosqichda").arg(label);
}

void NoticeHost::show(const QString &text, const QString &actionLabel, std::function<void()> action, int durationMs)
{
    if (m_timer)
        m_scheduler.cancel(m_timer);
    m_visible = true;
    m_text = text;
    m_actionLabel = actionLabel;
    m_action = std::move(action);
    ++m_serial;
    // The callback carries the number of its own notice, so it can never close a later one.
    const int serial = m_serial;
    m_timer = m_scheduler.schedule(durationMs, [this, serial] {
        if (serial == m_serial)
            dismiss();
    });
    emit changed();
}

void NoticeHost::soon(const QString &label)
{
    show(soonText(label));
}

void NoticeHost::triggerAction()
{
    // Taken out first because dismiss() clears m_action. Running it last lets the action show a
    // notice of its own that stays up.
    auto action = std::move(m_action);
    dismiss();
    if (action)
        action();
}

void NoticeHost::dismiss()
{
    if (m_timer) {
        m_scheduler.cancel(m_timer);
        m_timer = 0;
    }
    m_action = {};
    if (!m_visible)
        return;
    m_visible = false;
    emit changed();
}

void NoticeHost::setInset(qreal inset)
{
    // qFuzzyCompare is unreliable when a value is 0, a normal inset, hence the shift by 1.
    if (qFuzzyCompare(inset + 1, m_inset + 1))
        return;
    m_inset = inset;
    emit insetChanged();
}

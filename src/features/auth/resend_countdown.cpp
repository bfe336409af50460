#include "features/auth/resend_countdown.h"

#include "core/components/notice_host.h"
#include "state/app_container.h"

ResendCountdown::ResendCountdown(QObject *parent)
    : QObject(parent), m_scheduler(AppContainer::current() ? &AppContainer::current()->scheduler() : nullptr)
{
    start();
}

ResendCountdown::ResendCountdown(Scheduler &scheduler, QObject *parent) : QObject(parent), m_scheduler(&scheduler)
{
    start();
}

ResendCountdown::~ResendCountdown()
{
    if (m_scheduler && m_timer)
        m_scheduler->cancel(m_timer);
}

QString ResendCountdown::textFor(int left)
{
    if (left <= 0)
        return {};
    if (left >= seconds)
        return QStringLiteral("Qayta yuborish: 1:00");
    return QStringLiteral("Qayta yuborish: 0:%1").arg(left, 2, 10, QLatin1Char('0'));
}

void ResendCountdown::start()
{
    if (!m_scheduler)
        return;
    if (m_timer)
        m_scheduler->cancel(m_timer);
    m_left = seconds;
    emit leftChanged();
    m_timer = m_scheduler->schedule(1000, [this] { tick(); });
}

void ResendCountdown::tick()
{
    m_timer = 0;
    if (m_left > 1) {
        --m_left;
        m_timer = m_scheduler->schedule(1000, [this] { tick(); });
    } else {
        m_left = 0;
    }
    emit leftChanged();
}

void ResendCountdown::resend()
{
    start();
    if (AppContainer *c = AppContainer::current())
        c->notices()->show(QStringLiteral("Kod qayta yuborildi (demo)"));
}

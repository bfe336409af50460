/*
 * Counts down from 60 by scheduling one single-second timer at a time, each tick arranging the
 * next until zero. Starting needs a scheduler, given by the constructor or by bind().
 */
#include "features/auth/resend_countdown.h"

#include "core/components/notice_host.h"
#include "core/i18n/translations.h"
#include "core/services/app_services.h"

ResendCountdown::ResendCountdown(QObject *parent) : QObject(parent) {}

ResendCountdown::ResendCountdown(Scheduler &scheduler, QObject *parent) : QObject(parent), m_scheduler(&scheduler)
{
    start();
}

void ResendCountdown::bind(AppServices &services)
{
    m_scheduler = &services.scheduler();
    m_notices = services.notices();
    connect(services.translations(), &Translations::changed, this, &ResendCountdown::leftChanged);
    start();
}

ResendCountdown::~ResendCountdown()
{
    // The pending callback holds this object's pointer, so it must not outlive it.
    if (m_scheduler && m_timer)
        m_scheduler->cancel(m_timer);
}

QString ResendCountdown::textFor(int left)
{
    if (left <= 0)
        return {};
    if (left >= seconds)
        return tr("Qayta yuborish: %1").arg(QStringLiteral("1:00"));
    //: %1 is the time left before a new code may be asked for (0:42).
    return tr("Qayta yuborish: %1").arg(QStringLiteral("0:%1").arg(left, 2, 10, QLatin1Char('0')));
}

void ResendCountdown::start()
{
    if (!m_scheduler)
        return;
    // Without this, a restart would leave two chains of ticks running and the count would fall
    // twice as fast.
    if (m_timer)
        m_scheduler->cancel(m_timer);
    m_left = seconds;
    emit leftChanged();
    m_timer = m_scheduler->schedule(1000, [this] { tick(); });
}

void ResendCountdown::tick()
{
    // This timer has fired; zero means none is pending, so start() and the destructor won't cancel
    // a spent id.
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
    if (m_notices)
        m_notices->show(tr("Kod qayta yuborildi (demo)"));
}

#include "platform/wall_clock_watch.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {
QPointer<WallClockWatch> g_watch;
} // namespace

WallClockWatch *WallClockWatch::instance()
{
    if (!g_watch && QCoreApplication::instance())
        g_watch = new WallClockWatch(QCoreApplication::instance());
    return g_watch;
}

WallClockWatch::WallClockWatch(QObject *parent) : QObject(parent)
{
    m_fd = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd < 0)
        return;
    if (!arm()) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &WallClockWatch::wake);
}

WallClockWatch::~WallClockWatch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool WallClockWatch::arm()
{
    // An absolute deadline far away: the timer is only there to be
    // cancelled when the clock is set. The kernel cancels it on resume from
    // suspend as well (timekeeping_resume() calls timerfd_resume()), so a
    // night asleep is noticed the moment the machine wakes; followResume()
    // adds logind's word for it.
    itimerspec spec{};
    spec.it_value.tv_sec = std::time(nullptr) + std::time_t(10) * 365 * 24 * 3600;
    return ::timerfd_settime(m_fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr) == 0;
}

bool WallClockWatch::followResume(QDBusConnection bus)
{
    if (!bus.isConnected())
        return false;
    // From logind only: another client of the bus cannot claim a wake.
    return bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                       QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                       SLOT(onPrepareForSleep(bool)));
}

void WallClockWatch::onPrepareForSleep(bool sleeping)
{
    // True as the machine goes to sleep, false once it is awake again.
    if (!sleeping)
        emit changed();
}

void WallClockWatch::wake()
{
    std::uint64_t expirations = 0;
    const ssize_t n = ::read(m_fd, &expirations, sizeof expirations);
    if (n < 0 && errno == EAGAIN)
        return;
    // ECANCELED: the clock was set. Either way the timer is armed anew
    // against the clock as it now stands.
    if (!arm()) {
        m_notifier->setEnabled(false);
        ::close(m_fd);
        m_fd = -1;
    }
    emit changed();
}

#pragma once

#include <QDBusConnection>
#include <QObject>

class QSocketNotifier;

// Says when the wall clock was set (by hand, by time synchronisation, or by
// the kernel after a suspend, which it treats as a setting of the clock), so
// texts that name the day are brought up to date at once instead of at the
// next midnight as counted by a monotonic timer. On Linux a timerfd with
// TFD_TIMER_CANCEL_ON_SET is woken by exactly that and by nothing else: no
// polling, no cost while nothing happens.
class WallClockWatch : public QObject
{
    Q_OBJECT

public:
    // The one watch of the process, made on first use and owned by the
    // application object; null without one.
    static WallClockWatch *instance();

    // Whether the kernel watch is armed (false where timerfd is missing).
    bool watching() const { return m_fd >= 0; }

    // Lets a test (or another source of the news) say the clock moved.
    void notifyChanged() { emit changed(); }

    // Also says so when logind announces the machine awake again
    // (org.freedesktop.login1.Manager.PrepareForSleep(false) on `bus`, the
    // system bus): the desktop's own word for a resume, where the kernel's
    // wake of the timerfd does not come (older kernels, some sandboxes). One
    // signal is subscribed, so nothing arrives while the machine runs.
    // False without a bus (a container, a test): nothing then happens.
    bool followResume(QDBusConnection bus);

signals:
    void changed();

private slots:
    void onPrepareForSleep(bool sleeping);

private:
    explicit WallClockWatch(QObject *parent);
    ~WallClockWatch() override;
    bool arm();
    void wake();

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
};

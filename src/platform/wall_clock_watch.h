#pragma once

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

signals:
    void changed();

private:
    explicit WallClockWatch(QObject *parent);
    ~WallClockWatch() override;
    bool arm();
    void wake();

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
};

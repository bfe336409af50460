#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM (a session logout), SIGINT (Ctrl+C in a terminal) and SIGHUP
// (the terminal closed) into an ordinary quit of the event loop, so the
// window's last move and every pending save are written and the exit code is
// 0. The handler only writes the signal's number into a pipe; the quit
// happens on the event loop, where everything may be touched. While one
// exists it owns those three signals; they go back to their defaults after.
class QuitOnSignals : public QObject
{
    Q_OBJECT

public:
    explicit QuitOnSignals(QObject *parent = nullptr);
    ~QuitOnSignals() override;
    QuitOnSignals(const QuitOnSignals &) = delete;
    QuitOnSignals &operator=(const QuitOnSignals &) = delete;

    // The last signal that asked to quit (0 for none): for a test.
    int received() const { return m_received; }

signals:
    void quitRequested(int signalNumber);

private:
    void drain();

    int m_fds[2] = {-1, -1};
    QSocketNotifier *m_notifier = nullptr;
    int m_received = 0;
};

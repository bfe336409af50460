#include "platform/quit_on_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> quitSignals = {SIGTERM, SIGINT, SIGHUP};

// Written by the handler, which may run on any thread; one process has one
// set of handlers, so one pipe.
volatile sig_atomic_t g_writeFd = -1;

extern "C" void onQuitSignal(int signalNumber)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    if (g_writeFd >= 0) {
        // A full pipe already holds a request to quit: nothing is lost.
        [[maybe_unused]] const ssize_t written = ::write(g_writeFd, &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

QuitOnSignals::QuitOnSignals(QObject *parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, m_fds) != 0) {
        m_fds[0] = m_fds[1] = -1;
        return; // the signals keep their default: no worse than before
    }
    g_writeFd = m_fds[1];
    m_notifier = new QSocketNotifier(m_fds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitOnSignals::drain);

    struct sigaction action
    {
    };
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int s : quitSignals)
        ::sigaction(s, &action, nullptr);
}

QuitOnSignals::~QuitOnSignals()
{
    if (m_fds[0] < 0)
        return;
    struct sigaction action
    {
    };
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int s : quitSignals)
        ::sigaction(s, &action, nullptr);
    g_writeFd = -1;
    ::close(m_fds[0]);
    ::close(m_fds[1]);
}

void QuitOnSignals::drain()
{
    unsigned char bytes[16];
    ssize_t n = 0;
    while ((n = ::read(m_fds[0], bytes, sizeof bytes)) > 0)
        m_received = bytes[n - 1];
    if (m_received == 0)
        return;
    emit quitRequested(m_received);
    // A second signal while the quit is under way changes nothing: the
    // event loop is already on its way out.
    QCoreApplication::quit();
}

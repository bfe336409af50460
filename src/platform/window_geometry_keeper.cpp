/*
 * Funnels the window's geometry, state and visibility signals into saveNow(), either through one
 * restartable timer or at once when the window hides or the application is about to quit.
 * saveNow() refreshes m_normal and m_maximized from the window where its state allows, and the
 * m_written fields let it skip a write that would change nothing.
 */
#include "platform/window_geometry_keeper.h"

#include <QCoreApplication>
#include <QWindow>

WindowGeometryKeeper::WindowGeometryKeeper(QWindow *window, const WindowGeometry &placed, PreferencesStore &prefs,
                                           Scheduler &scheduler)
    : QObject(window), m_window(window), m_prefs(prefs), m_scheduler(scheduler), m_normal(placed.rect),
      m_maximized(placed.maximized)
{
    for (auto signal : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
        connect(window, signal, this, &WindowGeometryKeeper::changed);
    connect(window, &QWindow::windowStateChanged, this, &WindowGeometryKeeper::changed);
    connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible)
            saveNow();
    });
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &WindowGeometryKeeper::saveNow);
}

WindowGeometryKeeper::~WindowGeometryKeeper()
{
    // The scheduled callback captures this, so it must not outlive the keeper. Zero means no timer
    // is pending.
    if (m_pending)
        m_scheduler.cancel(m_pending);
}

void WindowGeometryKeeper::changed()
{
    // Restarting the delay merges a burst: signals at 0, 200 and 400 ms give one save at 900 ms.
    if (m_pending)
        m_scheduler.cancel(m_pending);
    m_pending = m_scheduler.schedule(saveDelayMs, [this] {
        // Cleared first, so saveNow() does not cancel the timer that is just firing.
        m_pending = 0;
        saveNow();
    });
}

void WindowGeometryKeeper::saveNow()
{
    if (m_pending) {
        m_scheduler.cancel(m_pending);
        m_pending = 0;
    }
    if (!m_window)
        return;
    const Qt::WindowStates states = m_window->windowStates();
    // A minimised or full-screen window says nothing about where the user
    // wants it next time: keep what was known before.
    if (!(states & (Qt::WindowMinimized | Qt::WindowFullScreen))) {
        m_maximized = states.testFlag(Qt::WindowMaximized);
        // A maximised window's geometry is the screen's; the place to return
        // to is the one it had before.
        if (!m_maximized)
            m_normal = m_window->geometry();
    }
    // m_written starts false, so the first save writes even if the window never moved.
    if (m_written && m_writtenRect == m_normal && m_writtenMaximized == m_maximized)
        return;
    WindowGeometry::write(m_prefs, m_normal, m_maximized);
    m_written = true;
    m_writtenRect = m_normal;
    m_writtenMaximized = m_maximized;
}

#pragma once

#include "platform/scheduler.h"
#include "platform/window_geometry.h"

#include <QObject>
#include <QPointer>

class PreferencesStore;
class QWindow;

// Keeps the main window's place in the preferences: its unmaximised geometry
// and whether it is maximised. Moves and resizes come in bursts while the
// user drags, so they are saved once the window has been still for
// `saveDelayMs`; hiding the window (closing the app) saves at once.
class WindowGeometryKeeper : public QObject
{
    Q_OBJECT

public:
    static constexpr int saveDelayMs = 500;

    // Follows `window` and lives as its child. `placed` is the geometry the
    // window was opened with: what a window that starts maximised returns to.
    WindowGeometryKeeper(QWindow *window, const WindowGeometry &placed, PreferencesStore &prefs, Scheduler &scheduler);
    ~WindowGeometryKeeper() override;

    // Writes the window's place now, when it differs from what was last written.
    void saveNow();

private:
    void changed();

    QPointer<QWindow> m_window;
    PreferencesStore &m_prefs;
    Scheduler &m_scheduler;
    Scheduler::TimerId m_pending = 0;
    QRect m_normal;
    bool m_maximized = false;
    bool m_written = false;
    QRect m_writtenRect;
    bool m_writtenMaximized = false;
};

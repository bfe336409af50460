#pragma once

#include <QList>
#include <QRect>
#include <optional>

class PreferencesStore;

// Where the main window opens and how that is kept between runs.
//
// The stored place is only a wish: a file written on another machine, with
// other monitors or by hand may hold sizes and positions that make no sense
// here. `place()` turns whatever was stored into a window the user can see
// and grab, on the screens there are now.
struct WindowGeometry
{
    static constexpr QSize defaultSize{420, 820};
    static constexpr QSize minimumSize{360, 560};
    // Values beyond these are damage, not a place anyone could have left the
    // window: they read as absent.
    static constexpr qint64 maxCoordinate = 100000;
    static constexpr qint64 maxExtent = 20000;
    // A window counts as reachable when this much of its top edge (where
    // the title bar is) lies on one screen.
    static constexpr int gripWidth = 100;
    static constexpr int gripHeight = 40;
    // Room kept above a window that is placed or fitted here for the title
    // bar, which the window manager adds outside the content and whose
    // height is unknown until the window is shown.
    static constexpr int titleBarRoom = 40;

    // What the store holds, each value absent when missing or damaged.
    struct Saved
    {
        std::optional<qint64> x, y, width, height;
        bool maximized = false;

        static Saved read(const PreferencesStore &prefs);
    };

    QRect rect;              // the unmaximised geometry of the window's content
    bool positioned = false; // false: leave the position to the window manager
    bool maximized = false;

    // `screens` are the available areas of the screens, the primary first.
    static WindowGeometry place(const Saved &saved, const QList<QRect> &screens);
    // The smallest size the window may be resized to: the usual minimum, or
    // less where the placed window had to be smaller to fit its screen.
    QSize minimum() const { return minimumSize.boundedTo(rect.size()); }
    // The available areas of the screens attached now, the primary first.
    static QList<QRect> availableScreens();

    // Stores `rect` (the unmaximised geometry) and the maximised flag.
    static void write(PreferencesStore &prefs, const QRect &rect, bool maximized);

    bool operator==(const WindowGeometry &) const = default;
};

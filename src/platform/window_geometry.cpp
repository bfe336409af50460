#include "platform/window_geometry.h"

#include "platform/preferences_store.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <limits>

namespace {

const QString keyX = QStringLiteral("window_x");
const QString keyY = QStringLiteral("window_y");
const QString keyWidth = QStringLiteral("window_width");
const QString keyHeight = QStringLiteral("window_height");
const QString keyMaximized = QStringLiteral("window_maximized");

std::optional<qint64> within(std::optional<qint64> v, qint64 low, qint64 high)
{
    return v && *v >= low && *v <= high ? v : std::nullopt;
}

// Where a window's content may go on `screen`, its title bar still on it.
QRect contentArea(const QRect &screen)
{
    return screen.adjusted(0, std::min(WindowGeometry::titleBarRoom, screen.height() / 4), 0, 0);
}

// As large as asked and at least the minimum, but never larger than the
// area: on a screen smaller than the minimum (640 x 480, or a large scale
// factor) the screen wins, since a window reaching past its edge cannot be
// used at all.
QSize fitted(QSize size, const QRect &screen)
{
    return {std::max(1, std::min(std::max(WindowGeometry::minimumSize.width(), size.width()), screen.width())),
            std::max(1, std::min(std::max(WindowGeometry::minimumSize.height(), size.height()), screen.height()))};
}

QRect movedInside(QRect rect, const QRect &screen)
{
    rect.moveLeft(std::max(screen.left(), std::min(rect.left(), screen.left() + screen.width() - rect.width())));
    rect.moveTop(std::max(screen.top(), std::min(rect.top(), screen.top() + screen.height() - rect.height())));
    return rect;
}

QRect grip(const QRect &rect)
{
    return {rect.x(), rect.y(), rect.width(), std::min(WindowGeometry::gripHeight, rect.height())};
}

// The screen on which the window's top edge can be grabbed (the one showing
// most of it), or -1.
qsizetype reachableOn(const QRect &rect, const QList<QRect> &screens)
{
    const QRect top = grip(rect);
    const int needWidth = std::min(WindowGeometry::gripWidth, top.width());
    qsizetype best = -1;
    qint64 bestArea = 0;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QRect shown = top & screens[i];
        if (shown.width() < needWidth || shown.height() < top.height())
            continue;
        const qint64 area = qint64(shown.width()) * shown.height();
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return best;
}

qsizetype nearest(const QRect &rect, const QList<QRect> &screens)
{
    const QPoint from = grip(rect).center();
    qsizetype best = 0;
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QRect &s = screens[i];
        const qint64 dx = from.x() < s.left() ? s.left() - from.x() : from.x() > s.right() ? from.x() - s.right() : 0;
        const qint64 dy = from.y() < s.top() ? s.top() - from.y() : from.y() > s.bottom() ? from.y() - s.bottom() : 0;
        const qint64 distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

WindowGeometry::Saved WindowGeometry::Saved::read(const PreferencesStore &prefs)
{
    return {prefs.getInt(keyX), prefs.getInt(keyY), prefs.getInt(keyWidth), prefs.getInt(keyHeight),
            prefs.getBool(keyMaximized).value_or(false)};
}

WindowGeometry WindowGeometry::place(const Saved &saved, const QList<QRect> &screens)
{
    const auto x = within(saved.x, -maxCoordinate, maxCoordinate);
    const auto y = within(saved.y, -maxCoordinate, maxCoordinate);
    const auto width = within(saved.width, 1, maxExtent);
    const auto height = within(saved.height, 1, maxExtent);

    QSize size = width && height ? QSize(int(*width), int(*height)) : defaultSize;
    size = size.expandedTo(minimumSize);
    const bool hasPosition = x && y;

    if (screens.isEmpty()) {
        const QPoint at = hasPosition ? QPoint(int(*x), int(*y)) : QPoint();
        return {QRect(at, size), hasPosition, saved.maximized};
    }
    if (!hasPosition) {
        const QRect screen = contentArea(screens.first());
        size = fitted(size, screen);
        QRect rect(QPoint(), size);
        rect.moveCenter(screen.center());
        return {movedInside(rect, screen), true, saved.maximized};
    }

    QRect rect(QPoint(int(*x), int(*y)), size);
    qsizetype on = reachableOn(rect, screens);
    const bool lost = on < 0;
    if (lost)
        on = nearest(rect, screens);
    const QRect screen = contentArea(screens[on]);
    const QSize fit = fitted(size, screen);
    rect.setSize(fit);
    // A window that was out of reach, or too large for its screen, is put
    // wholly on it; one the user left partly off a screen stays where it was.
    if (lost || fit != size)
        rect = movedInside(rect, screen);
    return {rect, true, saved.maximized};
}

QList<QRect> WindowGeometry::availableScreens()
{
    QList<QRect> out;
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (primary)
        out.append(primary->availableGeometry());
    const auto screens = QGuiApplication::screens();
    for (const QScreen *s : screens) {
        if (s != primary)
            out.append(s->availableGeometry());
    }
    return out;
}

void WindowGeometry::write(PreferencesStore &prefs, const QRect &rect, bool maximized)
{
    prefs.setInt(keyX, rect.x());
    prefs.setInt(keyY, rect.y());
    prefs.setInt(keyWidth, rect.width());
    prefs.setInt(keyHeight, rect.height());
    prefs.setBool(keyMaximized, maximized);
}

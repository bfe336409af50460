/*
 * Derives two facts from the window and the router: whether the chat list and page share the
 * window, and the list column's width. `bind` loads the saved width and follows the router's stack
 * changes; those and window resizes both end in `update`, which passes the split to the router. A
 * drag changes only the width in memory, and `keepListWidth` writes it out.
 */
#include "app/pane_layout.h"

#include "core/router/router.h"
#include "core/services/app_services.h"
#include "platform/preferences_store.h"
#include "state/pref_keys.h"

#include <algorithm>

PaneLayout::PaneLayout(QObject *parent) : QObject(parent) {}

void PaneLayout::bind(AppServices &services)
{
    m_prefs = &services.prefs();
    m_router = services.router();
    // The stored width is clamped too, so a saved 900 comes back as 520.
    m_listWidth = clampListWidth(m_prefs->getInt(PrefKeys::chatListWidth).value_or(defaultListWidth));
    connect(m_router, &Router::stackChanged, this, &PaneLayout::update);
    update();
}

bool PaneLayout::isWide(qreal windowWidth, const QString &rootPath)
{
    return windowWidth >= wideFrom && rootPath == QLatin1String("/chats");
}

int PaneLayout::clampListWidth(qint64 width)
{
    return int(std::clamp<qint64>(width, minListWidth, maxListWidth));
}

void PaneLayout::setWindowWidth(qreal width)
{
    // Against the initial 0 only an exact 0 compares equal, so the first real width gets through.
    if (qFuzzyCompare(m_windowWidth, width))
        return;
    m_windowWidth = width;
    emit windowWidthChanged();
    update();
}

void PaneLayout::setListWidth(qreal width)
{
    // A drag past the window's edge can hand over anything, NaN included.
    const int w = width == width ? clampListWidth(qint64(std::clamp<qreal>(width, -1e9, 1e9))) : m_listWidth;
    if (w == m_listWidth)
        return;
    m_listWidth = w;
    emit listWidthChanged();
}

void PaneLayout::keepListWidth()
{
    if (m_prefs)
        m_prefs->setInt(PrefKeys::chatListWidth, m_listWidth);
}

void PaneLayout::update()
{
    const bool wide = m_router && isWide(m_windowWidth, m_router->rootPath());
    // The router is told before `wideChanged` goes out.
    if (m_router)
        m_router->setSplit(wide);
    if (wide == m_wide)
        return;
    m_wide = wide;
    emit wideChanged();
}

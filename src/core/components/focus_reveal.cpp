/*
 * Follows the focus item of whichever window holds the flickable. `setFlickable` and the
 * flickable's own window changes lead to `watchWindow`, which moves the focus connection; each
 * focus change then runs `reveal`, which measures the item and scrolls by what `revealY` returns.
 */
#include "core/components/focus_reveal.h"

#include <QQuickWindow>

FocusReveal::FocusReveal(QObject *parent) : QObject(parent) {}

void FocusReveal::setFlickable(QQuickItem *flickable)
{
    if (flickable == m_flickable)
        return;
    if (m_flickable)
        disconnect(m_flickable, &QQuickItem::windowChanged, this, nullptr);
    m_flickable = flickable;
    if (m_flickable)
        connect(m_flickable, &QQuickItem::windowChanged, this, &FocusReveal::watchWindow);
    watchWindow();
    emit flickableChanged();
}

void FocusReveal::watchWindow()
{
    QQuickWindow *window = m_flickable ? m_flickable->window() : nullptr;
    if (window == m_window)
        return;
    // Without this, focus changes in the former window would still scroll the flickable.
    disconnect(m_focusConnection);
    m_window = window;
    if (m_window)
        m_focusConnection = connect(m_window, &QQuickWindow::activeFocusItemChanged, this, &FocusReveal::reveal);
}

qreal FocusReveal::revealY(qreal contentY, qreal viewHeight, qreal contentHeight, qreal top, qreal bottom, qreal margin)
{
    // With a view of 100 at 0, a margin of 16 and an item at 130..150, y becomes 150 + 16 - 100 =
    // 66. The top is checked last, so an item taller than the view shows its beginning.
    qreal y = contentY;
    if (bottom + margin > y + viewHeight)
        y = bottom + margin - viewHeight;
    if (top - margin < y)
        y = top - margin;
    return qBound<qreal>(0, y, qMax<qreal>(0, contentHeight - viewHeight));
}

void FocusReveal::reveal()
{
    if (!m_flickable || !m_window)
        return;
    QQuickItem *focused = m_window->activeFocusItem();
    // Flickable has no public C++ class, so its members are reached as properties.
    auto *content = qvariant_cast<QQuickItem *>(m_flickable->property("contentItem"));
    if (!focused || !content || !content->isAncestorOf(focused))
        return;
    const QRectF r = focused->mapRectToItem(content, QRectF(0, 0, focused->width(), focused->height()));
    const qreal y = m_flickable->property("contentY").toReal();
    const qreal next = revealY(y, m_flickable->height(), m_flickable->property("contentHeight").toReal(), r.top(),
                               r.bottom(), m_margin);
    // The 1 is added because qFuzzyCompare does not work near zero, where a page at its top sits.
    if (!qFuzzyCompare(next + 1, y + 1))
        m_flickable->setProperty("contentY", next);
}

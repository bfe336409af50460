#include "core/components/arrow_focus.h"

#include <QMetaObject>

ArrowFocus::ArrowFocus(QObject *parent) : QObject(parent) {}

QQuickItem *ArrowFocus::neighbour(QQuickItem *from, int count)
{
    const bool forward = count > 0;
    QQuickItem *at = from;
    for (int i = 0; at && i < qAbs(count); ++i) {
        QQuickItem *next = at->nextItemInFocusChain(forward);
        // QML objects carry a metaobject each; those of one component share
        // its class name, which is what makes them one group.
        if (!next || next == from || !next->isVisible() ||
            qstrcmp(next->metaObject()->className(), from->metaObject()->className()) != 0)
            return nullptr;
        at = next;
    }
    return at == from ? nullptr : at;
}

bool ArrowFocus::step(QQuickItem *from, int count)
{
    QQuickItem *next = neighbour(from, count);
    if (!next)
        return false;
    // A Tab reason, so the control shows its keyboard focus mark.
    next->forceActiveFocus(Qt::TabFocusReason);
    return true;
}

bool ArrowFocus::leave(QQuickItem *from, bool forward)
{
    QQuickItem *next = from ? from->nextItemInFocusChain(forward) : nullptr;
    if (!next || next == from)
        return false;
    next->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

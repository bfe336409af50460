#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Arrow keys inside a group of like controls (amount chips, payment methods,
// tabs, emoji): focus moves to the neighbour of the same kind in the Tab
// chain and stops at the group's ends, so Tab alone leaves the group.
class ArrowFocus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ArrowFocus(QObject *parent = nullptr);

    // Moves the keyboard focus `count` like neighbours on from `from`
    // (backwards when negative: a row up in a grid is minus its columns).
    // False, with the focus left where it is, when the group ends first, so
    // the key goes on to the parent.
    Q_INVOKABLE static bool step(QQuickItem *from, int count);
    // Moves the keyboard focus on along the Tab chain, for an editor that
    // would otherwise keep Tab as a character.
    Q_INVOKABLE static bool leave(QQuickItem *from, bool forward);
    // The like neighbour `count` steps away in the Tab chain, or null.
    static QQuickItem *neighbour(QQuickItem *from, int count);
};

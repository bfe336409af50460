#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Takes over objects that a control creates from a Component and then never
// frees, so that they go when the keeper's own parent goes. SwipeDelegate is
// one: the items it makes for `swipe.left`, `swipe.right` and `swipe.behind`
// have no owner and outlive the delegate until exit.
class OwnedItems : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit OwnedItems(QObject *parent = nullptr);

    // Keeps `object` if nobody owns it yet; an owned object is left alone.
    Q_INVOKABLE void adopt(QObject *object);
};

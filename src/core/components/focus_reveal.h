#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Scrolls `flickable` so that the item taking the keyboard focus inside it is
// on screen: Tab through a long page never lands on a control out of sight.
class FocusReveal : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *flickable READ flickable WRITE setFlickable NOTIFY flickableChanged)
    // Room kept between the focused item and the view's edge.
    Q_PROPERTY(qreal margin MEMBER m_margin NOTIFY marginChanged)

public:
    explicit FocusReveal(QObject *parent = nullptr);

    QQuickItem *flickable() const { return m_flickable; }
    void setFlickable(QQuickItem *flickable);

    // The contentY that shows `top`..`bottom` (content coordinates) within a
    // view of `viewHeight`, moving as little as possible from `contentY`.
    static qreal revealY(qreal contentY, qreal viewHeight, qreal contentHeight, qreal top, qreal bottom, qreal margin);

signals:
    void flickableChanged();
    void marginChanged();

private:
    void watchWindow();
    void reveal();

    QPointer<QQuickItem> m_flickable;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_focusConnection;
    qreal m_margin = 16;
};

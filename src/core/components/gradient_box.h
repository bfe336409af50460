#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// A rounded rectangle filled with a diagonal gradient from its top left to
// its bottom right corner. Rectangle's own gradients run only along an axis.
class GradientBox : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor fromColor READ fromColor WRITE setFromColor NOTIFY appearanceChanged)
    Q_PROPERTY(QColor toColor READ toColor WRITE setToColor NOTIFY appearanceChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY appearanceChanged)

public:
    explicit GradientBox(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    QColor fromColor() const { return m_from; }
    void setFromColor(const QColor &color);
    QColor toColor() const { return m_to; }
    void setToColor(const QColor &color);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);

signals:
    void appearanceChanged();

private:
    QColor m_from;
    QColor m_to;
    qreal m_radius = 0;
};

#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The blurred shadow of a rounded rectangle, drawn without layer effects so
// that every scene-graph backend shows it. The casting rectangle is this
// item's bounds inset by `extent` on every side: place the item `extent`
// beyond the card it belongs to (plus any offset).
class SoftShadow : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // Corner radius of the casting rectangle.
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY shapeChanged)
    // Blur as design tools give it; the Gaussian's sigma is 0.57735 × blur + 0.5.
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY shapeChanged)
    // How far the blur reaches beyond the casting rectangle.
    Q_PROPERTY(int extent READ extent NOTIFY shapeChanged)

public:
    explicit SoftShadow(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    qreal blur() const { return m_blur; }
    void setBlur(qreal blur);
    int extent() const;

    // The blurred alpha of a `size` rectangle with corner `radius` inset by
    // `extent` (all in the picture's pixels); exposed for tests.
    static QImage blurredMask(QSize size, qreal extent, qreal radius, qreal sigma);

signals:
    void colorChanged();
    void shapeChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    qreal sigma() const { return m_blur > 0 ? 0.57735 * m_blur + 0.5 : 0; }

    QColor m_color;
    qreal m_radius = 0;
    qreal m_blur = 0;
    QImage m_mask; // in device pixels; rebuilt when the shape, size or pixel ratio changes
    qreal m_maskDpr = 1;
};

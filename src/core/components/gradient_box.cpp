/*
 * Paints a rounded box with a gradient running from corner to corner. Each setter ignores an
 * unchanged value, otherwise signals and asks for a repaint, which is when `paint` reads the new
 * values.
 */
#include "core/components/gradient_box.h"

#include <QLinearGradient>
#include <QPainter>

GradientBox::GradientBox(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void GradientBox::paint(QPainter *painter)
{
    QLinearGradient gradient(0, 0, width(), height());
    gradient.setColorAt(0, m_from);
    gradient.setColorAt(1, m_to);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    // Half the shorter side is the largest radius that fits: a 40 by 20 box asked for 30 gets 10.
    const qreal r = qMin(m_radius, qMin(width(), height()) / 2);
    painter->drawRoundedRect(QRectF(0, 0, width(), height()), r, r);
}

void GradientBox::setFromColor(const QColor &color)
{
    if (color == m_from)
        return;
    m_from = color;
    emit appearanceChanged();
    update();
}

void GradientBox::setToColor(const QColor &color)
{
    if (color == m_to)
        return;
    m_to = color;
    emit appearanceChanged();
    update();
}

void GradientBox::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    emit appearanceChanged();
    update();
}

/*
 * Paints the blurred shadow of a rounded rectangle by computing an alpha mask in memory and
 * tinting it. paint() rebuilds the mask only when its size or pixel ratio no longer fits; changes
 * of radius, blur or item size drop it beforehand. A colour change keeps the mask, since colour
 * enters only at the tinting step.
 */
#include "core/components/soft_shadow.h"

#include <QPainter>
#include <QQuickWindow>
#include <cmath>
#include <vector>

namespace {
// Widths of three box blurs whose sequence approximates a Gaussian.
std::vector<int> boxesForGauss(qreal sigma, int n)
{
    // Picks two neighbouring odd widths around the ideal one and uses the smaller for the first m
    // passes. With sigma 4 and n 3 the ideal is about 8.06, so lower is 7 and upper 9; mIdeal is
    // 1.5, m becomes 2 and the widths are 7, 7, 9.
    const qreal ideal = std::sqrt(12 * sigma * sigma / n + 1);
    int lower = int(std::floor(ideal));
    // Widths must be odd so that a box has a centre pixel and (box - 1) / 2 is its exact radius.
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const qreal mIdeal = (12 * sigma * sigma - n * lower * lower - 4 * n * lower - 3 * n) / (-4.0 * lower - 4);
    const int m = int(std::round(mIdeal));
    std::vector<int> sizes;
    for (int i = 0; i < n; ++i)
        sizes.push_back(i < m ? lower : upper);
    return sizes;
}

// One box blur of radius `r` along rows (step 1) or columns (step = stride).
void boxPass(std::vector<float> &data, int w, int h, int r, bool horizontal)
{
    if (r <= 0)
        return;
    const int lines = horizontal ? h : w;
    const int len = horizontal ? w : h;
    const float scale = 1.0f / float(2 * r + 1);
    // A copy of the line is needed because at(i) overwrites values that the sliding sum still has
    // to subtract later.
    std::vector<float> line(size_t(len), 0.0f);
    for (int l = 0; l < lines; ++l) {
        const auto at = [&](int i) -> float & {
            return horizontal ? data[size_t(l * w + i)] : data[size_t(i * w + l)];
        };
        for (int i = 0; i < len; ++i)
            line[size_t(i)] = at(i);
        // Outside the image the alpha is 0.
        float sum = 0;
        for (int i = 0; i <= r && i < len; ++i)
            sum += line[size_t(i)];
        for (int i = 0; i < len; ++i) {
            at(i) = sum * scale;
            const int add = i + r + 1;
            const int drop = i - r;
            if (add < len)
                sum += line[size_t(add)];
            if (drop >= 0)
                sum -= line[size_t(drop)];
        }
    }
}
} // namespace

SoftShadow::SoftShadow(QQuickItem *parent) : QQuickPaintedItem(parent) {}

int SoftShadow::extent() const
{
    // Three sigmas, rounded up to whole pixels: a blur of 10 gives sigma 6.27 and an extent of 19.
    return int(std::ceil(3 * sigma()));
}

QImage SoftShadow::blurredMask(QSize size, qreal extent, qreal radius, qreal sigma)
{
    const int w = size.width();
    const int h = size.height();
    if (w <= 0 || h <= 0)
        return {};
    QImage shape(size, QImage::Format_Alpha8);
    // A new QImage holds uninitialised memory, so it has to be cleared before drawing.
    shape.fill(0);
    {
        QPainter p(&shape);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        const QRectF r = QRectF(0, 0, w, h).adjusted(extent, extent, -extent, -extent);
        if (r.isValid())
            p.drawRoundedRect(r, radius, radius);
    }
    std::vector<float> data(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        // Read row by row, because QImage may pad its scan lines beyond the width.
        const uchar *row = shape.constScanLine(y);
        for (int x = 0; x < w; ++x)
            data[size_t(y * w + x)] = row[x];
    }
    if (sigma > 0) {
        for (const int box : boxesForGauss(sigma, 3)) {
            boxPass(data, w, h, (box - 1) / 2, true);
            boxPass(data, w, h, (box - 1) / 2, false);
        }
    }
    QImage out(size, QImage::Format_Alpha8);
    for (int y = 0; y < h; ++y) {
        uchar *row = out.scanLine(y);
        for (int x = 0; x < w; ++x)
            row[x] = uchar(qBound(0, int(std::lround(data[size_t(y * w + x)])), 255));
    }
    return out;
}

void SoftShadow::paint(QPainter *painter)
{
    // Drawn in device pixels: on a HiDPI screen a logical-pixel picture
    // would be stretched and its corners blurred.
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize size(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)));
    if (m_mask.size() != size || m_maskDpr != dpr) {
        m_mask = blurredMask(size, extent() * dpr, m_radius * dpr, sigma() * dpr);
        m_maskDpr = dpr;
    }
    if (m_mask.isNull())
        return;
    QImage tinted(size, QImage::Format_ARGB32_Premultiplied);
    tinted.fill(m_color);
    {
        QPainter p(&tinted);
        // DestinationIn keeps the colour already filled in and scales it by the mask's alpha, so a
        // translucent colour stays translucent.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, m_mask);
    }
    // Makes the device-pixel picture cover the item's logical size when drawn.
    tinted.setDevicePixelRatio(dpr);
    painter->drawImage(QPointF(0, 0), tinted);
}

void SoftShadow::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void SoftShadow::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    m_mask = {};
    emit shapeChanged();
    update();
}

void SoftShadow::setBlur(qreal blur)
{
    if (qFuzzyCompare(blur, m_blur))
        return;
    m_blur = blur;
    m_mask = {};
    emit shapeChanged();
    update();
}

void SoftShadow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A mere move keeps the mask, as its content depends on the size and not on the position.
    if (newGeometry.size() != oldGeometry.size())
        m_mask = {};
}

/*
 * Computes the colours and zoom of an avatar without keeping any changing state. The palette entry
 * is the gradient's base, `topColor` lightens it, and `initialsColor` tests its candidates against
 * both.
 */
#include "core/components/avatar_style.h"

#include "core/theme/pv_colors.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cmath>

AvatarStyle::AvatarStyle(QObject *parent) : QObject(parent) {}

QColor AvatarStyle::paletteColor(int colorIndex)
{
    static const std::array<QColor, 8> colours = {
        QColor(0xE5, 0x48, 0x4D), QColor(0xF7, 0x6B, 0x15), QColor(0xDF, 0xA5, 0x11), QColor(0x22, 0xB3, 0x66),
        QColor(0x12, 0xA5, 0x94), QColor(0x2E, 0x7C, 0xF6), QColor(0x8E, 0x4E, 0xC6), QColor(0xE9, 0x3D, 0x82),
    };
    return colours[size_t(((colorIndex % 8) + 8) % 8)];
}

QColor AvatarStyle::towardsWhite(const QColor &base, double amount)
{
    // Red 18 moved 0.18 of the way becomes 18 + 237 * 0.18 = 60.66, rounded to 61.
    const auto up = [amount](int c) { return qRound(c + (255 - c) * amount); };
    return QColor(up(base.red()), up(base.green()), up(base.blue()), base.alpha());
}

double AvatarStyle::zoomed(double scale, int wheelAngle)
{
    // One usual wheel notch is 120, so 240 multiplies the scale by 1.44 and -120 divides it by
    // 1.2.
    const double next = scale * std::pow(wheelStep, wheelAngle / 120.0);
    return std::clamp(next, minZoom, maxZoom);
}

QColor AvatarStyle::initialsColor(const QColor &base, double minRatio)
{
    const QColor top = topColor(base);
    const auto reads = [&](const QColor &c) {
        return contrastRatio(c, top) >= minRatio && contrastRatio(c, base) >= minRatio;
    };
    // Goes from white to black in 1% steps, so the first hit is the lightest that reads. If none
    // reaches the ratio at both ends, black is returned.
    for (int i = 0; i <= 100; ++i) {
        const QColor c = lerpColor(QColor(Qt::white), QColor(Qt::black), i / 100.0);
        if (reads(c))
            return c;
    }
    return QColor(Qt::black);
}

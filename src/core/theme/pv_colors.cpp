#include "core/theme/pv_colors.h"

#include <algorithm>
#include <cmath>

namespace {
QColor argb(quint32 v)
{
    return QColor::fromRgba(v);
}
} // namespace

// Light primary, header and secondary text are a shade darker than the
// brand's #2E7CF6 and #667085: white on the blue and the grey on the pale
// fills then reach the 4.5:1 that small text needs.
PvColors PvColors::light()
{
    return {argb(0xFF2A72E2), argb(0xFF1B5FCC), argb(0xFFDCEBFF), argb(0xFFFFFFFF), argb(0xFFE9EFF5),
            argb(0xFFFFFFFF), argb(0xFF101828), argb(0xFF5F687C), argb(0xFF22B366), argb(0xFFE5484D),
            argb(0xFFE9EEF4), argb(0xFF2A72E2), argb(0xFFFFFFFF), argb(0xFFB9C2CC)};
}

PvColors PvColors::dark()
{
    return {argb(0xFF5E9BFF), argb(0xFF3D7BE0), argb(0xFF1E3A5F), argb(0xFF212B36), argb(0xFF0E1621),
            argb(0xFF17212B), argb(0xFFF0F4F8), argb(0xFF8899A6), argb(0xFF2ECC7A), argb(0xFFFF6369),
            argb(0xFF0E141C), argb(0xFF17212B), argb(0xFFF0F4F8), argb(0xFF3A4754)};
}

QColor lerpColor(const QColor &a, const QColor &b, double t)
{
    const auto ch = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(ch(a.red(), b.red()), ch(a.green(), b.green()), ch(a.blue(), b.blue()), ch(a.alpha(), b.alpha()));
}

PvColors PvColors::lerp(const PvColors &o, double t) const
{
    return {lerpColor(primary, o.primary, t),         lerpColor(primaryDark, o.primaryDark, t),
            lerpColor(bubbleOut, o.bubbleOut, t),     lerpColor(bubbleIn, o.bubbleIn, t),
            lerpColor(background, o.background, t),   lerpColor(surface, o.surface, t),
            lerpColor(textPrimary, o.textPrimary, t), lerpColor(textSecondary, o.textSecondary, t),
            lerpColor(success, o.success, t),         lerpColor(danger, o.danger, t),
            lerpColor(inputFill, o.inputFill, t),     lerpColor(headerBg, o.headerBg, t),
            lerpColor(onHeader, o.onHeader, t),       lerpColor(mutedBadge, o.mutedBadge, t)};
}

PvColors PvColors::lerp(const QVariant &other, double t) const
{
    if (other.metaType() != QMetaType::fromType<PvColors>())
        return *this;
    return lerp(other.value<PvColors>(), t);
}

QList<QColor> PvColors::entries() const
{
    return {primary,       primaryDark, bubbleOut, bubbleIn,  background, surface,  textPrimary,
            textSecondary, success,     danger,    inputFill, headerBg,   onHeader, mutedBadge};
}

namespace {
double linear(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}
} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor compositeOver(const QColor &color, const QColor &background)
{
    const double a = color.alphaF();
    const auto ch = [a](double top, double below) { return float(top * a + below * (1 - a)); };
    return QColor::fromRgbF(ch(color.redF(), background.redF()), ch(color.greenF(), background.greenF()),
                            ch(color.blueF(), background.blueF()));
}

QColor readableOn(const QColor &color, const QColor &background, double minRatio)
{
    const QColor bg = compositeOver(background, QColor(Qt::white));
    const QColor seen = compositeOver(color, bg);
    if (contrastRatio(seen, bg) >= minRatio)
        return color;
    // Towards the end on the colour's own side of the background when that
    // end is enough: a light text on a mid blue stays light rather than
    // passing through grey to black.
    const QColor own = luminance(seen) > luminance(bg) ? QColor(Qt::white) : QColor(Qt::black);
    const QColor other = own == QColor(Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
    const QColor end =
        contrastRatio(own, bg) >= minRatio || contrastRatio(own, bg) >= contrastRatio(other, bg) ? own : other;
    // The smallest step towards the end that is enough, to a hundredth.
    for (int i = 1; i <= 100; ++i) {
        const QColor c = lerpColor(seen, end, i / 100.0);
        if (contrastRatio(c, bg) >= minRatio)
            return c;
    }
    return end;
}

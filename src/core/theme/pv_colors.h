#pragma once

#include <QColor>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The product palette: fourteen named colours, one variant per theme.
struct PvColors
{
    Q_GADGET
    QML_VALUE_TYPE(pvColors)
    Q_PROPERTY(QColor primary MEMBER primary CONSTANT)
    Q_PROPERTY(QColor primaryDark MEMBER primaryDark CONSTANT)
    Q_PROPERTY(QColor bubbleOut MEMBER bubbleOut CONSTANT)
    Q_PROPERTY(QColor bubbleIn MEMBER bubbleIn CONSTANT)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor textPrimary MEMBER textPrimary CONSTANT)
    Q_PROPERTY(QColor textSecondary MEMBER textSecondary CONSTANT)
    Q_PROPERTY(QColor success MEMBER success CONSTANT)
    Q_PROPERTY(QColor danger MEMBER danger CONSTANT)
    Q_PROPERTY(QColor inputFill MEMBER inputFill CONSTANT)
    Q_PROPERTY(QColor headerBg MEMBER headerBg CONSTANT)
    Q_PROPERTY(QColor onHeader MEMBER onHeader CONSTANT)
    Q_PROPERTY(QColor mutedBadge MEMBER mutedBadge CONSTANT)

public:
    QColor primary, primaryDark, bubbleOut, bubbleIn, background, surface, textPrimary, textSecondary, success, danger,
        inputFill, headerBg, onHeader, mutedBadge;

    static PvColors light();
    static PvColors dark();

    // Entry-wise straight-line blend towards `other` (each of A, R, G, B).
    PvColors lerp(const PvColors &other, double t) const;
    // The theme-extension form: anything that is not a palette leaves this one unchanged.
    PvColors lerp(const QVariant &other, double t) const;

    // Palette entries in declaration order, for tests and tools.
    QList<QColor> entries() const;

    bool operator==(const PvColors &) const = default;
};

Q_DECLARE_METATYPE(PvColors)

// Blend of two colours, channel by channel: a + (b - a) * t.
QColor lerpColor(const QColor &a, const QColor &b, double t);

// The contrast ratio of two opaque colours (1 to 21), as the accessibility
// guidelines define it from their relative luminances.
double contrastRatio(const QColor &a, const QColor &b);
// `color` composited over the opaque `background`.
QColor compositeOver(const QColor &color, const QColor &background);
// `color` (composited over `background`) moved towards black or white, as
// little as needed, until it reaches `minRatio` against `background`; the
// colour itself when it already does. Whichever end gives more contrast is
// taken, so a text never fades into its background.
QColor readableOn(const QColor &color, const QColor &background, double minRatio = 4.5);

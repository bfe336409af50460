#pragma once

#include <QColor>
#include <QObject>

// How an avatar circle is painted: the eight gradient colours, the lightened
// top of the gradient and how far the viewer zooms.
class AvatarStyle : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double minZoom MEMBER m_minZoom CONSTANT)
    Q_PROPERTY(double maxZoom MEMBER m_maxZoom CONSTANT)

public:
    static constexpr double topLightening = 0.18;
    // How far the full-screen viewer enlarges or shrinks the avatar.
    static constexpr double minZoom = 0.5;
    static constexpr double maxZoom = 5.0;
    static constexpr double wheelStep = 1.2;

    explicit AvatarStyle(QObject *parent = nullptr);

    // The gradient palette entry for a colour index, wrapping both ways (-1 is the last).
    Q_INVOKABLE static QColor paletteColor(int colorIndex);
    // `base` moved `amount` of the way towards white, channels rounded.
    static QColor towardsWhite(const QColor &base, double amount);
    // The colour at the top of an avatar's gradient.
    Q_INVOKABLE static QColor topColor(const QColor &base) { return towardsWhite(base, topLightening); }
    // The initials on an avatar of `base`: white where white reads at
    // `minRatio` over the whole gradient, otherwise darkened as little as
    // needed to read on both its ends.
    Q_INVOKABLE static QColor initialsColor(const QColor &base, double minRatio);

    // The viewer's zoom after a wheel turn (positive angle enlarges), kept within the limits.
    Q_INVOKABLE static double zoomed(double scale, int wheelAngle);

private:
    double m_minZoom = minZoom;
    double m_maxZoom = maxZoom;
};

#pragma once

#include "core/theme/pv_colors.h"

#include <QObject>
#include <QVariantAnimation>

class ThemeModeNotifier;

// The theme in effect: picks the light or dark palette from the theme mode (or
// the system's appearance in system mode) and blends to a new one over 200 ms.
// Screens read every colour from `pv`.
class AppTheme : public QObject
{
    Q_OBJECT
    Q_PROPERTY(PvColors pv READ pv NOTIFY pvChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)
    Q_PROPERTY(bool systemDark READ systemDark WRITE setSystemDark NOTIFY darkChanged)
    Q_PROPERTY(QColor snackBackground READ snackBackground NOTIFY darkChanged)
    Q_PROPERTY(QColor groupedBackground READ groupedBackground NOTIFY pvChanged)
    // Fill of an unselected choice chip.
    Q_PROPERTY(QColor chipFill READ chipFill NOTIFY darkChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QString iconFamily READ iconFamily CONSTANT)
    Q_PROPERTY(QString outlinedIconFamily READ outlinedIconFamily CONSTANT)
    // Colours the design fixes outside the palette.
    Q_PROPERTY(QColor onAccent READ onAccent CONSTANT)
    Q_PROPERTY(QColor scrim READ scrim CONSTANT)
    Q_PROPERTY(QColor viewerBackdrop READ viewerBackdrop CONSTANT)
    Q_PROPERTY(QColor snackAction READ snackAction CONSTANT)
    Q_PROPERTY(QColor barShadow READ barShadow CONSTANT)
    Q_PROPERTY(QColor menuOutline READ menuOutline NOTIFY darkChanged)

public:
    static constexpr int changeDurationMs = 200;

    AppTheme(ThemeModeNotifier &mode, QObject *parent = nullptr);

    const PvColors &pv() const { return m_pv; }
    bool dark() const { return m_dark; }
    bool systemDark() const { return m_systemDark; }
    void setSystemDark(bool dark);
    // The system's appearance as known before the first frame: no animation.
    void setSystemDarkAtStart(bool dark);
    // What Qt's palette says (the fallback where the desktop states nothing).
    static bool platformIsDark();
    QColor snackBackground() const;
    QColor groupedBackground() const;
    QColor chipFill() const;
    static QString fontFamily() { return QStringLiteral("Manrope"); }
    static QString iconFamily() { return QStringLiteral("Material Icons Round"); }
    // Holds only the outlined pin.
    static QString outlinedIconFamily() { return QStringLiteral("Material Icons Outlined"); }

    // Text and icons on accent fills, badges and avatar gradients.
    static QColor onAccent() { return QColor(0xFF, 0xFF, 0xFF); }
    // Dims the page behind sheets and dialogs, black in both themes.
    static QColor scrim() { return QColor(0, 0, 0, 0x73); }
    // Behind the full-screen avatar viewer.
    static QColor viewerBackdrop() { return QColor::fromRgbF(0, 0, 0, 0.87f); }
    // The snack bar's action on its dark background.
    static QColor snackAction() { return QColor(0x8D, 0xB8, 0xFF); }
    // The app bar's hairline shadow (drawn in the light theme only).
    static QColor barShadow() { return QColor(0, 0, 0, 0x14); }
    // The popup menu's outline: dark on light, light on dark.
    QColor menuOutline() const { return m_dark ? QColor(0xFF, 0xFF, 0xFF, 0x22) : QColor(0, 0, 0, 0x14); }

    // `color` with its alpha multiplied by `opacity` (0–1), channels unchanged:
    // the translucent variants of palette colours.
    Q_INVOKABLE static QColor tint(const QColor &color, double opacity);
    // `color` as a text on `background` that can be read: unchanged when it
    // reaches `minRatio` (4.5:1 for small text, 3:1 for large), otherwise
    // moved as little as needed towards black or white.
    Q_INVOKABLE static QColor readable(const QColor &color, const QColor &background, double minRatio = 4.5)
    {
        return readableOn(color, background, minRatio);
    }

    // The palette the theme is heading to (equal to `pv` once settled).
    const PvColors &target() const { return m_target; }

signals:
    void pvChanged();
    void darkChanged();

private:
    void update(bool animate);

    ThemeModeNotifier &m_mode;
    bool m_systemDark;
    bool m_dark = false;
    PvColors m_pv;
    PvColors m_from;
    PvColors m_target;
    QVariantAnimation m_animation;
};

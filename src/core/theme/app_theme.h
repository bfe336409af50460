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
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QString iconFamily READ iconFamily CONSTANT)
    Q_PROPERTY(QString outlinedIconFamily READ outlinedIconFamily CONSTANT)

public:
    static constexpr int changeDurationMs = 200;

    AppTheme(ThemeModeNotifier &mode, QObject *parent = nullptr);

    const PvColors &pv() const { return m_pv; }
    bool dark() const { return m_dark; }
    bool systemDark() const { return m_systemDark; }
    void setSystemDark(bool dark);
    QColor snackBackground() const;
    QColor groupedBackground() const;
    static QString fontFamily() { return QStringLiteral("Manrope"); }
    static QString iconFamily() { return QStringLiteral("Material Icons Round"); }
    // Holds only the outlined pin.
    static QString outlinedIconFamily() { return QStringLiteral("Material Icons Outlined"); }

    // `color` with its alpha multiplied by `opacity` (0–1), channels unchanged:
    // the translucent variants of palette colours.
    Q_INVOKABLE static QColor tint(const QColor &color, double opacity);

    // The palette the theme is heading to (equal to `pv` once settled).
    const PvColors &target() const { return m_target; }

signals:
    void pvChanged();
    void darkChanged();

private:
    void update(bool animate);
    static bool platformIsDark();

    ThemeModeNotifier &m_mode;
    bool m_systemDark;
    bool m_dark = false;
    PvColors m_pv;
    PvColors m_from;
    PvColors m_target;
    QVariantAnimation m_animation;
};

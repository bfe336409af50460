/*
 * Works out whether light or dark applies and moves the current palette towards it. A change of
 * mode or system appearance ends in update, which sets m_dark at once but lets m_animation blend
 * m_pv from m_from to m_target. Colours chosen by m_dark alone therefore jump, while those taken
 * from m_pv fade.
 */
#include "core/theme/app_theme.h"

#include "state/theme_mode_notifier.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

AppTheme::AppTheme(ThemeModeNotifier &mode, QObject *parent)
    : QObject(parent), m_mode(mode), m_systemDark(platformIsDark())
{
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(changeDurationMs);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &t) {
        m_pv = m_from.lerp(m_target, t.toDouble());
        emit pvChanged();
    });
    connect(&m_mode, &ThemeModeNotifier::stateChanged, this, [this] { update(true); });
    update(false);
}

void AppTheme::setSystemDark(bool dark)
{
    if (dark == m_systemDark)
        return;
    m_systemDark = dark;
    update(true);
}

void AppTheme::setSystemDarkAtStart(bool dark)
{
    if (dark == m_systemDark)
        return;
    m_systemDark = dark;
    update(false);
}

QColor AppTheme::snackBackground() const
{
    return QColor::fromRgba(m_dark ? 0xFF2A3744 : 0xFF243447);
}

QColor AppTheme::groupedBackground() const
{
    // Grouped-list pages sit on a softer grey than `background` in the light theme.
    return m_dark ? m_pv.background : QColor::fromRgba(0xFFF0F3F7);
}

QColor AppTheme::chipFill() const
{
    return QColor::fromRgba(m_dark ? 0xFF212B36 : 0xFFF1F4F9);
}

void AppTheme::update(bool animate)
{
    const auto mode = m_mode.mode();
    const bool dark = mode == ThemeModeNotifier::Dark || (mode == ThemeModeNotifier::System && m_systemDark);
    const PvColors target = dark ? PvColors::dark() : PvColors::light();
    const bool darkChanged_ = dark != m_dark;
    m_dark = dark;
    if (!animate) {
        // A blend still running would overwrite the palette set here on its next tick.
        m_animation.stop();
        m_pv = m_from = m_target = target;
        emit pvChanged();
    } else if (!(target == m_target)) {
        m_animation.stop();
        // Starts from the colours now on show, so a change made in mid-blend turns round without a
        // jump.
        m_from = m_pv;
        m_target = target;
        m_animation.start();
    }
    if (darkChanged_)
        emit darkChanged();
}

bool AppTheme::platformIsDark()
{
    // Qt 6.4 has no colour-scheme query; a dark platform palette is the best hint.
    if (!qGuiApp)
        return false;
    // lightness() runs from 0 to 255, so 128 is the midpoint.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

QColor AppTheme::tint(const QColor &color, double opacity)
{
    QColor c = color;
    // An alpha of 0.5 with opacity 0.5 gives 0.25; the clamp keeps an opacity above 1 within the
    // range setAlphaF accepts.
    c.setAlphaF(float(std::clamp(color.alphaF() * opacity, 0.0, 1.0)));
    return c;
}

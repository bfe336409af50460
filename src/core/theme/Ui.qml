pragma Singleton
pragma ComponentBehavior: Bound
import QtQuick

// Design tokens shared by every screen: the type scale, spacing, radii and
// the few fixed heights. Colours come from AppTheme.pv (and AppTheme.tint for
// translucent variants), never from literals.
QtObject {
    // Type scale (logical pixels).
    readonly property int textMicro: 11
    readonly property int textCaption: 12
    readonly property int textSmall: 13
    readonly property int textNote: 14
    readonly property int textBody: 15
    readonly property int textTitle: 16
    readonly property int textHeader: 17
    readonly property int textHeadline: 22
    readonly property int textDisplay: 24
    readonly property int textHero: 28
    // Line-height factors given by the design, applied as size × factor.
    readonly property real bodyLineHeight: 1.3
    readonly property real proseLineHeight: 1.5

    // Spacing steps.
    readonly property int gapXxs: 2
    readonly property int gapXs: 4
    readonly property int gapS: 8
    readonly property int gapM: 12
    readonly property int gapL: 16
    readonly property int gapXl: 24
    readonly property int gapXxl: 32

    // Corner radii.
    readonly property int radiusS: 10
    readonly property int radiusM: 12
    readonly property int radiusL: 14
    readonly property int radiusXl: 16

    // Fixed heights.
    readonly property int barHeight: 56
    readonly property int buttonHeight: 52
    readonly property int touchTarget: 48
    readonly property int iconSize: 24
    // The most a page of rows, cards or forms spreads across a wide pane:
    // beyond it the eye loses the line between a title and its value.
    readonly property int readableWidth: 600
}

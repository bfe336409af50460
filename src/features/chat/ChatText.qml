pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

// PvText for the design's fractional sizes (12.5, 13.5, 15.5 and the message
// text size setting): `size` is in pixels, set through the point size, which
// unlike the pixel size takes fractions.
Text {
    property real size: Ui.textBody
    property real lineHeightFactor: 0

    color: AppTheme.pv.textPrimary
    font.family: AppTheme.fontFamily
    font.pointSize: size * 0.75
    textFormat: Text.PlainText
    lineHeightMode: lineHeightFactor > 0 ? Text.FixedHeight : Text.ProportionalHeight
    lineHeight: lineHeightFactor > 0 ? Math.round(size * lineHeightFactor) : 1.0
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}

pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

// A Material Icons Round glyph, drawn by ligature from the icon's name.
Text {
    property string name
    property real size: 24
    text: name
    color: AppTheme.pv.textSecondary
    font.family: AppTheme.iconFamily
    font.pixelSize: size
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}

import QtQuick
import Parlavo

// A Material Icons Round glyph, drawn by ligature from the icon's name;
// `outlined` takes the outlined variant (only the pin has one).
Text {
    property string name
    property bool outlined: false
    property real size: 24
    text: name
    color: AppTheme.pv.textSecondary
    font.family: outlined ? AppTheme.outlinedIconFamily : AppTheme.iconFamily
    font.pixelSize: size
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}

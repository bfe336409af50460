import QtQuick
import QtQuick.Controls
import Parlavo

// Popup menu: surface, radius 12, 15-unit primary text in the items.
Menu {
    id: menu
    font.family: AppTheme.fontFamily
    font.pixelSize: 15
    background: Rectangle {
        implicitWidth: 200
        radius: 12
        color: AppTheme.pv.surface
        border.color: AppTheme.dark ? "#22FFFFFF" : "#14000000"
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Parlavo

// Popup menu: surface, radius 12, 15-unit primary text in the items.
Menu {
    id: menu
    font.family: AppTheme.fontFamily
    font.pixelSize: Ui.textBody
    background: Rectangle {
        implicitWidth: 200
        radius: Ui.radiusM
        color: AppTheme.pv.surface
        border.color: AppTheme.menuOutline
    }
}

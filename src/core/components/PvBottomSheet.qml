import QtQuick
import QtQuick.Controls
import Parlavo

// Modal sheet rising from the bottom edge: surface, top corners 16.
Popup {
    id: sheet
    parent: Overlay.overlay
    modal: true
    dim: true
    width: parent ? parent.width : 0
    y: parent ? parent.height - height : 0
    padding: 0
    topPadding: 12
    bottomPadding: 12
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    enter: Transition {
        NumberAnimation { property: "y"; from: sheet.parent.height; to: sheet.parent.height - sheet.height; duration: 220; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "y"; to: sheet.parent.height; duration: 180; easing.type: Easing.InCubic }
    }

    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: -16 // square bottom corners
            radius: 16
            color: AppTheme.pv.surface
        }
    }
}

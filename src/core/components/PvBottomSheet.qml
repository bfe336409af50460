pragma ComponentBehavior: Bound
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
    // 0 hidden below the edge, 1 fully risen; follows the sheet's height even
    // when its content is laid out after opening.
    property real rise: 0
    y: parent ? parent.height - height * rise : 0
    padding: 0
    topPadding: Ui.gapM
    bottomPadding: Ui.gapM
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // Takes the keyboard while open, so Esc closes it and Tab stays inside.
    focus: true

    enter: Transition {
        NumberAnimation { property: "rise"; from: 0; to: 1; duration: 220; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "rise"; from: 1; to: 0; duration: 180; easing.type: Easing.InCubic }
    }

    Overlay.modal: Rectangle { color: AppTheme.scrim }

    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: -16 // square bottom corners
            radius: Ui.radiusXl
            color: AppTheme.pv.surface
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

// The keyboard focus ring, in the palette's primary colour. It shows only
// while focus arrived by keyboard (`shown` bound to a control's visualFocus),
// so a pointer user sees the control exactly as before.
Rectangle {
    objectName: "focusMark"
    property bool shown: false
    anchors.fill: parent
    color: "transparent"
    border.width: 2
    border.color: AppTheme.pv.primary
    visible: shown
    z: 100
    Accessible.ignored: true
}

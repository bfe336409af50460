pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

// Desktop ways back for a pushed page: Esc (when no sheet or dialog is open,
// since those take Esc themselves) and the mouse's back button. Put one in a
// page and bind `active` to whether the page is on top.
Item {
    id: handler
    property bool active: true
    anchors.fill: parent
    z: 1000

    Shortcut {
        sequences: ["Esc"]
        enabled: handler.active
        onActivated: Router.pop()
    }

    // Takes only the back button, so every other press reaches the page below.
    MouseArea {
        anchors.fill: parent
        enabled: handler.active
        acceptedButtons: Qt.BackButton
        onClicked: Router.pop()
    }
}

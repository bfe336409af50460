pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

// The signed-in user's avatar for headers: 60 units, at the start of the
// available width and centred vertically; no online dot, no flight.
Item {
    id: self
    property var user: MeProvider.user
    implicitWidth: 60
    implicitHeight: 60

    PvAvatar {
        objectName: "selfAvatar"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        user: self.user
        size: 60
    }
}

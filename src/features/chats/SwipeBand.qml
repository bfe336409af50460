import QtQuick
import Parlavo

// The band under a chat row while it is swiped: the action colour at 15% and
// the action's icon over its label, 24 units in from the uncovered edge.
Item {
    id: band
    property bool onLeft: true
    property color tint
    property string iconName
    property string label

    Rectangle {
        anchors.fill: parent
        color: band.tint
        opacity: 0.15
    }

    Column {
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: band.onLeft ? parent.left : undefined
        anchors.right: band.onLeft ? undefined : parent.right
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        spacing: 4

        PvIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: band.iconName
            color: band.tint
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: band.label
            textFormat: Text.PlainText
            color: band.tint
            font.family: AppTheme.fontFamily
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
    }
}

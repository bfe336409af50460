pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

// The band under a chat row while it is swiped: the action colour at 15% and
// the action's icon over its label, 24 units in from the uncovered edge.
Item {
    id: band
    property bool leftSide: true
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
        anchors.left: band.leftSide ? parent.left : undefined
        anchors.right: band.leftSide ? undefined : parent.right
        anchors.leftMargin: Ui.gapXl
        anchors.rightMargin: Ui.gapXl
        spacing: Ui.gapXs

        PvIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: band.iconName
            color: band.tint
        }
        PvText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: band.label
            color: band.tint
            font.pixelSize: Ui.textCaption
            font.weight: Font.DemiBold
        }
    }
}

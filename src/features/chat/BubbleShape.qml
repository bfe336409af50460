pragma ComponentBehavior: Bound
import QtQuick

// A bubble's outline: top corners and the far bottom corner of radius
// `radius`, the bottom corner on the sender's side `tailRadius` when the
// bubble ends a run. (Rectangle has one radius for all corners, so a small
// square paints the tail corner over the large one.)
Item {
    id: shape
    property color color
    property real radius: 14
    property real tailRadius: 4
    property bool tail: false
    property bool tailOnRight: false

    Rectangle {
        anchors.fill: parent
        radius: shape.radius
        color: shape.color
    }
    Rectangle {
        visible: shape.tail
        width: Math.min(shape.radius, shape.width / 2)
        height: Math.min(shape.radius, shape.height / 2)
        anchors.bottom: parent.bottom
        x: shape.tailOnRight ? shape.width - width : 0
        radius: shape.tailRadius
        color: shape.color
    }
}

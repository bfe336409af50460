pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes

// A rounded box filled with a gradient from its top left to its bottom right
// corner (Rectangle's gradients run only across one axis).
Shape {
    id: box
    property color fromColor
    property color toColor
    property real radius: 8
    readonly property real r: Math.min(radius, width / 2, height / 2)

    layer.enabled: true
    layer.samples: 4

    ShapePath {
        strokeWidth: -1
        strokeColor: "transparent"
        fillGradient: LinearGradient {
            x1: 0
            y1: 0
            x2: box.width
            y2: box.height
            GradientStop { position: 0; color: box.fromColor }
            GradientStop { position: 1; color: box.toColor }
        }
        startX: box.r
        startY: 0
        PathLine { x: box.width - box.r; y: 0 }
        PathArc { x: box.width; y: box.r; radiusX: box.r; radiusY: box.r }
        PathLine { x: box.width; y: box.height - box.r }
        PathArc { x: box.width - box.r; y: box.height; radiusX: box.r; radiusY: box.r }
        PathLine { x: box.r; y: box.height }
        PathArc { x: 0; y: box.height - box.r; radiusX: box.r; radiusY: box.r }
        PathLine { x: 0; y: box.r }
        PathArc { x: box.r; y: 0; radiusX: box.r; radiusY: box.r }
    }
}

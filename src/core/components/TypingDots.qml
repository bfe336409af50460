pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Parlavo

// Three hopping dots while the other side is typing. The cycle runs only
// while the dots are on screen (shown, in a window that is not minimised) and
// starts again at 0 when they come back.
Row {
    id: dots
    property color color: AppTheme.pv.success
    property real size: 5
    // Space between two dots.
    property real gap: size * 0.44
    // 0 to 1 through one cycle, driven by the animation below.
    property real value
    readonly property bool running: cycle.running

    height: size
    Accessible.ignored: true

    NumberAnimation on value {
        id: cycle
        from: 0
        to: 1
        duration: 900
        loops: Animation.Infinite
        // A minimised window draws nothing, so nothing ticks for it either.
        running: dots.visible && dots.Window.window !== null && dots.Window.visibility !== Window.Minimized
                 && dots.Window.visibility !== Window.Hidden
    }

    Repeater {
        model: 3
        Item {
            required property int index
            width: dots.size + dots.gap
            height: dots.size
            Rectangle {
                objectName: "typingDot" + parent.index
                x: dots.gap / 2
                y: -TypingDotsMotion.lift(dots.value, parent.index) * dots.size * 0.8
                width: dots.size
                height: dots.size
                radius: dots.size / 2
                color: dots.color
            }
        }
    }
}

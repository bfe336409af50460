pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl

// A round button's disc raised at Material's elevation 2, as the style draws
// it: its colour, the hover and pressed tints, and three soft shadows. The
// style's own disc renders itself and then its shadows into two offscreen
// layers, each with its own texture and render pass, for a button of 56
// pixels; here the same shadows are drawn in the scene, beneath the disc.
Item {
    id: raised
    required property RoundButton control
    implicitWidth: control.Material.buttonHeight
    implicitHeight: control.Material.buttonHeight

    // Drawn only where the style would draw its layer.
    Item {
        anchors.fill: parent
        visible: raised.control.enabled && raised.control.Material.buttonColor.a > 0

        BoxShadow {
            offsetY: 1
            blurRadius: 5
            color: Qt.rgba(0, 0, 0, 0.2)
            source: disc
        }
        BoxShadow {
            offsetY: 2
            blurRadius: 2
            color: Qt.rgba(0, 0, 0, 0.14)
            source: disc
        }
        BoxShadow {
            offsetY: 3
            blurRadius: 1
            spreadRadius: -2
            color: Qt.rgba(0, 0, 0, 0.12)
            source: disc
        }
    }

    Rectangle {
        id: disc
        anchors.fill: parent
        radius: raised.control.radius
        color: !raised.control.enabled ? raised.control.Material.buttonDisabledColor
            : raised.control.checked || raised.control.highlighted ? raised.control.Material.highlightedButtonColor
            : raised.control.Material.buttonColor

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            visible: raised.control.enabled && (raised.control.hovered || raised.control.visualFocus)
            color: raised.control.Material.rippleColor
        }
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            visible: raised.control.down
            color: raised.control.Material.rippleColor
        }
    }
}

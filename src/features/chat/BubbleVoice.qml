pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

// A voice message: the play button, the waveform and the length.
Row {
    id: part

    // The bubble's colour, which the length must stay readable on.
    property color backdrop
    // Heights of the waveform's bars, left to right.
    readonly property var waveform: [6, 12, 18, 9, 14, 20, 11, 7, 16, 13, 8, 17, 10, 15, 7, 12, 9, 6]

    spacing: 8
    Rectangle {
        width: 40
        height: 40
        radius: 20
        color: AppTheme.pv.primary
        PvIcon {
            anchors.centerIn: parent
            name: "play_arrow"
            size: 26
            color: AppTheme.onAccent
        }
    }
    Column {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        Row {
            objectName: "waveform"
            height: 20
            Repeater {
                model: part.waveform
                Item {
                    required property int modelData
                    width: 4.5
                    height: 20
                    Rectangle {
                        x: 1
                        anchors.verticalCenter: parent.verticalCenter
                        width: 2.5
                        height: parent.modelData
                        radius: 2
                        color: AppTheme.tint(AppTheme.pv.primary, 0.6)
                    }
                }
            }
        }
        PvText {
            text: "0:37 • 1.5x"
            color: AppTheme.readable(AppTheme.pv.textSecondary, part.backdrop)
            font.pixelSize: Ui.textCaption
            Accessible.ignored: true
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

// A pill centred in the conversation: a day ("Bugun", "Kecha", "7 mart") or
// the start of the unread messages.
Item {
    id: chip
    property string text
    property bool wide: false
    property color fill

    implicitHeight: pill.height + 16
    implicitWidth: pill.width

    Rectangle {
        id: pill
        anchors.centerIn: parent
        width: label.implicitWidth + (chip.wide ? 32 : 24)
        height: label.implicitHeight + 8
        radius: 12
        color: chip.fill

        ChatText {
            id: label
            anchors.centerIn: parent
            text: chip.text
            color: AppTheme.onAccent
            size: 12.5
            font.weight: Font.DemiBold
        }
    }
}

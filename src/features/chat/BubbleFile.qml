pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

// A file message: the file's icon, its name and size.
Row {
    id: part

    property string fileName
    property real maxWidth: 200
    property real textSize: 15
    // The bubble's colour, which the size must stay readable on.
    property color backdrop

    spacing: 8
    Rectangle {
        width: 40
        height: 40
        radius: 10
        color: AppTheme.tint(AppTheme.pv.primary, 0.12)
        PvIcon {
            anchors.centerIn: parent
            name: "insert_drive_file"
            color: AppTheme.pv.primary
        }
    }
    Column {
        anchors.verticalCenter: parent.verticalCenter
        ChatText {
            objectName: "fileName"
            width: Math.min(implicitWidth, part.maxWidth - 48)
            elide: Text.ElideRight
            maximumLineCount: 1
            text: part.fileName
            size: part.textSize
            font.weight: Font.DemiBold
            Accessible.ignored: true
        }
        PvText {
            text: qsTr("%1 MB").arg("1.2")
            color: AppTheme.readable(AppTheme.pv.textSecondary, part.backdrop)
            font.pixelSize: Ui.textCaption
            Accessible.ignored: true
        }
    }
}

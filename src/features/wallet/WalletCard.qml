pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Parlavo

// A titled block of the wallet page: rounded surface, bold title, then the
// children, which bring their own side insets.
Rectangle {
    id: card
    property string title
    default property alias content: body.data

    implicitHeight: column.implicitHeight
    radius: Ui.radiusXl
    color: AppTheme.pv.surface

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0

        PvText {
            Layout.fillWidth: true
            Layout.leftMargin: Ui.gapL
            Layout.rightMargin: Ui.gapL
            Layout.topMargin: Ui.gapL
            Layout.bottomMargin: Ui.gapM
            text: card.title
            font.pixelSize: Ui.textTitle
            font.weight: Font.Bold
            Accessible.role: Accessible.Heading
        }
        ColumnLayout {
            id: body
            Layout.fillWidth: true
            spacing: 0
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Parlavo

// One history row: direction circle, title, method and time, signed amount.
Item {
    id: row
    required property string title
    required property string subtitle
    required property string amountText
    required property bool incoming
    property bool showDivider
    readonly property color tone: incoming ? AppTheme.pv.success : AppTheme.pv.danger

    implicitHeight: 68

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Ui.gapL
        anchors.rightMargin: Ui.gapL
        spacing: Ui.gapM

        Rectangle {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            radius: 20
            color: AppTheme.tint(row.tone, 0.12)
            PvIcon {
                anchors.centerIn: parent
                name: row.incoming ? "arrow_downward" : "arrow_upward"
                size: 20
                color: row.tone
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            PvText {
                objectName: "txTitle"
                Layout.fillWidth: true
                text: row.title
                font.pixelSize: Ui.textBody
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            PvText {
                objectName: "txSubtitle"
                Layout.fillWidth: true
                text: row.subtitle
                color: AppTheme.pv.textSecondary
                font.pixelSize: Ui.textSmall
                elide: Text.ElideRight
            }
        }
        PvText {
            objectName: "txAmount"
            text: row.amountText
            color: row.tone
            font.pixelSize: Ui.textBody
            font.weight: Font.Bold
        }
    }

    Rectangle {
        visible: row.showDivider
        x: 68
        width: parent.width - x
        anchors.bottom: parent.bottom
        height: 1
        color: AppTheme.pv.inputFill
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Parlavo

// A rounded block of rows on the grouped page, with an optional bold title in
// the accent colour.
Rectangle {
    id: card
    property string title
    default property alias rows: column.data

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight
    radius: Ui.radiusM
    color: AppTheme.pv.surface
    clip: true

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        PvText {
            visible: card.title.length > 0
            Layout.fillWidth: true
            Layout.leftMargin: Ui.gapL
            Layout.rightMargin: Ui.gapL
            Layout.topMargin: Ui.gapM
            Layout.bottomMargin: Ui.gapXs
            text: card.title
            color: AppTheme.pv.primary
            font.pixelSize: Ui.textNote
            font.weight: Font.Bold
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlavo

// Shown for a path that no route matches; its one button starts over.
Page {
    id: page
    property string routePath
    background: Rectangle { color: AppTheme.pv.surface }

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 12
        PvIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "explore_off"
            size: 64
            color: AppTheme.pv.primary
        }
        Text {
            Layout.fillWidth: true
            text: "Sahifa topilmadi"
            textFormat: Text.PlainText
            color: AppTheme.pv.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 22
            font.weight: Font.ExtraBold
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            Layout.fillWidth: true
            text: page.routePath
            textFormat: Text.PlainText
            color: AppTheme.pv.textSecondary
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAnywhere
        }
        PvButton {
            Layout.topMargin: 12
            objectName: "notFoundHome"
            text: "Bosh sahifaga"
            onClicked: Router.go("/")
        }
    }
}

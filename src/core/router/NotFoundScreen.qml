pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlavo

// Shown for a path that no route matches; its one button starts over.
Page {
    id: page
    objectName: "NotFoundScreen"
    // The page's name for screen readers.
    Accessible.name: qsTr("Sahifa topilmadi")
    property string routePath
    background: Rectangle { color: AppTheme.pv.surface }

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: Ui.gapM
        PvIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "explore_off"
            size: 64
            color: AppTheme.pv.primary
        }
        PvText {
            Layout.fillWidth: true
            text: qsTr("Sahifa topilmadi")
            color: AppTheme.pv.textPrimary
            font.pixelSize: Ui.textHeadline
            font.weight: Font.ExtraBold
            horizontalAlignment: Text.AlignHCenter
        }
        PvText {
            Layout.fillWidth: true
            text: page.routePath
            color: AppTheme.pv.textSecondary
            font.pixelSize: Ui.textNote
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAnywhere
        }
        PvButton {
            Layout.topMargin: Ui.gapM
            objectName: "notFoundHome"
            text: qsTr("Bosh sahifaga")
            onClicked: Router.go("/")
        }
    }
}

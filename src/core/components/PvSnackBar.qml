pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Parlavo

// The floating notice at the bottom of the window; shows NoticeHost's notice.
Rectangle {
    id: bar
    objectName: "snackBar"
    height: Math.max(48, row.implicitHeight + 24)
    radius: Ui.radiusS
    color: AppTheme.snackBackground
    visible: opacity > 0
    opacity: NoticeHost.visible ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 150 } }
    z: 1000

    // The gap below the bar is the anchors' margin set by the window.
    Binding {
        target: NoticeHost
        property: "inset"
        value: NoticeHost.visible ? bar.height + bar.anchors.bottomMargin : 0
    }

    Accessible.role: Accessible.AlertMessage
    // Without the isolate marks around a name in the notice.
    Accessible.name: NoticeHost.text.replace(/[\u2066-\u2069]/g, "")

    Row {
        id: row
        anchors.fill: parent
        anchors.leftMargin: Ui.gapL
        anchors.rightMargin: Ui.gapS
        spacing: Ui.gapS

        PvText {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - (action.visible ? action.width + row.spacing : 0)
            text: NoticeHost.text
            color: AppTheme.onAccent
            font.pixelSize: Ui.textNote
            wrapMode: Text.Wrap
        }
        Button {
            id: action
            objectName: "snackBarAction"
            anchors.verticalCenter: parent.verticalCenter
            visible: NoticeHost.actionLabel.length > 0
            flat: true
            font.capitalization: Font.MixedCase
            text: NoticeHost.actionLabel
            Accessible.name: NoticeHost.actionLabel
            Accessible.onPressAction: clicked()
            FocusMark {
                shown: action.visualFocus
                radius: Ui.radiusS
            }
            Material.foreground: AppTheme.snackAction
            font.family: AppTheme.fontFamily
            font.weight: Font.DemiBold
            onClicked: NoticeHost.triggerAction()
        }
    }
}

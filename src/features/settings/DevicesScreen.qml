pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Parlavo

SettingsScaffold {
    id: screen
    objectName: "DevicesScreen"
    title: qsTr("Qurilmalar")

    RowLayout {
        objectName: "currentDevice"
        Layout.fillWidth: true
        Layout.margins: Ui.gapL
        spacing: Ui.gapL

        Rectangle {
            // As wide as a row's icon column, so the titles line up.
            implicitWidth: 40
            implicitHeight: 40
            radius: Ui.radiusS
            color: AppTheme.tint(AppTheme.pv.primary, 0.12)
            PvIcon {
                anchors.centerIn: parent
                name: "smartphone"
                color: AppTheme.pv.primary
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Ui.gapXxs
            PvText {
                Layout.fillWidth: true
                text: qsTr("Bu qurilma")
                font.weight: Font.DemiBold
            }
            PvText {
                Layout.fillWidth: true
                objectName: "thisDevice"
                text: Product.thisDevice
                color: AppTheme.readable(AppTheme.pv.success, AppTheme.pv.surface)
                font.pixelSize: Ui.textSmall
                elide: Text.ElideRight
            }
        }
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: AppTheme.pv.inputFill
    }

    SettingsPlainRow {
        iconName: "logout"
        title: qsTr("Boshqa barcha seanslarni yakunlash")
    }
}

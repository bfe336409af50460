pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

SettingsScaffold {
    id: screen
    objectName: "DataStorageScreen"
    title: qsTr("Ma'lumotlar va xotira")

    SubSettings { id: settings }

    Repeater {
        model: settings.dataRows
        delegate: SettingsPlainRow {
            required property var modelData
            iconName: modelData.icon
            title: modelData.title
            value: modelData.value
        }
    }
}

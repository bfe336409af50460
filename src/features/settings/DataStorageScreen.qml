pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

SettingsScaffold {
    id: screen
    objectName: "DataStorageScreen"
    title: qsTr("Ma'lumotlar va xotira")

    SubSettings { id: settings }

    Repeater {
        model: settings.dataRows.length
        delegate: SettingsPlainRow {
            // By place: a new language renews the row, never the delegate.
            required property int index
            readonly property var modelData: settings.dataRows[index]
            iconName: modelData.icon
            title: modelData.title
            value: modelData.value
        }
    }
}

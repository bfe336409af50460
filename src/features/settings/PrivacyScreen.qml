pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

SettingsScaffold {
    id: screen
    objectName: "PrivacyScreen"
    title: qsTr("Maxfiylik va xavfsizlik")

    SubSettings { id: settings }

    Repeater {
        model: settings.privacyRows
        delegate: SettingsPlainRow {
            required property var modelData
            iconName: modelData.icon
            title: modelData.title
            value: modelData.value
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

SettingsScaffold {
    id: screen
    objectName: "PrivacyScreen"
    title: qsTr("Maxfiylik va xavfsizlik")

    SubSettings { id: settings }

    Repeater {
        model: settings.privacyRows.length
        delegate: SettingsPlainRow {
            // By place: a new language renews the row, never the delegate.
            required property int index
            readonly property var modelData: settings.privacyRows[index]
            iconName: modelData.icon
            title: modelData.title
            value: modelData.value
        }
    }
}

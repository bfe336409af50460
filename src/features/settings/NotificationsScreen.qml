pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

// Four switches that live only while the page is open: nothing reads or
// stores them, so every visit shows them all on.
SettingsScaffold {
    id: screen
    objectName: "NotificationsScreen"
    title: "Bildirishnomalar va ovozlar"

    SubSettings { id: settings }

    Repeater {
        model: settings.notificationRows
        delegate: SettingsSwitchRow {
            required property var modelData
            iconName: modelData.icon
            title: modelData.title
            checked: true
        }
    }
}

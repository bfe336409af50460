pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

// Four stored switches: which chats notify, whether the text shows and
// whether a sound plays.
SettingsScaffold {
    id: screen
    objectName: "NotificationsScreen"
    title: qsTr("Bildirishnomalar va ovozlar")

    SubSettings { id: settings }

    Repeater {
        model: settings.notificationRows.length
        delegate: SettingsSwitchRow {
            // By place: a new language renews the row, never the delegate.
            readonly property var modelData: settings.notificationRows[index]
            required property int index
            iconName: modelData.icon
            title: modelData.title
            checked: settings.notificationOn(index)
            onToggled: settings.setNotificationOn(index, checked)
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

// A row of a settings page: its value at the right, or a chevron when it has
// none. Unless a page handles `activated`, a tap says the feature comes later.
SettingsRow {
    id: row
    property string value
    property bool handled: false
    signal activated()

    objectName: "row_" + title
    trailing: value
    chevron: value.length === 0
    onClicked: handled ? activated() : NoticeHost.soon(title)
}

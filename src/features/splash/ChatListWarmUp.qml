pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

// The chat list's rows as the list shows them, for drawing once out of sight
// while the splash shows (see SplashScreen).
ListView {
    interactive: false
    model: ChatListModel {}
    delegate: ChatSwipeRow {
        required property int index
        width: ListView.view.width
    }
}

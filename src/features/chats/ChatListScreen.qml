pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Parlavo

// The main screen of a signed-in user: the chats in display order, search by
// name in the app bar, swipes and a long-press menu for the chat operations,
// and the side drawer.
Page {
    id: screen
    objectName: "ChatListScreen"
    // The page's name for screen readers.
    Accessible.name: "Parlavo"

    ChatListActions { id: actions }
    ContactRequestList { id: contactRequests }

    // Ctrl+F: the search with the cursor in it.
    function openSearch() {
        if (!actions.searching)
            actions.toggleSearch()
        searchField.forceActiveFocus()
    }
    // Esc closes the search and brings the whole list back; false when there was none.
    function closeSearch(): bool {
        if (!actions.searching)
            return false
        actions.toggleSearch()
        list.forceActiveFocus()
        return true
    }
    // Ctrl+1…9: the n-th chat as the list shows it (from 0).
    function openNth(n: int) {
        const id = chats.chatIdAt(n)
        if (id.length > 0)
            actions.open(id)
    }
    function openMenu(id: string) {
        menu.openFor(id, actions.menuEntries(id))
    }

    // The current row is marked once the keyboard moves through the list, not before.
    property bool keyMarks: false

    // Back on top: the arrow keys move through the chats again.
    // Keys typed while the page slides in already reach it.
    StackView.onActivating: if (!actions.searching) list.forceActiveFocus()
    StackView.onActivated: if (!actions.searching) list.forceActiveFocus()

    background: Rectangle { color: AppTheme.pv.surface }

    header: PvAppBar {
        leading: [
            PvIconButton {
                objectName: "menuButton"
                iconName: "menu"
                color: AppTheme.pv.onHeader
                accessibleName: qsTr("Menyuni ochish")
                onClicked: drawer.open()
            }
        ]
        titleItem: [
            PvText {
                objectName: "appTitle"
                visible: !actions.searching
                anchors.verticalCenter: parent.verticalCenter
                text: actions.title
                color: AppTheme.pv.onHeader
                font.pixelSize: Ui.textHeader
                font.weight: Font.ExtraBold
                font.letterSpacing: -0.3
            },
            PvTextField {
                id: searchField
                objectName: "searchField"
                visible: actions.searching
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                text: actions.query
                onTextEdited: actions.query = text
                placeholderText: qsTr("Qidirish...")
                placeholderTextColor: AppTheme.tint(AppTheme.pv.onHeader, 0.6)
                color: AppTheme.pv.onHeader
                Material.accent: AppTheme.pv.onHeader
                onVisibleChanged: if (visible) forceActiveFocus()
                // Down leaves the field for the results.
                Keys.onDownPressed: {
                    screen.keyMarks = true
                    list.currentIndex = 0
                    list.forceActiveFocus()
                }
            }
        ]
        PvIconButton {
            objectName: "searchButton"
            iconName: actions.searching ? "close" : "search"
            color: AppTheme.pv.onHeader
            accessibleName: actions.searching ? qsTr("Qidiruvni yopish") : qsTr("Qidirish")
            onClicked: actions.toggleSearch()
        }
    }

    // People waiting for an answer, above the chats; gone with the last one.
    ContactRequestsRow {
        id: requestsRow
        anchors.left: parent.left
        anchors.right: parent.right
        visible: contactRequests.count > 0 && !actions.searching
        height: visible ? implicitHeight : 0
        badgeText: contactRequests.badgeText
        accessibleName: contactRequests.rowName
        selected: Router.split && Router.currentPath === "/contact-requests"
        onClicked: contactRequests.open()
    }

    BounceListView {
        id: list
        objectName: "chatList"
        anchors.top: requestsRow.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        // The last row can scroll clear of the floating button.
        bottomMargin: fab.height + 2 * fab.anchors.margins
        keyNavigationEnabled: true
        Accessible.name: qsTr("Chatlar")
        Keys.onReturnPressed: screen.openNth(list.currentIndex)
        Keys.onEnterPressed: screen.openNth(list.currentIndex)
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Up || event.key === Qt.Key_Down || event.key === Qt.Key_Tab)
                screen.keyMarks = true
            const menuKey = event.key === Qt.Key_Menu
                || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))
            if (menuKey && list.currentIndex >= 0) {
                event.accepted = true
                screen.openMenu(chats.chatIdAt(list.currentIndex))
            }
        }
        model: ChatListModel {
            id: chats
            query: actions.query
        }
        delegate: ChatSwipeRow {
            required property int index
            width: ListView.view.width
            showDivider: index < list.count - 1
            selected: Router.split && chatId === Router.openChatId
            keyboardCurrent: ListView.isCurrentItem && list.activeFocus && screen.keyMarks
            onOpenRequested: id => {
                screen.keyMarks = false
                list.currentIndex = index
                actions.open(id)
            }
            onMenuRequested: id => screen.openMenu(id)
            onReadSwiped: id => actions.swipeRead(id)
            onArchiveSwiped: id => actions.swipeArchive(id)
        }
        // Rows move to their new places instead of the list being rebuilt.
        move: Transition {
            NumberAnimation { property: "y"; duration: 250; easing.type: Easing.OutCubic }
        }
        displaced: Transition {
            NumberAnimation { property: "y"; duration: 250; easing.type: Easing.OutCubic }
        }
    }

    ColumnLayout {
        objectName: "emptyState"
        anchors.centerIn: parent
        width: parent.width - 48
        visible: chats.count === 0
        spacing: 0

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 110
            implicitHeight: 110
            radius: 55
            color: AppTheme.tint(AppTheme.pv.primary, 0.08)
            PvIcon {
                anchors.centerIn: parent
                name: "chat_bubble_outline"
                size: 48
                color: AppTheme.pv.primary
            }
        }
        PvText {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 20
            text: qsTr("Birinchi suhbatni boshlang")
            color: AppTheme.pv.textPrimary
            font.pixelSize: Ui.textHeader
            font.weight: Font.Bold
        }
        PvText {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Ui.gapS
            text: qsTr("Kontaktlaringizni taklif qiling")
            color: AppTheme.pv.textSecondary
            font.pixelSize: Ui.textNote
        }
        PvButton {
            objectName: "contactsButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 20
            Layout.fillWidth: false
            Layout.preferredWidth: 200
            text: qsTr("Kontaktlar")
            onClicked: actions.soon(qsTr("Kontaktlar"))
        }
    }

    PvFab {
        id: fab
        objectName: "newChatButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Ui.gapL
        // Rises above a notice while it shows.
        anchors.bottomMargin: anchors.margins + NoticeHost.inset
        Behavior on anchors.bottomMargin { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
        iconName: "edit"
        accessibleName: qsTr("Yangi suhbat")
        onClicked: actions.newChat()
    }

    // Swipeable rows would take a pull that starts at the left edge; this
    // strip leaves it to the drawer.
    MouseArea {
        objectName: "drawerEdge"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: drawer.dragMargin
        enabled: drawer.interactive
    }

    AppDrawer {
        id: drawer
        // Only the visible list screen answers the edge pull.
        interactive: screen.StackView.status === StackView.Active
    }

    ChatMenuSheet {
        id: menu
        onChosen: (key, id) => key === "delete" ? deleteDialog.openFor(id) : actions.runEntry(key, id)
    }

    PvConfirmDialog {
        id: deleteDialog
        objectName: "deleteDialog"
        property string chatId
        function openFor(id) {
            chatId = id
            message = actions.deleteQuestion(id)
            open()
        }
        title: qsTr("Chatni o'chirish")
        confirmText: qsTr("O'chirish")
        onConfirmed: actions.deleteChat(chatId)
    }
}

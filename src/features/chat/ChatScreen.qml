pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQml.Models
import Parlavo

// One conversation: the header with the chat's face and status, the messages
// as bubbles (newest at the bottom, where the list stays anchored), the
// button back to the newest message and the composer. Reply, edit, the
// message menu and jumps to quoted messages are coordinated here.
Page {
    id: screen
    objectName: "ChatScreen"
    // The page's name for screen readers.
    Accessible.name: actions.displayName

    property string chatId

    readonly property color chipFill: actions.chipFill(AppTheme.dark)
    // Distance of the list from its newest end (the bottom of its content).
    readonly property real scrollDistance: list.originY + list.contentHeight - list.contentY - list.height
    readonly property bool showScrollDown: list.count > 0 && scrollDistance > 300
    readonly property bool isPrivate: actions.found && actions.chatType === ChatType.Private
    // How much of the page's bottom the composer takes (notices stand above it).
    readonly property real composerHeight: input.height
    // The width the page was last shown at, which its rows follow. A view
    // that lets the page go gives it back its own size (none) at the end of
    // the slide: kept at this one, the rows are not laid out again for nothing
    // before the page is freed or shown at a width of its own.
    property real shownWidth: 0

    onWidthChanged: if (width > 0) shownWidth = width

    MessageListModel {
        id: messages
        chatId: screen.chatId
    }

    ChatScreenActions {
        id: actions
        chatId: screen.chatId
        onEditStarted: text => input.startEdit(text)
        onReplyStarted: input.takeFocus()
        // The message just sent grows in at the bottom; the list follows it
        // there once its row exists. Qt 6.4's qmllint takes the Qt global's
        // callLater for an untyped property.
        // qmllint disable type
        onLastSentChanged: Qt.callLater(screen.scrollToNewest, 250)
        // qmllint enable type
    }

    function scrollToNewest(ms) {
        jump.stop()
        toNewest.stop()
        toNewest.duration = ms
        toNewest.to = list.originY + list.contentHeight - list.height
        toNewest.start()
    }
    // Centres a laid-out bubble and highlights it; a bubble off screen is highlighted where it is.
    function jumpTo(id) {
        const row = messages.rowOf(id)
        if (row >= 0 && list.itemAtIndex(row) !== null) {
            const from = list.contentY
            list.positionViewAtIndex(row, ListView.Center)
            const to = list.contentY
            list.contentY = from
            toNewest.stop()
            jump.to = to
            jump.restart()
        }
        actions.highlight(id)
    }
    function openMenu(id) {
        actions.openMenuFeedback()
        menu.openFor(id, actions.menuEntries(id))
    }
    // A wide window shows the entries as a menu at the pointer; a narrow one
    // the bottom sheet, as a long press does.
    function openMenuAt(id, scenePosition) {
        if (Router.split)
            pointerMenu.openAt(id, actions.menuEntries(id), screen.mapFromItem(null, scenePosition))
        else
            openMenu(id)
    }
    function chooseEntry(key, id) {
        if (key === "delete" && actions.onServer)
            deleteChoices.openFor(id, actions.deleteChoices(id))
        else if (key === "delete")
            deleteDialog.openFor(id)
        else
            actions.runEntry(key, id)
    }
    function scrollPage(direction) {
        const newestY = list.originY + list.contentHeight - list.height
        list.contentY = Math.max(list.originY, Math.min(newestY, list.contentY + direction * list.height * 0.9))
    }
    // Esc: the emoji panel first, then reply or edit mode, then back to the list.
    function handleEscape() {
        if (input.emojiOpen)
            input.closeEmoji()
        else if (actions.mode !== ChatScreenActions.None)
            input.cancelMode()
        else
            Router.pop()
    }
    function keyAction(action) {
        if (action === ChatComposer.Escape)
            screen.handleEscape()
        else if (action === ChatComposer.PageUp)
            screen.scrollPage(-1)
        else if (action === ChatComposer.PageDown)
            screen.scrollPage(1)
        else if (action === ChatComposer.ToNewest)
            screen.scrollToNewest(300)
        else if (action === ChatComposer.EditNewest && messages.newestOwnTextId().length > 0)
            actions.startEdit(messages.newestOwnTextId())
    }

    // Keys that reach the page when the composer does not have the focus.
    Keys.onPressed: event => {
        const action = input.actionFor(event)
        if (action === ChatComposer.PassOn || action === ChatComposer.Send || action === ChatComposer.EditNewest)
            return
        event.accepted = true
        screen.keyAction(action)
    }

    // Once shown: the divider takes the unread count and the chat is marked read.
    // qmllint disable type
    Component.onCompleted: Qt.callLater(messages.open)
    // qmllint enable type
    // The composer has the keyboard whenever the chat is on top.
    // Keys typed while the page slides in already reach it.
    StackView.onActivating: input.takeFocus()
    StackView.onActivated: input.takeFocus()

    background: Rectangle {
        gradient: Gradient {
            GradientStop { position: 0; color: AppTheme.pv.background }
            GradientStop { position: 1; color: Qt.tint(AppTheme.pv.background, AppTheme.tint(AppTheme.pv.primary, 0.055)) }
        }
    }

    header: PvAppBar {
        leadingWidth: 40
        titleItem: [
            AbstractButton {
                id: headerButton
                objectName: "chatHeader"
                visible: actions.found
                width: parent.width
                height: parent.height
                focusPolicy: screen.isPrivate ? Qt.StrongFocus : Qt.NoFocus
                Accessible.name: actions.displayName
                Accessible.description: status.text
                Accessible.onPressAction: actions.openProfile()
                Keys.onReturnPressed: actions.openProfile()
                Keys.onEnterPressed: actions.openProfile()
                onClicked: actions.openProfile()
                FocusMark {
                    shown: headerButton.visualFocus
                    radius: Ui.radiusS
                }
                background: null
                // The content is referred to by id; deferring it would only save work before the first show.
                // qmllint disable deferred-property-id
                contentItem: RowLayout {
                // qmllint enable deferred-property-id
                    spacing: 10
                    PvAvatar {
                        objectName: "headerAvatar"
                        Layout.alignment: Qt.AlignVCenter
                        chatId: screen.chatId
                        size: 38
                        outlined: true
                        heroTag: "avatar-" + screen.chatId
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        spacing: 1
                        PvText {
                            objectName: "headerName"
                            Layout.fillWidth: true
                            text: actions.displayName
                            color: AppTheme.pv.onHeader
                            font.pixelSize: Ui.textTitle
                            font.weight: Font.Bold
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Row {
                            Layout.fillWidth: true
                            spacing: 5
                            TypingDots {
                                objectName: "headerTyping"
                                visible: actions.status === ChatScreenActions.Typing
                                anchors.verticalCenter: parent.verticalCenter
                                color: status.color
                                size: 4
                                gap: 5
                            }
                            ChatText {
                                id: status
                                objectName: "headerStatus"
                                readonly property bool green: actions.status === ChatScreenActions.Typing || actions.status === ChatScreenActions.Online
                                width: parent.width - (actions.status === ChatScreenActions.Typing ? x : 0)
                                text: actions.statusText
                                color: AppTheme.readable(green ? AppTheme.pv.success : AppTheme.tint(AppTheme.pv.onHeader, 0.75), AppTheme.pv.headerBg)
                                size: 12.5
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }
        ]
        PvIconButton {
            objectName: "callButton"
            visible: actions.found && actions.chatType !== ChatType.Saved
            iconName: "call"
            color: AppTheme.pv.onHeader
            accessibleName: qsTr("Qo'ng'iroq")
            onClicked: actions.soon(qsTr("Qo'ng'iroq"))
        }
        PvIconButton {
            objectName: "chatMenuButton"
            visible: actions.found
            iconName: "more_vert"
            color: AppTheme.pv.onHeader
            accessibleName: qsTr("Menyu")
            onClicked: overflow.open()
            PvMenu {
                id: overflow
                objectName: "chatOverflowMenu"
                y: parent.height
                MenuItem {
                    objectName: "overflowSearch"
                    text: qsTr("Qidiruv")
                    Accessible.onPressAction: clicked()
                    onTriggered: actions.soon(qsTr("Chat ichida qidiruv"))
                }
                MenuItem {
                    objectName: "overflowMute"
                    text: actions.muteLabel
                    Accessible.onPressAction: clicked()
                    onTriggered: actions.toggleMute()
                }
                MenuItem {
                    objectName: "overflowClear"
                    text: qsTr("Chatni tozalash")
                    Accessible.onPressAction: clicked()
                    onTriggered: actions.soon(qsTr("Tozalash"))
                }
            }
        }
    }

    PvText {
        objectName: "chatNotFound"
        visible: !actions.found
        anchors.centerIn: parent
        text: qsTr("Chat topilmadi")
        color: AppTheme.pv.textSecondary
        font.pixelSize: Ui.textBody
    }

    BounceListView {
        id: list
        objectName: "messageList"
        visible: actions.found
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.bottom: input.top
        width: screen.shownWidth
        verticalLayoutDirection: ListView.BottomToTop
        // A little beyond the screen each way, whatever the conversation's length.
        cacheBuffer: 400
        // Rows are made once the page has its width: made at the size the
        // page is created with (none), every bubble would lay out its text a
        // character to a line, and again at the real width.
        model: screen.shownWidth > 0 ? messages : null
        delegate: MessageEntry {
            width: list.width
            chipFill: screen.chipFill
            textSize: TextScaleNotifier.size
            maxBubbleWidth: screen.shownWidth * 0.75
            animateIn: messageId === actions.lastSentId
            highlighted: messageId === actions.highlightId
            onSwipeReply: id => actions.swipeReply(id)
            onMenuRequested: id => screen.openMenu(id)
            onMenuRequestedAt: (id, at) => screen.openMenuAt(id, at)
            onQuoteTapped: id => screen.jumpTo(id)
        }

        NumberAnimation {
            id: toNewest
            target: list
            property: "contentY"
            easing.type: Easing.OutCubic
            // The end was aimed at with estimated heights; land exactly on the newest message.
            onFinished: list.positionViewAtBeginning()
        }
        NumberAnimation {
            id: jump
            target: list
            property: "contentY"
            duration: 300
            easing.type: Easing.OutCubic
        }
    }

    RoundButton {
        id: scrollDown
        objectName: "scrollDownButton"
        visible: actions.found && scale > 0
        anchors.right: parent.right
        anchors.bottom: input.top
        anchors.margins: 12
        // A small floating button: the disc itself is 40, with no inset around it.
        width: 40
        height: 40
        padding: 0
        topInset: 0
        bottomInset: 0
        leftInset: 0
        rightInset: 0
        scale: screen.showScrollDown ? 1 : 0
        Behavior on scale { NumberAnimation { duration: 180 } }
        focusPolicy: Qt.TabFocus
        Material.background: AppTheme.pv.surface
        Material.elevation: 2
        Accessible.name: qsTr("Eng yangi xabarga")
        Accessible.onPressAction: screen.scrollToNewest(300)
        onClicked: screen.scrollToNewest(300)
        FocusMark {
            shown: scrollDown.visualFocus
            radius: width / 2
        }
        background: RaisedDisc {
            control: scrollDown
        }
        contentItem: PvIcon {
            name: "keyboard_arrow_down"
            color: AppTheme.pv.textSecondary
        }
    }

    // Says a message that arrives while the chat is open: readers speak an
    // alert when it appears and when its name changes. It paints nothing.
    Item {
        objectName: "arrivalAnnouncer"
        visible: actions.announcement.length > 0
        Accessible.role: Accessible.AlertMessage
        Accessible.name: actions.announcement
    }

    ChatInputBar {
        id: input
        visible: actions.found
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: actions.found ? implicitHeight : 0
        focus: true
        mode: actions.mode
        barTitle: actions.barTitle
        barPreview: actions.barPreview
        onSent: text => actions.send(text)
        onCancelled: actions.cancelMode()
        onKeyAction: action => screen.keyAction(action)
    }

    MessageMenuSheet {
        id: menu
        focus: true
        onChosen: (key, id) => screen.chooseEntry(key, id)
    }

    PvMenu {
        id: pointerMenu
        objectName: "messagePointerMenu"
        property string messageId
        property var entries: []
        function openAt(id, list, at) {
            messageId = id
            entries = list
            popup(at.x, at.y)
        }
        Instantiator {
            model: pointerMenu.entries
            delegate: MenuItem {
                required property var modelData
                objectName: "msgMenuItem_" + modelData.key
                text: modelData.label
                Accessible.name: modelData.label
                Accessible.onPressAction: clicked()
                onTriggered: screen.chooseEntry(modelData.key, pointerMenu.messageId)
            }
            onObjectAdded: (index, object) => pointerMenu.insertItem(index, object)
            onObjectRemoved: (index, object) => pointerMenu.removeItem(object)
        }
    }

    PvConfirmDialog {
        id: deleteDialog
        objectName: "deleteMessageDialog"
        property string messageId
        function openFor(id) {
            messageId = id
            open()
        }
        focus: true
        title: qsTr("Xabarni o'chirish")
        message: qsTr("Bu xabar o'chirilsinmi?")
        confirmText: qsTr("Hammadan o'chirish")
        onConfirmed: actions.deleteMessage(messageId)
    }

    DeleteMessageDialog {
        id: deleteChoices
        onChosen: (key, id) => key === "everyone" ? actions.deleteMessage(id) : actions.deleteHere(id)
    }
}

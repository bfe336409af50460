pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Parlavo

ApplicationWindow {
    id: root
    objectName: "parlavoWindow"
    width: 420
    height: 820
    minimumWidth: 360
    minimumHeight: 560
    visible: true
    title: "Parlavo"
    color: AppTheme.pv.surface

    font.family: AppTheme.fontFamily
    font.pixelSize: Ui.textBody

    Material.theme: AppTheme.dark ? Material.Dark : Material.Light
    Material.primary: AppTheme.pv.headerBg
    Material.accent: AppTheme.pv.primary
    Material.background: AppTheme.pv.surface
    Material.foreground: AppTheme.pv.textPrimary

    PaneLayout {
        id: panes
        windowWidth: root.width
    }

    // The pages of the router's stack, made and owned in one place. The same
    // items move between the views below when the window crosses the wide
    // width, so a page keeps its state (typed text, scroll position, reply mode).
    PageStack {
        id: pageStack
        host: pageHost
        preloadHost: preloadHost
        wide: panes.wide
        busy: stack.busy || listPane.busy
        onListCleared: listPane.clear(StackView.Immediate)
        onListPushed: page => listPane.push(page, {}, StackView.Immediate)
        onPushed: (page, animated) => stack.push(page, {}, animated ? StackView.PushTransition : StackView.Immediate)
        onPopped: stack.pop()
        onReplaced: page => stack.replace(null, page)
        onCleared: animated => stack.clear(animated ? StackView.PopTransition : StackView.Immediate)
    }

    // Where pages live while no stack shows them.
    Item {
        id: pageHost
        visible: false
    }

    // Where a page made ahead of the router's next replace (the chat list
    // while the splash shows) is laid out at the stack's size and drawn once
    // out of sight, so that its fonts, pictures and shaders are ready and its
    // first frame on screen has nothing left to build; then it waits hidden.
    Item {
        id: preloadHost
        x: -2 * width
        width: stack.width
        height: stack.height
        visible: pageStack.preloading
    }

    // The chat list's column when the window shows it beside the open page.
    StackView {
        id: listPane
        objectName: "listPane"
        visible: pageStack.split
        width: pageStack.split ? panes.listWidth : 0
        height: parent.height
    }

    Rectangle {
        objectName: "paneDivider"
        visible: pageStack.split
        x: listPane.width
        width: 1
        height: parent.height
        color: AppTheme.pv.inputFill

        MouseArea {
            objectName: "paneDividerHandle"
            x: -4
            width: 9
            height: parent.height
            cursorShape: Qt.SplitHCursor
            preventStealing: true
            onPositionChanged: mouse => panes.setListWidth(mapToItem(null, mouse.x, 0).x)
            onReleased: panes.keepListWidth()
        }
    }

    // The right pane when the window is wide; the whole window otherwise.
    Rectangle {
        objectName: "emptyPane"
        visible: pageStack.split && Router.depth === 1 && !stack.busy
        x: stack.x
        width: stack.width
        height: parent.height
        color: AppTheme.pv.background

        PvText {
            anchors.centerIn: parent
            text: qsTr("Chatni tanlang")
            color: AppTheme.pv.textSecondary
            font.pixelSize: Ui.textNote
        }
    }

    StackView {
        id: stack
        objectName: "pageStack"
        x: pageStack.split ? listPane.width + 1 : 0
        width: parent.width - x
        height: parent.height
        clip: pageStack.split

        readonly property int slideMs: 300
        pushEnter: Transition {
            XAnimator { from: stack.width; to: 0; duration: stack.slideMs; easing.type: Easing.OutCubic }
        }
        pushExit: Transition {
            XAnimator { from: 0; to: -stack.width * 0.3; duration: stack.slideMs; easing.type: Easing.OutCubic }
        }
        popEnter: Transition {
            XAnimator { from: -stack.width * 0.3; to: 0; duration: stack.slideMs; easing.type: Easing.OutCubic }
        }
        popExit: Transition {
            XAnimator { from: 0; to: stack.width; duration: stack.slideMs; easing.type: Easing.OutCubic }
        }
        replaceEnter: Transition {
            XAnimator { from: stack.width; to: 0; duration: stack.slideMs; easing.type: Easing.OutCubic }
        }
        replaceExit: Transition {
            XAnimator { from: 0; to: -stack.width * 0.3; duration: stack.slideMs; easing.type: Easing.OutCubic }
        }
    }

    Component.onCompleted: pageStack.start()

    HeroOverlay {
        anchors.fill: parent
        stackView: stack
    }

    // The chat list, wherever it shows; null outside a signed-in session.
    readonly property ChatListScreen chatList: pageStack.first as ChatListScreen
    readonly property bool listShown: root.chatList !== null && (pageStack.split || stack.depth === 1)

    // Esc, after the open sheet, menu, dialog or drawer (they close on it
    // themselves): the page's own steps back (the chat's emoji panel, reply
    // or edit; the list's search), then the previous page.
    function handleEscape() {
        const top = stack.currentItem
        const list = root.chatList
        if (list && root.listShown && (top === null || top === list || list.activeFocus) && list.closeSearch())
            return
        const chat = top as ChatScreen
        if (chat)
            chat.handleEscape()
        else
            Router.pop()
    }

    Shortcut {
        sequences: ["Esc"]
        onActivated: root.handleEscape()
    }
    Shortcut {
        // Qt 6.4 qmllint does not resolve the StandardKey enum of QtQuick.
        // qmllint disable unqualified
        sequences: [StandardKey.Back]
        // qmllint enable unqualified
        onActivated: Router.pop()
    }
    Shortcut {
        sequences: ["Ctrl+Q"]
        onActivated: Qt.quit()
    }
    Shortcut {
        sequences: ["Ctrl+,"]
        enabled: root.chatList !== null
        onActivated: if (Router.currentPath !== "/settings") Router.open("/settings")
    }
    // Message text size, as the slider on the chat settings page sets it.
    SubSettings { id: textSizeKeys }
    Shortcut {
        sequences: ["Ctrl++", "Ctrl+="]
        onActivated: textSizeKeys.stepTextSize(1)
    }
    Shortcut {
        sequences: ["Ctrl+-"]
        onActivated: textSizeKeys.stepTextSize(-1)
    }
    Shortcut {
        sequences: ["Ctrl+0"]
        onActivated: textSizeKeys.stepTextSize(0)
    }
    Shortcut {
        sequences: ["Ctrl+F"]
        enabled: root.listShown
        onActivated: root.chatList.openSearch()
    }
    Repeater {
        model: 9
        delegate: Item {
            id: nth
            required property int index
            Shortcut {
                sequences: ["Ctrl+" + (nth.index + 1)]
                enabled: root.listShown
                onActivated: root.chatList.openNth(nth.index)
            }
        }
    }

    // The mouse's back button, anywhere in the window; every other press
    // passes through to the pages.
    MouseArea {
        objectName: "backButtonArea"
        anchors.fill: parent
        z: 1000
        acceptedButtons: Qt.BackButton
        onClicked: Router.pop()
    }

    // Over a conversation a notice stands above the composer, never on it.
    readonly property ChatScreen chatOnTop: stack.currentItem as ChatScreen
    PvSnackBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Ui.gapM
        anchors.bottomMargin: Ui.gapM + (root.chatOnTop ? root.chatOnTop.composerHeight : 0)
    }
}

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
        onWideChanged: root.arrange()
    }

    // The pages of the router's stack, first to last. The window makes them
    // itself, so that a page keeps its state (typed text, scroll position,
    // reply mode) while a resize moves it between the panes.
    property var pages: []
    // Pages taken off the stack, destroyed once no transition shows them.
    property var leaving: []
    property bool arrangedWide: false

    // Where pages live while no stack shows them.
    Item {
        id: pageHost
        visible: false
    }

    // A page made ahead of the router's next replace (the chat list while the
    // splash shows). It is laid out at the stack's size and drawn once out of
    // sight, so that its fonts, pictures and shaders are ready and its first
    // frame on screen has nothing left to build; then it waits hidden.
    property Item preloaded: null
    property string preloadedKey
    Item {
        id: preloadHost
        x: -2 * width
        width: stack.width
        height: stack.height
        visible: false
        // Frames begun since the page was shown here: once the second begins,
        // the first has been made and drawn with it.
        property int frames: 0
    }
    Connections {
        target: root
        enabled: preloadHost.visible
        function onAfterAnimating() {
            if (++preloadHost.frames >= 2)
                preloadHost.visible = false
        }
    }
    function preloadKey(url: url, props: var): string {
        return url + " " + JSON.stringify(props)
    }
    // The preloaded page if it is the one asked for, else a new one.
    function takePage(url: url, props: var): Item {
        const ready = root.preloaded
        const fits = ready !== null && root.preloadedKey === root.preloadKey(url, props)
        root.preloaded = null
        preloadHost.visible = false
        if (ready !== null && !fits)
            ready.destroy()
        if (!fits)
            return root.makePage(url, props)
        // Sized by the stacks from now on, as every other page.
        ready.width = undefined
        ready.height = undefined
        return ready
    }

    function makePage(url: url, props: var): Item {
        const component = Qt.createComponent(url)
        if (component.status !== Component.Ready) {
            console.warn(component.errorString())
            return null
        }
        return component.createObject(pageHost, props) as Item
    }
    function retire(items) {
        for (const item of items)
            root.leaving.push(item)
        root.bury()
    }
    function bury() {
        if (stack.busy || listPane.busy)
            return
        const dead = root.leaving
        root.leaving = []
        for (const item of dead)
            item.destroy()
    }
    // Puts every page where the present width wants it, without transitions.
    function arrange() {
        if (root.arrangedWide === panes.wide || root.pages.length === 0)
            return
        listPane.clear(StackView.Immediate)
        stack.clear(StackView.Immediate)
        const all = Array.from(root.pages)
        if (panes.wide)
            listPane.push(all[0], {}, StackView.Immediate)
        // One page at a time: a StackView given several items at once takes
        // in only the top one and does not follow the others' lives, so it
        // touched the list under the chat after the list was deleted (when
        // the window closed after a move from wide to narrow).
        for (const page of all.slice(panes.wide ? 1 : 0))
            stack.push(page, {}, StackView.Immediate)
        root.arrangedWide = panes.wide
    }

    // The chat list's column when the window shows it beside the open page.
    StackView {
        id: listPane
        objectName: "listPane"
        visible: root.arrangedWide
        width: root.arrangedWide ? panes.listWidth : 0
        height: parent.height
        onBusyChanged: if (!busy) root.bury()
    }

    Rectangle {
        objectName: "paneDivider"
        visible: root.arrangedWide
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
        visible: root.arrangedWide && Router.depth === 1 && !stack.busy
        x: stack.x
        width: stack.width
        height: parent.height
        color: AppTheme.pv.background

        PvText {
            anchors.centerIn: parent
            text: "Chatni tanlang"
            color: AppTheme.pv.textSecondary
            font.pixelSize: Ui.textNote
        }
    }

    StackView {
        id: stack
        objectName: "pageStack"
        x: root.arrangedWide ? listPane.width + 1 : 0
        width: parent.width - x
        height: parent.height
        clip: root.arrangedWide
        onBusyChanged: if (!busy) root.bury()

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

    Component.onCompleted: {
        const top = Router.topPage()
        const page = root.makePage(top.url, top.props)
        if (!page)
            return
        root.pages = [page]
        root.arrangedWide = false
        stack.push(page, {}, StackView.Immediate)
        root.arrange()
    }

    HeroOverlay {
        anchors.fill: parent
        stackView: stack
    }

    Connections {
        target: Router
        function onPreloadRequested(url, props) {
            if (root.preloaded !== null)
                return
            const page = root.makePage(url, props)
            if (!page)
                return
            page.parent = preloadHost
            page.width = preloadHost.width
            page.height = preloadHost.height
            root.preloaded = page
            root.preloadedKey = root.preloadKey(url, props)
            preloadHost.frames = 0
            preloadHost.visible = true
        }
        function onReplaced(url, props) {
            const page = root.takePage(url, props)
            if (!page)
                return
            const old = Array.from(root.pages)
            root.pages = [page]
            // The entry flow and sign-out fill the window: the list's column
            // goes at once, the new page slides in over the old ones.
            listPane.clear(StackView.Immediate)
            root.arrangedWide = false
            if (stack.depth > 0)
                stack.replace(null, page)
            else
                stack.push(page, {}, StackView.Immediate)
            root.retire(old)
            // Once the router has told the panes where the new first page goes.
            // qmllint disable type
            Qt.callLater(root.arrange)
            // qmllint enable type
        }
        function onPushed(url, props) {
            const page = root.makePage(url, props)
            if (!page)
                return
            root.pages.push(page)
            stack.push(page)
        }
        function onPopped() {
            const page = root.pages[root.pages.length - 1]
            root.pages.pop()
            if (stack.depth > 1)
                stack.pop()
            else
                stack.clear(StackView.PopTransition)
            root.retire([page])
        }
        function onBesideReplaced(url, props) {
            const page = root.makePage(url, props)
            if (!page)
                return
            const old = Array.from(root.pages).slice(1)
            root.pages = [root.pages[0], page]
            if (stack.depth > 0)
                stack.replace(null, page)
            else
                stack.push(page)
            root.retire(old)
        }
    }

    // The chat list, wherever it shows; null outside a signed-in session.
    readonly property ChatListScreen chatList: root.pages.length > 0 ? root.pages[0] as ChatListScreen : null
    readonly property bool listShown: root.chatList !== null && (root.arrangedWide || stack.depth === 1)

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

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Parlavo

// A chat row of the list. Swiping right marks the chat read, swiping left
// archives it; either way the row slides back, and the list alone decides
// whether the chat stays. Tap opens, long press asks for the menu.
SwipeDelegate {
    id: row
    // The roles of a ChatListModel row, handed on to the tile.
    required property string chatId
    required property string displayName
    required property int avatarKind
    required property int avatarColorIndex
    required property string avatarText
    required property bool online
    required property bool muted
    required property int unreadCount
    required property bool showBadge
    required property bool showPin
    required property string timeText
    required property bool own
    required property int status
    required property string previewText
    required property string previewIcon
    required property bool typing
    required property string accessibleText
    property bool showDivider: true
    // The chat open beside the list.
    property bool selected: false
    // Where the arrow keys stand in the list.
    property bool keyboardCurrent: false

    signal openRequested(string chatId)
    signal menuRequested(string chatId)
    signal readSwiped(string chatId)
    signal archiveSwiped(string chatId)

    objectName: "chatRow_" + row.chatId
    // The row reads once, as one line; its texts are hidden from the reader.
    Accessible.name: row.accessibleText
    Accessible.onPressAction: openRequested(row.chatId)
    // Delegates take no focus by default; Tab must reach every row (a click still leaves focus where it was).
    focusPolicy: Qt.TabFocus
    padding: 0
    implicitHeight: 76
    // The row itself must be opaque: the bands lie beneath it. It is the
    // plain surface while it moves: the press feedback belongs to a resting row.
    background: Rectangle {
        color: row.selected ? Qt.tint(AppTheme.pv.surface, AppTheme.tint(AppTheme.pv.primary, 0.12)) : AppTheme.pv.surface
        Ripple {
            readonly property bool resting: row.swipe.position === 0
            width: parent.width
            height: parent.height
            clip: true
            pressed: row.pressed && resting
            anchor: row
            active: resting && (row.down || row.visualFocus || row.hovered)
            color: row.Material.rippleColor
        }
    }

    contentItem: ChatTile {
        chatId: row.chatId
        displayName: row.displayName
        avatarKind: row.avatarKind
        avatarColorIndex: row.avatarColorIndex
        avatarText: row.avatarText
        online: row.online
        muted: row.muted
        unreadCount: row.unreadCount
        showBadge: row.showBadge
        showPin: row.showPin
        timeText: row.timeText
        own: row.own
        status: row.status
        previewText: row.previewText
        previewIcon: row.previewIcon
        typing: row.typing
    }

    swipe.left: SwipeBand {
        objectName: "readBand"
        width: row.width
        height: row.height
        leftSide: true
        tint: AppTheme.pv.primary
        iconName: "mark_chat_read"
        label: "O'qildi"
    }
    swipe.right: SwipeBand {
        objectName: "archiveBand"
        x: row.width - width
        width: row.width
        height: row.height
        leftSide: false
        tint: AppTheme.pv.textSecondary
        iconName: "archive"
        label: "Arxiv"
    }
    // SwipeDelegate makes the bands on the first swipe but never frees them:
    // the row keeps them, so they go with it.
    OwnedItems { id: bandKeeper }
    swipe.onLeftItemChanged: bandKeeper.adopt(row.swipe.leftItem)
    swipe.onRightItemChanged: bandKeeper.adopt(row.swipe.rightItem)

    // The row starts back before the action runs: archiving removes this
    // very delegate from the list.
    swipe.onCompleted: {
        const rightwards = swipe.position > 0
        swipe.close()
        if (rightwards) row.readSwiped(row.chatId); else row.archiveSwiped(row.chatId)
    }

    onClicked: openRequested(row.chatId)
    onPressAndHold: menuRequested(row.chatId)
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: row.menuRequested(row.chatId)
    }

    // Also where the arrow keys stand, which moves no focus by Tab.
    FocusMark {
        shown: row.visualFocus || row.keyboardCurrent
    }

    // Under the text, not under the avatar; it stays put while the row slides.
    Rectangle {
        x: 78
        width: row.width - 78
        height: 1
        anchors.bottom: parent.bottom
        color: AppTheme.pv.inputFill
        visible: row.showDivider
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Layouts
import Parlavo

// A chat row of the list. Swiping right marks the chat read, swiping left
// archives it; either way the row slides back, and the list alone decides
// whether the chat stays. Tap opens, long press asks for the menu.
SwipeDelegate {
    id: row
    // The roles of a ChatListModel row, read where they show.
    required property string chatId
    required property string displayName
    required property int avatarKind
    required property int avatarColorIndex
    required property string avatarText
    required property bool online
    required property url avatarImage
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
    required property bool oneLine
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

    // Avatar, name with the muted mark, status and time; the preview (or
    // the typing line) with the unread badge or pin mark. Its parts refer to
    // each other by id; a row always shows it, so deferring it saves nothing.
    // qmllint disable deferred-property-id
    contentItem: Item {
        // qmllint enable deferred-property-id
        implicitHeight: 76

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Ui.gapM
            anchors.rightMargin: Ui.gapM
            spacing: Ui.gapM

            PvAvatar {
                objectName: "chatAvatar"
                Layout.alignment: Qt.AlignVCenter
                faceKind: row.avatarKind
                colorIndex: row.avatarColorIndex
                text: row.avatarText
                online: row.online
                image: row.avatarImage
                showOnline: true
                size: 54
                heroTag: "avatar-" + row.chatId
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: Ui.gapXs

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    PvIcon {
                        objectName: "mutedMark"
                        visible: row.muted
                        name: "volume_off"
                        size: 15
                        color: AppTheme.pv.textSecondary
                        Layout.rightMargin: 3
                    }
                    PvText {
                        objectName: "chatName"
                        Accessible.ignored: true
                        Layout.fillWidth: true
                        text: row.displayName
                        color: AppTheme.pv.textPrimary
                        font.pixelSize: Ui.textTitle
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    StatusIcon {
                        objectName: "statusIcon"
                        visible: row.own
                        status: row.status
                        Layout.leftMargin: 6
                    }
                    PvText {
                        objectName: "chatTime"
                        Accessible.ignored: true
                        Layout.leftMargin: row.own ? 3 : 6
                        text: row.timeText
                        color: AppTheme.pv.textSecondary
                        font.pixelSize: Ui.textCaption
                    }
                }

                // Gone for a chat with nothing to show there, so that its name is centred.
                RowLayout {
                    objectName: "secondLine"
                    visible: !row.oneLine
                    Layout.fillWidth: true
                    spacing: 0

                    Item {
                        Layout.fillWidth: true
                        implicitHeight: Math.max(preview.implicitHeight, typingRow.implicitHeight)

                        Row {
                            id: typingRow
                            objectName: "typingLine"
                            visible: row.typing
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 6
                            TypingDots {
                                anchors.verticalCenter: parent.verticalCenter
                                color: AppTheme.pv.success
                                size: 5
                            }
                            PvText {
                                text: qsTr("yozmoqda...")
                                Accessible.ignored: true
                                color: AppTheme.pv.success
                                font.pixelSize: Ui.textSmall
                                font.italic: true
                            }
                        }

                        RowLayout {
                            id: preview
                            visible: !row.typing
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: Ui.gapXs
                            PvIcon {
                                objectName: "previewIcon"
                                visible: row.previewIcon !== ""
                                name: row.previewIcon === "voice" ? "mic" : row.previewIcon === "file" ? "description" : "photo"
                                size: 16
                                color: AppTheme.pv.primary
                            }
                            PvText {
                                objectName: "previewText"
                                Accessible.ignored: true
                                Layout.fillWidth: true
                                text: row.previewText
                                color: AppTheme.pv.textSecondary
                                font.pixelSize: Ui.textNote
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                wrapMode: Text.NoWrap
                            }
                        }
                    }

                    Rectangle {
                        objectName: "unreadBadge"
                        visible: row.showBadge
                        Layout.leftMargin: 6
                        implicitWidth: badgeText.implicitWidth + 14
                        implicitHeight: badgeText.implicitHeight + 5
                        radius: Ui.radiusM
                        color: row.muted ? AppTheme.pv.mutedBadge : AppTheme.pv.primary
                        // Not a PvText: its size is in points, which a pixel size would override.
                        Text {
                            id: badgeText
                            anchors.centerIn: parent
                            text: row.unreadCount
                            textFormat: Text.PlainText
                            color: AppTheme.readable(AppTheme.onAccent, parent.color)
                            font.family: AppTheme.fontFamily
                            Accessible.ignored: true
                            // 12.5 px at the standard 96 dpi (pixel sizes are whole numbers)
                            font.pointSize: 9.375
                            font.weight: Font.Bold
                        }
                    }
                    PvIcon {
                        objectName: "pinMark"
                        visible: row.showPin
                        Layout.leftMargin: 6
                        name: "push_pin"
                        size: 17
                        color: AppTheme.pv.textSecondary
                        opacity: 0.6
                    }
                }
            }
        }
    }

    swipe.left: SwipeBand {
        objectName: "readBand"
        width: row.width
        height: row.height
        leftSide: true
        tint: AppTheme.pv.primary
        iconName: "mark_chat_read"
        label: qsTr("O'qildi")
    }
    swipe.right: SwipeBand {
        objectName: "archiveBand"
        x: row.width - width
        width: row.width
        height: row.height
        leftSide: false
        tint: AppTheme.pv.textSecondary
        iconName: "archive"
        label: qsTr("Arxiv")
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

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Parlavo

// One row of the chat list: avatar, name with the muted mark, status and
// time; the preview (or the typing line) with the unread badge or pin mark.
// `chat` carries the roles of a ChatListModel row (see ChatSwipeRow); every
// text and mark comes from them.
Item {
    id: tile
    required property Item chat

    implicitHeight: 76

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 12

        PvAvatar {
            objectName: "chatAvatar"
            Layout.alignment: Qt.AlignVCenter
            faceKind: tile.chat.avatarKind
            colorIndex: tile.chat.avatarColorIndex
            text: tile.chat.avatarText
            online: tile.chat.online
            showOnline: true
            size: 54
            heroTag: "avatar-" + tile.chat.chatId
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 4

            RowLayout {
                Layout.fillWidth: true
                spacing: 0

                PvIcon {
                    objectName: "mutedMark"
                    visible: tile.chat.muted
                    name: "volume_off"
                    size: 15
                    color: AppTheme.pv.textSecondary
                    Layout.rightMargin: 3
                }
                Text {
                    objectName: "chatName"
                    Layout.fillWidth: true
                    text: tile.chat.displayName
                    textFormat: Text.PlainText
                    color: AppTheme.pv.textPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                StatusIcon {
                    objectName: "statusIcon"
                    visible: tile.chat.own
                    status: tile.chat.status
                    Layout.leftMargin: 6
                }
                Text {
                    objectName: "chatTime"
                    Layout.leftMargin: tile.chat.own ? 3 : 6
                    text: tile.chat.timeText
                    textFormat: Text.PlainText
                    color: AppTheme.pv.textSecondary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 12
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 0

                Item {
                    Layout.fillWidth: true
                    implicitHeight: Math.max(preview.implicitHeight, typingRow.implicitHeight)

                    Row {
                        id: typingRow
                        objectName: "typingLine"
                        visible: tile.chat.typing
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        TypingDots {
                            anchors.verticalCenter: parent.verticalCenter
                            color: AppTheme.pv.success
                            size: 5
                        }
                        Text {
                            text: "yozmoqda..."
                            textFormat: Text.PlainText
                            color: AppTheme.pv.success
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 13
                            font.italic: true
                        }
                    }

                    RowLayout {
                        id: preview
                        visible: !tile.chat.typing
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        PvIcon {
                            objectName: "previewIcon"
                            visible: tile.chat.previewIcon !== ""
                            name: tile.chat.previewIcon === "voice" ? "mic" : tile.chat.previewIcon === "file" ? "description" : "photo"
                            size: 16
                            color: AppTheme.pv.primary
                        }
                        Text {
                            objectName: "previewText"
                            Layout.fillWidth: true
                            text: tile.chat.previewText
                            textFormat: Text.PlainText
                            color: AppTheme.pv.textSecondary
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 14
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            wrapMode: Text.NoWrap
                        }
                    }
                }

                Rectangle {
                    objectName: "unreadBadge"
                    visible: tile.chat.showBadge
                    Layout.leftMargin: 6
                    implicitWidth: badgeText.implicitWidth + 14
                    implicitHeight: badgeText.implicitHeight + 5
                    radius: 12
                    color: tile.chat.muted ? AppTheme.pv.mutedBadge : AppTheme.pv.primary
                    Text {
                        id: badgeText
                        anchors.centerIn: parent
                        text: tile.chat.unreadCount
                        textFormat: Text.PlainText
                        color: "white"
                        font.family: AppTheme.fontFamily
                        // 12.5 px at the standard 96 dpi (pixel sizes are whole numbers)
                        font.pointSize: 9.375
                        font.weight: Font.Bold
                    }
                }
                PvIcon {
                    objectName: "pinMark"
                    visible: tile.chat.showPin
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

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Parlavo

// One row of the chat list: avatar, name with the muted mark, status and
// time; the preview (or the typing line) with the unread badge or pin mark.
// Every text and mark comes from the roles of its ChatListModel row.
Item {
    id: tile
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

    implicitHeight: 76

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Ui.gapM
        anchors.rightMargin: Ui.gapM
        spacing: Ui.gapM

        PvAvatar {
            objectName: "chatAvatar"
            Layout.alignment: Qt.AlignVCenter
            faceKind: tile.avatarKind
            colorIndex: tile.avatarColorIndex
            text: tile.avatarText
            online: tile.online
            showOnline: true
            size: 54
            heroTag: "avatar-" + tile.chatId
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
                    visible: tile.muted
                    name: "volume_off"
                    size: 15
                    color: AppTheme.pv.textSecondary
                    Layout.rightMargin: 3
                }
                PvText {
                    objectName: "chatName"
                    Accessible.ignored: true
                    Layout.fillWidth: true
                    text: tile.displayName
                    color: AppTheme.pv.textPrimary
                    font.pixelSize: Ui.textTitle
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                StatusIcon {
                    objectName: "statusIcon"
                    visible: tile.own
                    status: tile.status
                    Layout.leftMargin: 6
                }
                PvText {
                    objectName: "chatTime"
                    Accessible.ignored: true
                    Layout.leftMargin: tile.own ? 3 : 6
                    text: tile.timeText
                    color: AppTheme.pv.textSecondary
                    font.pixelSize: Ui.textCaption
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
                        visible: tile.typing
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        TypingDots {
                            anchors.verticalCenter: parent.verticalCenter
                            color: AppTheme.pv.success
                            size: 5
                        }
                        PvText {
                            text: "yozmoqda..."
                            Accessible.ignored: true
                            color: AppTheme.pv.success
                            font.pixelSize: Ui.textSmall
                            font.italic: true
                        }
                    }

                    RowLayout {
                        id: preview
                        visible: !tile.typing
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Ui.gapXs
                        PvIcon {
                            objectName: "previewIcon"
                            visible: tile.previewIcon !== ""
                            name: tile.previewIcon === "voice" ? "mic" : tile.previewIcon === "file" ? "description" : "photo"
                            size: 16
                            color: AppTheme.pv.primary
                        }
                        PvText {
                            objectName: "previewText"
                            Accessible.ignored: true
                            Layout.fillWidth: true
                            text: tile.previewText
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
                    visible: tile.showBadge
                    Layout.leftMargin: 6
                    implicitWidth: badgeText.implicitWidth + 14
                    implicitHeight: badgeText.implicitHeight + 5
                    radius: Ui.radiusM
                    color: tile.muted ? AppTheme.pv.mutedBadge : AppTheme.pv.primary
                    // Not a PvText: its size is in points, which a pixel size would override.
                    Text {
                        id: badgeText
                        anchors.centerIn: parent
                        text: tile.unreadCount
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
                    visible: tile.showPin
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

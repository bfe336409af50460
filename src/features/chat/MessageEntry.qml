pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

// One row of the conversation: the day chip and the unread divider that
// stand above a message (both computed by the model), then the message as a
// bubble: own messages on the right, others on the left, with the sender's
// name and avatar in groups, a forwarded mark, the quote, the content by
// type, and the edit mark, time and delivery state. The bubble owns the
// gestures made on a message: a long press or right click asks for the menu
// (a right click, at the pointer), a swipe to the right asks for a reply, a
// tap on the quote for a jump. The row's roles are read where they show;
// what depends on the screen (width, text size, entrance, highlight) is given.
Column {
    id: entry

    required property int index
    required property string messageId
    required property string text
    required property string timeText
    required property bool own
    required property int status
    required property int messageType
    required property bool edited
    required property string forwardedFrom
    required property string dateChipText
    required property bool showUnreadDivider
    required property bool isTail
    required property bool hasReply
    required property string replyToId
    required property string replyText
    required property string replySenderName
    required property string senderId
    required property string senderName
    required property int senderColorIndex
    required property bool showSender
    required property string fileName
    required property string accessibleText
    required property string accessibleDescription

    property color chipFill
    property real textSize: 15
    property real maxBubbleWidth: 300
    property bool animateIn: false
    property bool highlighted: false

    signal swipeReply(string messageId)
    signal menuRequested(string messageId)
    signal menuRequestedAt(string messageId, point scenePosition)
    signal quoteTapped(string replyToId)

    objectName: "entry_" + messageId
    onAnimateInChanged: if (animateIn) entranceAnimation.restart()
    Component.onCompleted: if (animateIn) entranceAnimation.restart()

    ChatChip {
        objectName: "dateChip"
        visible: entry.dateChipText.length > 0
        width: entry.width
        text: entry.dateChipText
        fill: entry.chipFill
    }
    ChatChip {
        objectName: "unreadDivider"
        visible: entry.showUnreadDivider
        width: entry.width
        text: "O'qilmagan xabarlar"
        wide: true
        fill: entry.chipFill
    }
    Item {
        id: bubble
        objectName: "messageBubble"
        width: entry.width

        readonly property bool avatarColumn: entry.showSender && !entry.own
        readonly property real contentMax: entry.maxBubbleWidth - 24
        // Heights of the waveform's bars, left to right.
        readonly property var waveform: [6, 12, 18, 9, 14, 20, 11, 7, 16, 13, 8, 17, 10, 15, 7, 12, 9, 6]

        property real _dragDx: 0
        property bool _dragging: false
        property real _lastDragX: 0

        implicitHeight: 2 + box.height + (entry.isTail ? 8 : 2)

        // The entrance of the message just sent: fades in, grows from 0.9 and rises 24.
        property real entrance: 1
        opacity: entrance
        transform: [
            Scale {
                origin.x: bubble.width / 2
                origin.y: bubble.height / 2
                xScale: 0.9 + 0.1 * bubble.entrance
                yScale: 0.9 + 0.1 * bubble.entrance
            },
            Translate { y: (1 - bubble.entrance) * 24 }
        ]
        NumberAnimation {
            id: entranceAnimation
            target: bubble
            property: "entrance"
            from: 0
            to: 1
            duration: 250
            easing.type: Easing.OutCubic
        }

        // The highlight frame after a jump, 0 none to 1 full.
        property real frame: entry.highlighted ? 1 : 0
        Behavior on frame { NumberAnimation { duration: 300 } }

        PvIcon {
            objectName: "swipeReplyIcon"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            visible: bubble._dragDx > 8
            opacity: bubble._dragDx / 64
            name: "reply"
            size: 22
            color: AppTheme.pv.textSecondary
        }

        DragHandler {
            id: swipe
            target: null
            xAxis.enabled: true
            yAxis.enabled: false
            // A drag that starts on the text selects it: only a drag beside the
            // text (or one no item took) swipes.
            grabPermissions: PointerHandler.CanTakeOverFromHandlersOfDifferentType | PointerHandler.ApprovesTakeOverByAnything
            onActiveChanged: {
                if (active) {
                    bubble._lastDragX = 0
                    bubble._dragging = true
                    return
                }
                const replied = bubble._dragDx > 40
                bubble._dragging = false
                bubble._dragDx = 0
                if (replied)
                    entry.swipeReply(entry.messageId)
            }
            // Each movement adds to the offset, held between 0 and 64: the bubble follows to the right only.
            onTranslationChanged: {
                if (!active)
                    return
                bubble._dragDx = Math.max(0, Math.min(64, bubble._dragDx + translation.x - bubble._lastDragX))
                bubble._lastDragX = translation.x
            }
        }

        Item {
            id: slide
            objectName: "bubbleSlide"
            width: bubble.width
            height: bubble.height
            x: bubble._dragDx
            Behavior on x {
                enabled: !bubble._dragging
                NumberAnimation { duration: 160; easing.type: Easing.OutQuad }
            }

            PvAvatar {
                objectName: "senderAvatar"
                visible: bubble.avatarColumn && entry.isTail
                x: 16
                y: box.y + box.height - 30
                size: 30
                userId: entry.senderId
            }

            BubbleShape {
                objectName: "highlightFrame"
                anchors.fill: box
                anchors.margins: -2 * bubble.frame
                opacity: bubble.frame
                visible: bubble.frame > 0
                color: AppTheme.tint(AppTheme.pv.primary, 0.18)
                radius: 14 + 2 * bubble.frame
                tailRadius: 4 + 2 * bubble.frame
                tail: entry.isTail
                tailOnRight: entry.own
            }
            // The shadow. Its tail corner is a second rectangle over the first:
            // translucent, the two would darken where they overlap, so a tail's
            // shadow is flattened first and faded as one.
            BubbleShape {
                objectName: "bubbleShadow"
                x: box.x
                y: box.y + 1.5
                width: box.width
                height: box.height
                color: entry.isTail ? "black" : AppTheme.tint("black", 0.035)
                opacity: entry.isTail ? 0.035 : 1
                layer.enabled: entry.isTail
                tail: entry.isTail
                tailOnRight: entry.own
            }

            BubbleShape {
                id: box
                objectName: "bubbleBox"
                x: entry.own ? bubble.width - 16 - width : 16 + (bubble.avatarColumn ? 36 : 0)
                y: 2
                width: Math.min(entry.maxBubbleWidth, content.implicitWidth + 24)
                height: content.implicitHeight + 16
                color: entry.own ? AppTheme.pv.bubbleOut : AppTheme.pv.bubbleIn
                tail: entry.isTail
                tailOnRight: entry.own

                // One item for screen readers: the message, then who, when and its state.
                Accessible.role: Accessible.ListItem
                Accessible.name: entry.accessibleText
                Accessible.description: entry.accessibleDescription

                TapHandler {
                    acceptedButtons: Qt.LeftButton
                    onLongPressed: entry.menuRequested(entry.messageId)
                }
                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: eventPoint => entry.menuRequestedAt(entry.messageId, eventPoint.scenePosition)
                }

                Column {
                    id: content
                    x: 12
                    y: 8
                    spacing: 0

                    PvText {
                        objectName: "senderName"
                        visible: bubble.avatarColumn
                        width: Math.min(implicitWidth, bubble.contentMax)
                        elide: Text.ElideRight
                        text: entry.senderName
                        color: AppTheme.readable(AvatarStyle.paletteColor(entry.senderColorIndex), box.color)
                        font.pixelSize: Ui.textSmall
                        font.weight: Font.Bold
                        Accessible.ignored: true
                    }
                    FittedChatText {
                        objectName: "forwardedMark"
                        visible: entry.forwardedFrom.length > 0
                        maxWidth: bubble.contentMax
                        wrapMode: Text.Wrap
                        text: "Yo'naltirilgan: " + entry.forwardedFrom
                        color: AppTheme.readable(AppTheme.pv.primary, box.color)
                        size: 12.5
                        font.italic: true
                        Accessible.ignored: true
                    }
                    Item {
                        visible: entry.hasReply
                        width: quote.width
                        height: quote.height + 5
                        Rectangle {
                            id: quote
                            objectName: "quoteBlock"
                            width: Math.min(quoteText.implicitWidth + 10 + 12, bubble.contentMax)
                            height: quoteText.implicitHeight + 10
                            radius: 6
                            color: AppTheme.tint(AppTheme.pv.primary, 0.07)
                            // What the quote's texts stand on: its tint over the bubble.
                            readonly property color behind: Qt.tint(box.color, color)
                            Accessible.role: Accessible.Button
                            Accessible.name: entry.replySenderName + ": " + entry.replyText
                            Rectangle {
                                x: 0
                                width: 3
                                height: parent.height
                                radius: 2
                                color: AppTheme.pv.primary
                            }
                            Column {
                                id: quoteText
                                x: 10
                                y: 5
                                width: Math.min(implicitWidth, bubble.contentMax - 22)
                                ChatText {
                                    objectName: "quoteTitle"
                                    width: Math.min(implicitWidth, bubble.contentMax - 22)
                                    elide: Text.ElideRight
                                    text: entry.replySenderName
                                    color: AppTheme.readable(AppTheme.pv.primary, quote.behind)
                                    size: 12.5
                                    font.weight: Font.Bold
                                    Accessible.ignored: true
                                }
                                PvText {
                                    objectName: "quotePreview"
                                    width: Math.min(implicitWidth, bubble.contentMax - 22)
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    text: entry.replyText
                                    color: AppTheme.readable(AppTheme.pv.textSecondary, quote.behind)
                                    font.pixelSize: Ui.textSmall
                                    Accessible.ignored: true
                                }
                            }
                            TapHandler {
                                onTapped: entry.quoteTapped(entry.replyToId)
                            }
                        }
                    }

                    MessageText {
                        visible: entry.messageType === MessageType.Text
                        objectName: "messageText"
                        maxWidth: bubble.contentMax
                        message: entry.text
                        size: entry.textSize
                        lineHeightFactor: Ui.bodyLineHeight
                        Accessible.ignored: true
                        onMenuKey: entry.menuRequestedAt(entry.messageId, mapToItem(null, 0, height))
                        onHeld: entry.menuRequested(entry.messageId)
                    }
                    Column {
                        visible: entry.messageType === MessageType.Photo
                        spacing: 5
                        DiagonalGradientBox {
                            objectName: "photoPlaceholder"
                            width: Math.min(220, bubble.contentMax)
                            height: 150
                            radius: 8
                            fromColor: AppTheme.tint(AppTheme.pv.primary, 0.35)
                            toColor: AppTheme.tint(AppTheme.pv.primaryDark, 0.55)
                            PvIcon {
                                anchors.centerIn: parent
                                name: "photo"
                                size: 44
                                color: AppTheme.onAccent
                                opacity: 0.7
                            }
                        }
                        FittedChatText {
                            objectName: "photoCaption"
                            visible: entry.text.length > 0
                            maxWidth: bubble.contentMax
                            text: entry.text
                            size: entry.textSize
                            lineHeightFactor: Ui.bodyLineHeight
                            Accessible.ignored: true
                        }
                    }
                    Row {
                        visible: entry.messageType === MessageType.Voice
                        spacing: 8
                        Rectangle {
                            width: 40
                            height: 40
                            radius: 20
                            color: AppTheme.pv.primary
                            PvIcon {
                                anchors.centerIn: parent
                                name: "play_arrow"
                                size: 26
                                color: AppTheme.onAccent
                            }
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 3
                            Row {
                                objectName: "waveform"
                                height: 20
                                Repeater {
                                    // Bars exist only in voice bubbles.
                                    model: entry.messageType === MessageType.Voice ? bubble.waveform : []
                                    Item {
                                        required property int modelData
                                        width: 4.5
                                        height: 20
                                        Rectangle {
                                            x: 1
                                            anchors.verticalCenter: parent.verticalCenter
                                            width: 2.5
                                            height: parent.modelData
                                            radius: 2
                                            color: AppTheme.tint(AppTheme.pv.primary, 0.6)
                                        }
                                    }
                                }
                            }
                            PvText {
                                text: "0:37 • 1.5x"
                                color: AppTheme.readable(AppTheme.pv.textSecondary, box.color)
                                font.pixelSize: Ui.textCaption
                                Accessible.ignored: true
                            }
                        }
                    }
                    Row {
                        visible: entry.messageType === MessageType.File
                        spacing: 8
                        Rectangle {
                            width: 40
                            height: 40
                            radius: 10
                            color: AppTheme.tint(AppTheme.pv.primary, 0.12)
                            PvIcon {
                                anchors.centerIn: parent
                                name: "insert_drive_file"
                                color: AppTheme.pv.primary
                            }
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            ChatText {
                                objectName: "fileName"
                                width: Math.min(implicitWidth, bubble.contentMax - 48)
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                text: entry.fileName
                                size: entry.textSize
                                font.weight: Font.DemiBold
                                Accessible.ignored: true
                            }
                            PvText {
                                text: "1.2 MB"
                                color: AppTheme.readable(AppTheme.pv.textSecondary, box.color)
                                font.pixelSize: Ui.textCaption
                                Accessible.ignored: true
                            }
                        }
                    }
                    Row {
                        objectName: "metaLine"
                        spacing: 0
                        topPadding: 2
                        PvText {
                            objectName: "editedMark"
                            visible: entry.edited
                            anchors.verticalCenter: parent.verticalCenter
                            rightPadding: 4
                            text: "tahrirlangan"
                            color: AppTheme.readable(AppTheme.tint(AppTheme.pv.textSecondary, 0.8), box.color)
                            font.pixelSize: Ui.textMicro
                            font.italic: true
                            Accessible.ignored: true
                        }
                        PvText {
                            objectName: "messageTime"
                            anchors.verticalCenter: parent.verticalCenter
                            text: entry.timeText
                            color: AppTheme.readable(AppTheme.tint(AppTheme.pv.textSecondary, 0.9), box.color)
                            font.pixelSize: Ui.textMicro
                            Accessible.ignored: true
                        }
                        Item {
                            visible: entry.own
                            width: 4
                            height: 1
                        }
                        StatusIcon {
                            objectName: "messageStatus"
                            visible: entry.own
                            anchors.verticalCenter: parent.verticalCenter
                            status: entry.status
                        }
                    }
                }
            }
        }
    }
}

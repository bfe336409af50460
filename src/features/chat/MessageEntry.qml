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
//
// Unlike the other files, this one's components are not bound to it: Qt 6.4's
// Loader refuses to make a bound component ("outside its creation context"),
// and the bubble makes its content by kind with Loaders.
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
        text: qsTr("O'qilmagan xabarlar")
        wide: true
        fill: entry.chipFill
    }
    Item {
        id: bubble
        objectName: "messageBubble"
        width: entry.width

        readonly property bool avatarColumn: entry.showSender && !entry.own
        readonly property real contentMax: entry.maxBubbleWidth - 24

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
            // shadow is flattened first and faded as one. Not a very tall one
            // (a long message): its texture would take megabytes, and past the
            // graphics' largest texture it is not drawn at all; its corner
            // overlap is not to be seen beside its length.
            BubbleShape {
                id: shadow
                objectName: "bubbleShadow"
                readonly property bool flattened: entry.isTail && height <= 2048
                x: box.x
                y: box.y + 1.5
                width: box.width
                height: box.height
                color: shadow.flattened ? "black" : AppTheme.tint("black", 0.035)
                opacity: shadow.flattened ? 0.035 : 1
                layer.enabled: shadow.flattened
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
                    // Only the parts this message has are made, and only the
                    // content of its kind. Their components reach the row through
                    // its scope, which qmllint cannot follow in unbound components.
                    // qmllint disable unqualified
                    Loader {
                        active: entry.forwardedFrom.length > 0
                        sourceComponent: BubbleForward {
                            from: entry.forwardedFrom
                            maxWidth: bubble.contentMax
                            backdrop: box.color
                        }
                    }
                    Loader {
                        active: entry.hasReply
                        sourceComponent: BubbleQuote {
                            senderName: entry.replySenderName
                            text: entry.replyText
                            maxWidth: bubble.contentMax
                            backdrop: box.color
                            onTapped: entry.quoteTapped(entry.replyToId)
                        }
                    }
                    Loader {
                        sourceComponent: entry.messageType === MessageType.Photo ? photoKind
                            : entry.messageType === MessageType.Voice ? voiceKind
                            : entry.messageType === MessageType.File ? fileKind : textKind
                    }
                    // qmllint enable unqualified
                    Row {
                        objectName: "metaLine"
                        spacing: 0
                        topPadding: 2
                        PvText {
                            objectName: "editedMark"
                            visible: entry.edited
                            anchors.verticalCenter: parent.verticalCenter
                            rightPadding: 4
                            text: qsTr("tahrirlangan")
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

    // The content of each kind.
    // qmllint disable unqualified
    Component {
        id: textKind
        MessageText {
            objectName: "messageText"
            maxWidth: bubble.contentMax
            message: entry.text
            size: entry.textSize
            lineHeightFactor: Ui.bodyLineHeight
            Accessible.ignored: true
            onMenuKey: entry.menuRequestedAt(entry.messageId, mapToItem(null, 0, height))
            onHeld: entry.menuRequested(entry.messageId)
        }
    }
    Component {
        id: photoKind
        BubblePhoto {
            caption: entry.text
            maxWidth: bubble.contentMax
            textSize: entry.textSize
        }
    }
    Component {
        id: voiceKind
        BubbleVoice {
            backdrop: box.color
        }
    }
    Component {
        id: fileKind
        BubbleFile {
            fileName: entry.fileName
            maxWidth: bubble.contentMax
            textSize: entry.textSize
            backdrop: box.color
        }
    }
    // qmllint enable unqualified
}

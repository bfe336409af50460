pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Parlavo

// One message as a bubble: own messages on the right, others on the left,
// with the sender's name and avatar in groups, a forwarded mark, the quote,
// the content by type, and the edit mark, time and delivery state. It owns
// the gestures made on a message: a long press or right click asks for the
// menu (a right click, at the pointer), a swipe to the right asks for a reply, a tap on the quote for a jump.
// Everything that depends on neighbours or screen state is given by the row.
Item {
    id: bubble

    // The message and what the row around it decided (tail, sender column, text size).
    property string accessibleDescription
    property string accessibleText
    property bool animateIn
    property bool edited
    property string fileName
    property string forwardedFrom
    property bool hasReply
    property bool highlighted
    property bool isTail
    property real maxBubbleWidth: 300
    property int messageType
    property bool own
    property string replySenderName
    property string replyText
    property int senderColorIndex
    property string senderId
    property string senderName
    property bool showSender
    property int status
    property string text
    property real textSize: 15
    property string timeText

    signal swipeReply()
    signal longPress()
    // A right click or the Menu key: the menu, at this point of the scene
    // where the window is wide enough for a menu at the pointer.
    signal menuAt(point scenePosition)
    signal quoteTap()

    property real _dragDx: 0
    property bool _dragging: false
    property real _lastDragX: 0

    readonly property bool avatarColumn: bubble.showSender && !bubble.own
    readonly property real contentMax: bubble.maxBubbleWidth - 24
    // Heights of the waveform's bars, left to right.
    readonly property var waveform: [6, 12, 18, 9, 14, 20, 11, 7, 16, 13, 8, 17, 10, 15, 7, 12, 9, 6]

    implicitHeight: 2 + box.height + (bubble.isTail ? 8 : 2)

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
    onAnimateInChanged: if (animateIn) entranceAnimation.restart()
    Component.onCompleted: if (animateIn) entranceAnimation.restart()

    // The highlight frame after a jump, 0 none to 1 full.
    property real frame: bubble.highlighted ? 1 : 0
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
                bubble.swipeReply()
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
            visible: bubble.avatarColumn && bubble.isTail
            x: 16
            y: box.y + box.height - 30
            size: 30
            userId: bubble.senderId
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
            tail: bubble.isTail
            tailOnRight: bubble.own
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
            color: bubble.isTail ? "black" : AppTheme.tint("black", 0.035)
            opacity: bubble.isTail ? 0.035 : 1
            layer.enabled: bubble.isTail
            tail: bubble.isTail
            tailOnRight: bubble.own
        }

        BubbleShape {
            id: box
            objectName: "bubbleBox"
            x: bubble.own ? bubble.width - 16 - width : 16 + (bubble.avatarColumn ? 36 : 0)
            y: 2
            width: Math.min(bubble.maxBubbleWidth, content.implicitWidth + 24)
            height: content.implicitHeight + 16
            color: bubble.own ? AppTheme.pv.bubbleOut : AppTheme.pv.bubbleIn
            tail: bubble.isTail
            tailOnRight: bubble.own

            // One item for screen readers: the message, then who, when and its state.
            Accessible.role: Accessible.ListItem
            Accessible.name: bubble.accessibleText
            Accessible.description: bubble.accessibleDescription

            TapHandler {
                acceptedButtons: Qt.LeftButton
                onLongPressed: bubble.longPress()
            }
            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: eventPoint => bubble.menuAt(eventPoint.scenePosition)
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
                    text: bubble.senderName
                    color: AppTheme.readable(AvatarStyle.paletteColor(bubble.senderColorIndex), box.color)
                    font.pixelSize: Ui.textSmall
                    font.weight: Font.Bold
                    Accessible.ignored: true
                }
                FittedChatText {
                    objectName: "forwardedMark"
                    visible: bubble.forwardedFrom.length > 0
                    maxWidth: bubble.contentMax
                    wrapMode: Text.Wrap
                    text: "Yo'naltirilgan: " + bubble.forwardedFrom
                    color: AppTheme.readable(AppTheme.pv.primary, box.color)
                    size: 12.5
                    font.italic: true
                    Accessible.ignored: true
                }
                Item {
                    visible: bubble.hasReply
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
                        Accessible.name: bubble.replySenderName + ": " + bubble.replyText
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
                                text: bubble.replySenderName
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
                                text: bubble.replyText
                                color: AppTheme.readable(AppTheme.pv.textSecondary, quote.behind)
                                font.pixelSize: Ui.textSmall
                                Accessible.ignored: true
                            }
                        }
                        TapHandler {
                            onTapped: bubble.quoteTap()
                        }
                    }
                }

                MessageText {
                    visible: bubble.messageType === MessageType.Text
                    objectName: "messageText"
                    maxWidth: bubble.contentMax
                    message: bubble.text
                    size: bubble.textSize
                    lineHeightFactor: Ui.bodyLineHeight
                    Accessible.ignored: true
                    onMenuKey: bubble.menuAt(mapToItem(null, 0, height))
                    onHeld: bubble.longPress()
                }
                Column {
                    visible: bubble.messageType === MessageType.Photo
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
                        visible: bubble.text.length > 0
                        maxWidth: bubble.contentMax
                        text: bubble.text
                        size: bubble.textSize
                        lineHeightFactor: Ui.bodyLineHeight
                        Accessible.ignored: true
                    }
                }
                Row {
                    visible: bubble.messageType === MessageType.Voice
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
                                model: bubble.messageType === MessageType.Voice ? bubble.waveform : []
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
                    visible: bubble.messageType === MessageType.File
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
                            text: bubble.fileName
                            size: bubble.textSize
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
                        visible: bubble.edited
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
                        text: bubble.timeText
                        color: AppTheme.readable(AppTheme.tint(AppTheme.pv.textSecondary, 0.9), box.color)
                        font.pixelSize: Ui.textMicro
                        Accessible.ignored: true
                    }
                    Item {
                        visible: bubble.own
                        width: 4
                        height: 1
                    }
                    StatusIcon {
                        objectName: "messageStatus"
                        visible: bubble.own
                        anchors.verticalCenter: parent.verticalCenter
                        status: bubble.status
                    }
                }
            }
        }
    }
}

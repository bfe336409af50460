pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

// One row of the conversation: the day chip and the unread divider that
// stand above a message (both computed by the model), then its bubble.
// The roles stay on this item; the bubble is given what it shows.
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
    MessageBubble {
        width: entry.width
        accessibleDescription: entry.accessibleDescription
        accessibleText: entry.accessibleText
        animateIn: entry.animateIn
        edited: entry.edited
        fileName: entry.fileName
        forwardedFrom: entry.forwardedFrom
        hasReply: entry.hasReply
        highlighted: entry.highlighted
        isTail: entry.isTail
        maxBubbleWidth: entry.maxBubbleWidth
        messageType: entry.messageType
        own: entry.own
        replySenderName: entry.replySenderName
        replyText: entry.replyText
        senderColorIndex: entry.senderColorIndex
        senderId: entry.senderId
        senderName: entry.senderName
        showSender: entry.showSender
        status: entry.status
        text: entry.text
        textSize: entry.textSize
        timeText: entry.timeText
        onSwipeReply: entry.swipeReply(entry.messageId)
        onLongPress: entry.menuRequested(entry.messageId)
        onMenuAt: scenePosition => entry.menuRequestedAt(entry.messageId, scenePosition)
        onQuoteTap: entry.quoteTapped(entry.replyToId)
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

// The mark of a forwarded message: whom it came from, above the content.
FittedChatText {
    // Whom the message was forwarded from.
    property string from
    // The bubble's colour, which the mark must stay readable on.
    property color backdrop

    objectName: "forwardedMark"
    wrapMode: Text.Wrap
    text: qsTr("Yo'naltirilgan: %1").arg(from)
    color: AppTheme.readable(AppTheme.pv.primary, backdrop)
    size: 12.5
    font.italic: true
    Accessible.ignored: true
}

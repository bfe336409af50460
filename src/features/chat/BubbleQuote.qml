pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

// The quoted message above a reply: its sender and first line on a tint,
// with a bar at the left. A tap asks to jump to the quoted message.
Item {
    id: part

    property string senderName
    property string text
    property real maxWidth: 200
    // The bubble's colour, under the quote's tint.
    property color backdrop

    signal tapped()

    width: quote.width
    height: quote.height + 5

    Rectangle {
        id: quote
        objectName: "quoteBlock"
        width: Math.min(quoteText.implicitWidth + 10 + 12, part.maxWidth)
        height: quoteText.implicitHeight + 10
        radius: 6
        color: AppTheme.tint(AppTheme.pv.primary, 0.07)
        // What the quote's texts stand on: its tint over the bubble.
        readonly property color behind: Qt.tint(part.backdrop, color)
        Accessible.role: Accessible.Button
        Accessible.name: part.senderName + ": " + part.text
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
            width: Math.min(implicitWidth, part.maxWidth - 22)
            ChatText {
                objectName: "quoteTitle"
                width: Math.min(implicitWidth, part.maxWidth - 22)
                elide: Text.ElideRight
                text: part.senderName
                color: AppTheme.readable(AppTheme.pv.primary, quote.behind)
                size: 12.5
                font.weight: Font.Bold
                Accessible.ignored: true
            }
            PvText {
                objectName: "quotePreview"
                width: Math.min(implicitWidth, part.maxWidth - 22)
                elide: Text.ElideRight
                maximumLineCount: 1
                text: part.text
                color: AppTheme.readable(AppTheme.pv.textSecondary, quote.behind)
                font.pixelSize: Ui.textSmall
                Accessible.ignored: true
            }
        }
        TapHandler {
            onTapped: part.tapped()
        }
    }
}

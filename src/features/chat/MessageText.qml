pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

// A message's text as typed. The mouse selects it and Ctrl+C copies the
// selection; http, https and mailto addresses are links that open with the
// desktop's handler. Without links it is plain text; with links, rich text
// that MessageLinks builds from the escaped message. As wide as its longest
// line, never wider than `maxWidth`: the lines are measured by a hidden plain
// twin laid out at `maxWidth`, so the width never depends on the text's own
// layout (a binding loop on every resize and on very long texts).
TextEdit {
    id: field
    property string message
    property real maxWidth: 200
    property real size: Ui.textBody
    property real lineHeightFactor: 0

    // The Menu key (or Shift+F10) while the text has the focus.
    signal menuKey()
    // A press held still on the text (the text takes the press from the bubble).
    signal held()

    readonly property string linked: MessageLinks.html(message, AppTheme.pv.primary)
    // The text arrives once the item is complete and its width is known:
    // given earlier, the document would be laid out at a width of nothing
    // (a line per character) and again at each width on the way, each pass
    // over every glyph (with colour emoji, a decoded picture per glyph).
    property bool _complete: false

    Component.onCompleted: _complete = true
    text: !_complete ? "" : linked.length > 0 ? linked : message
    textFormat: linked.length > 0 ? TextEdit.RichText : TextEdit.PlainText
    // A line that ends at a space is broken as if the space were there: with
    // less room than that the text would wrap differently from its twin.
    width: Math.min(field.maxWidth, Math.ceil(measure.contentWidth + space.advanceWidth))
    wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
    readOnly: true
    selectByMouse: true
    color: AppTheme.pv.textPrimary
    selectionColor: AppTheme.tint(AppTheme.pv.primary, 0.3)
    selectedTextColor: AppTheme.pv.textPrimary
    font.family: AppTheme.fontFamily
    font.pointSize: size * 0.75
    // The selection goes when the text loses the focus, as in other apps.
    onActiveFocusChanged: if (!activeFocus) deselect()
    onLinkActivated: link => MessageLinks.open(link)
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
            event.accepted = true
            field.menuKey()
        }
    }

    DocumentLineHeight {
        document: field.textDocument
        lineHeight: field.lineHeightFactor > 0 ? Math.round(field.size * field.lineHeightFactor) : 0
    }
    TapHandler {
        acceptedButtons: Qt.LeftButton
        onLongPressed: field.held()
    }
    HoverHandler {
        cursorShape: field.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.IBeamCursor
    }

    TextMetrics {
        id: space
        font: field.font
        text: " "
    }
    Text {
        id: measure
        visible: false
        width: field.maxWidth
        text: field.message
        font: field.font
        textFormat: Text.PlainText
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        Accessible.ignored: true
    }
}

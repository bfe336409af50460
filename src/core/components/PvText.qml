pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

// The one text component: Manrope, plain text (data never renders as markup),
// the palette's main text colour and the body size, and readable by screen
// readers under its own text unless a screen names it otherwise (without the
// isolate marks that keep names and messages apart in composed lines).
// `lineHeightFactor` > 0 sets the line height to size × factor, as the design
// gives it (the font's own line spacing is larger than its size).
Text {
    property real lineHeightFactor: 0

    color: AppTheme.pv.textPrimary
    font.family: AppTheme.fontFamily
    font.pixelSize: Ui.textBody
    textFormat: Text.PlainText
    lineHeightMode: lineHeightFactor > 0 ? Text.FixedHeight : Text.ProportionalHeight
    lineHeight: lineHeightFactor > 0 ? font.pixelSize * lineHeightFactor : 1.0
    Accessible.role: Accessible.StaticText
    Accessible.name: text.replace(/[\u2066-\u2069]/g, "")
}

pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

// A wrapping ChatText as wide as its longest line, never wider than
// `maxWidth`. The lines are measured by a hidden twin laid out at `maxWidth`,
// so the width never depends on the text's own layout at that width (which
// would be a binding loop on every resize and on very long texts).
ChatText {
    id: fitted
    property real maxWidth: 200

    // A line that ends at a space is broken as if the space were there: with
    // less room than that the text would wrap differently from its twin.
    width: Math.min(fitted.maxWidth, Math.ceil(measure.contentWidth + space.advanceWidth))
    wrapMode: Text.WrapAtWordBoundaryOrAnywhere

    TextMetrics {
        id: space
        font: fitted.font
        text: " "
    }

    Text {
        id: measure
        visible: false
        width: fitted.maxWidth
        text: fitted.text
        font: fitted.font
        textFormat: Text.PlainText
        wrapMode: fitted.wrapMode
        lineHeightMode: fitted.lineHeightMode
        lineHeight: fitted.lineHeight
        Accessible.ignored: true
    }
}

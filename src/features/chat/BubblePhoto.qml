pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

// A photo message: the picture's place, then its caption if it has one.
Column {
    id: part

    property string caption
    property real maxWidth: 200
    property real textSize: 15

    spacing: 5
    DiagonalGradientBox {
        objectName: "photoPlaceholder"
        width: Math.min(220, part.maxWidth)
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
        visible: part.caption.length > 0
        maxWidth: part.maxWidth
        text: part.caption
        size: part.textSize
        lineHeightFactor: Ui.bodyLineHeight
        Accessible.ignored: true
    }
}

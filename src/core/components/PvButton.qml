pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlavo

// The filled button: full width, 52 high, radius 14, pale when disabled.
Button {
    id: control
    Layout.fillWidth: true
    implicitHeight: 52
    topInset: 0
    bottomInset: 0
    leftInset: 0
    rightInset: 0
    Accessible.name: text
    // Controls' Button ignores the screen reader's press.
    Accessible.onPressAction: if (enabled) clicked()

    contentItem: Text {
        text: control.text
        Accessible.ignored: true
        textFormat: Text.PlainText
        color: control.enabled ? AppTheme.readable(AppTheme.onAccent, AppTheme.pv.primary) : AppTheme.tint(AppTheme.onAccent, 0.7)
        font.family: AppTheme.fontFamily
        font.pixelSize: Ui.textTitle
        font.weight: Font.Bold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        radius: Ui.radiusL
        color: AppTheme.pv.primary
        opacity: control.enabled ? 1 : 0.35
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppTheme.onAccent
            opacity: control.down ? 0.18 : (control.hovered ? 0.08 : 0)
        }
    }

    FocusMark {
        shown: control.visualFocus
        radius: Ui.radiusL
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Parlavo

// A round icon-only button; `accessibleName` says what it does.
ToolButton {
    id: control
    property string iconName
    property real iconSize: 24
    property color color: AppTheme.pv.textSecondary
    property string accessibleName
    Accessible.name: accessibleName
    // Controls' buttons ignore the screen reader's press.
    Accessible.onPressAction: if (enabled) clicked()
    ToolTip.visible: hovered && ToolTip.text.length > 0
    ToolTip.delay: 600

    contentItem: PvIcon {
        name: control.iconName
        size: control.iconSize
        color: control.color
    }

    FocusMark {
        shown: control.visualFocus
        radius: width / 2
    }
}

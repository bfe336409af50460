pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Parlavo

// A preset amount: a pill, accent-tinted with a thin accent border while
// selected. Tapping a selected chip keeps it selected.
AbstractButton {
    id: chip
    property bool selected

    implicitWidth: label.implicitWidth + 28
    implicitHeight: 36
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.RadioButton
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    FocusMark {
        shown: chip.visualFocus
        radius: height / 2
    }
    Keys.onLeftPressed: event => event.accepted = ArrowFocus.step(chip, -1)
    Keys.onRightPressed: event => event.accepted = ArrowFocus.step(chip, 1)

    // The content is referred to by id; deferring it would only save work before the first show.
    // qmllint disable deferred-property-id
    contentItem: PvText {
    // qmllint enable deferred-property-id
        id: label
        text: chip.text
        color: chip.selected ? AppTheme.pv.primary : AppTheme.pv.textSecondary
        font.pixelSize: Ui.textNote
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: height / 2
        color: chip.selected ? AppTheme.tint(AppTheme.pv.primary, 0.15) : AppTheme.chipFill
        border.width: chip.selected ? 1 : 0
        border.color: AppTheme.pv.primary
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppTheme.pv.textPrimary
            opacity: chip.down ? 0.10 : (chip.hovered ? 0.04 : 0)
        }
    }
}

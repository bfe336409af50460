pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlavo

// A row with an on/off switch; the switch and a tap anywhere on the row both
// flip it.
SwitchDelegate {
    id: row
    property string iconName
    property string title

    objectName: "switch_" + title
    Layout.fillWidth: true
    implicitHeight: Ui.touchTarget
    leftPadding: Ui.gapL
    // The thumb ends where the other rows' trailing items do.
    rightPadding: Ui.gapL
    topPadding: 0
    bottomPadding: 0
    text: title
    Accessible.name: title
    Accessible.onPressAction: toggle()
    Keys.onReturnPressed: toggle()
    Keys.onEnterPressed: toggle()

    contentItem: RowLayout {
        spacing: 0
        PvIcon {
            Layout.preferredWidth: 40
            horizontalAlignment: Text.AlignLeft
            name: row.iconName
            color: AppTheme.pv.textSecondary
        }
        PvText {
            Layout.fillWidth: true
            Layout.leftMargin: Ui.gapL
            Layout.rightMargin: row.indicator ? row.indicator.width + Ui.gapS : 0
            text: row.title
            elide: Text.ElideRight
        }
    }

    FocusMark {
        shown: row.visualFocus
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Parlavo

// The floating action button: primary, white icon, elevation 2.
RoundButton {
    id: fab
    property string iconName
    property string accessibleName
    width: 56
    height: 56
    Material.background: AppTheme.pv.primary
    Material.elevation: 2
    Accessible.name: accessibleName
    Accessible.onPressAction: if (enabled) clicked()
    background: RaisedDisc {
        control: fab
    }
    contentItem: PvIcon {
        name: fab.iconName
        color: AppTheme.onAccent
        size: 24
    }

    FocusMark {
        shown: fab.visualFocus
        radius: width / 2
    }
}

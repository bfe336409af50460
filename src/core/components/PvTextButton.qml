pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Parlavo

// A flat button of primary-coloured text: the quieter action beside a filled one.
Button {
    id: control
    flat: true
    Accessible.name: text
    // Controls' buttons ignore the screen reader's press.
    Accessible.onPressAction: if (enabled) clicked()
    Material.foreground: AppTheme.pv.primary
    font.family: AppTheme.fontFamily
    font.weight: Font.DemiBold
    font.capitalization: Font.MixedCase
    FocusMark {
        shown: control.visualFocus
        radius: Ui.radiusS
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Parlavo

// A borderless text field; the caller draws the box around it if any.
TextField {
    id: field
    color: AppTheme.pv.textPrimary
    placeholderTextColor: AppTheme.pv.textSecondary
    selectionColor: AppTheme.pv.primary
    selectedTextColor: AppTheme.onAccent
    font.family: AppTheme.fontFamily
    font.pixelSize: Ui.textTitle
    leftPadding: 0
    rightPadding: 0
    topPadding: Ui.gapM
    bottomPadding: Ui.gapM
    background: null
    Accessible.name: placeholderText
}

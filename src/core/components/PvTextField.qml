import QtQuick
import QtQuick.Controls
import Parlavo

// A borderless text field; the caller draws the box around it if any.
TextField {
    id: field
    color: AppTheme.pv.textPrimary
    placeholderTextColor: AppTheme.pv.textSecondary
    selectionColor: AppTheme.pv.primary
    selectedTextColor: "white"
    font.family: AppTheme.fontFamily
    font.pixelSize: 16
    leftPadding: 0
    rightPadding: 0
    topPadding: 12
    bottomPadding: 12
    background: null
    Accessible.name: placeholderText
}

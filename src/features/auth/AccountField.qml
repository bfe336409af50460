pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Parlavo

// One field of the account sign-in: a rounded box that takes the primary
// colour while it has the focus; `label` is its name for screen readers.
Rectangle {
    id: box
    property alias field: input
    property alias hint: input.placeholderText
    property alias fieldName: input.objectName
    property string label
    // Enter in the field does what the screen's button does.
    signal submitted()
    // The user changed the text (not a binding).
    signal edited(string text)

    Layout.fillWidth: true
    implicitHeight: 52
    radius: Ui.radiusM
    color: "transparent"
    border.width: input.activeFocus ? 1.4 : 1.2
    border.color: input.activeFocus ? AppTheme.pv.primary : AppTheme.pv.inputFill

    PvTextField {
        id: input
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        verticalAlignment: TextInput.AlignVCenter
        topPadding: 0
        bottomPadding: 0
        Accessible.name: box.label
        onAccepted: box.submitted()
        onTextEdited: box.edited(text)
    }
}

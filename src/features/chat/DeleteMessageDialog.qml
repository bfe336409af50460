pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Parlavo

// Deleting a message in an account: from this device only, or (for the
// user's own messages) for everyone; "Bekor" keeps it. The choices come
// from the screen's actions, one button each, under the question.
Dialog {
    id: dialog
    objectName: "deleteChoiceDialog"
    property string messageId
    property var choices: []
    signal chosen(string key, string messageId)

    function openFor(id, list) {
        messageId = id
        choices = list
        open()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 320, 360)
    modal: true
    // Takes the keyboard while open, so Esc closes it and Tab stays inside.
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: Ui.gapXl
    topPadding: 20
    bottomPadding: Ui.gapM
    title: qsTr("Xabarni o'chirish")

    background: Rectangle { radius: 16; color: AppTheme.pv.surface }
    Overlay.modal: Rectangle { color: AppTheme.scrim }

    header: Label {
        text: dialog.title
        textFormat: Text.PlainText
        padding: Ui.gapXl
        bottomPadding: 0
        color: AppTheme.pv.textPrimary
        font.family: AppTheme.fontFamily
        font.pixelSize: Ui.textHeader
        font.weight: Font.DemiBold
        wrapMode: Text.Wrap
    }

    component ChoiceButton: Button {
        id: choice
        property bool danger: false
        Layout.fillWidth: true
        flat: true
        font.capitalization: Font.MixedCase
        font.weight: Font.DemiBold
        Accessible.name: text
        Accessible.onPressAction: clicked()
        Material.foreground: choice.danger ? AppTheme.pv.danger : AppTheme.pv.primary
        FocusMark {
            shown: choice.visualFocus
            radius: Ui.radiusS
        }
    }

    contentItem: ColumnLayout {
        spacing: 0
        Label {
            Layout.fillWidth: true
            Layout.bottomMargin: Ui.gapM
            text: qsTr("Bu xabar o'chirilsinmi?")
            textFormat: Text.PlainText
            color: AppTheme.pv.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: Ui.textBody
            wrapMode: Text.Wrap
        }
        Repeater {
            model: dialog.choices
            delegate: ChoiceButton {
                required property var modelData
                objectName: "deleteChoice_" + modelData.key
                text: modelData.label
                danger: modelData.danger
                onClicked: {
                    dialog.close()
                    dialog.chosen(modelData.key, dialog.messageId)
                }
            }
        }
        ChoiceButton {
            objectName: "deleteChoiceCancel"
            text: qsTr("Bekor")
            onClicked: dialog.close()
        }
    }
}

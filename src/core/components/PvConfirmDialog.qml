pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Parlavo

// Asks before a destructive action: "Bekor" and a confirm button, in danger
// colour when `danger` is set. `confirmed` fires only for the confirm button.
Dialog {
    id: dialog
    property string message
    property string confirmText
    property bool danger: true
    signal confirmed()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 320, 360)
    modal: true
    // Takes the keyboard while open, so Esc closes it and Tab stays inside.
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: Ui.gapXl
    topPadding: 20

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

    contentItem: Label {
        text: dialog.message
        textFormat: Text.PlainText
        // Without the isolate marks around a name in the question.
        Accessible.name: text.replace(/[\u2066-\u2069]/g, "")
        color: AppTheme.pv.textPrimary
        font.family: AppTheme.fontFamily
        font.pixelSize: Ui.textBody
        lineHeightMode: Text.FixedHeight
        lineHeight: Ui.textBody * Ui.bodyLineHeight
        wrapMode: Text.Wrap
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null
        Button {
            id: cancelButton
            objectName: "confirmCancel"
            text: qsTr("Bekor")
            flat: true
            font.capitalization: Font.MixedCase
            font.weight: Font.DemiBold
            Accessible.name: text
            Accessible.onPressAction: clicked()
            FocusMark {
                shown: cancelButton.visualFocus
                radius: Ui.radiusS
            }
            Material.foreground: AppTheme.pv.primary
            // Qt 6.4 qmllint cannot see the button roles (they live in a foreign namespace).
            // qmllint disable type
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            // qmllint enable type
        }
        Button {
            id: acceptButton
            objectName: "confirmAccept"
            text: dialog.confirmText
            flat: true
            font.capitalization: Font.MixedCase
            font.weight: Font.DemiBold
            Accessible.name: text
            Accessible.onPressAction: clicked()
            FocusMark {
                shown: acceptButton.visualFocus
                radius: Ui.radiusS
            }
            Material.foreground: dialog.danger ? AppTheme.pv.danger : AppTheme.pv.primary
            // Qt 6.4 qmllint cannot see the button roles (they live in a foreign namespace).
            // qmllint disable type
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            // qmllint enable type
        }
    }
    onAccepted: dialog.confirmed()
}

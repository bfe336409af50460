pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlavo

// "Yangi chat" in an account: the address of the person to write to; Enter
// or the button adds them to the contacts and opens their chat here.
Page {
    id: screen
    objectName: "NewChatScreen"
    // The page's name for screen readers.
    Accessible.name: qsTr("Yangi chat")
    background: Rectangle { color: AppTheme.pv.surface }

    NewChatForm {
        id: form
        address: addressField.text
    }

    Component.onCompleted: addressField.forceActiveFocus()
    // Keys typed while the page slides in already reach it.
    StackView.onActivating: addressField.forceActiveFocus()
    StackView.onActivated: addressField.forceActiveFocus()

    header: PvAppBar {
        title: qsTr("Yangi chat")
    }

    ColumnLayout {
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.topMargin: Ui.gapXl
        width: Math.min(parent.width - 2 * Ui.gapXl, 480)
        spacing: 0

        PvText {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: qsTr("Suhbatdoshingizning manzilini yozing")
            color: AppTheme.pv.textSecondary
            font.pixelSize: Ui.textNote
        }
        Rectangle {
            objectName: "addressBox"
            Layout.fillWidth: true
            Layout.topMargin: Ui.gapM
            implicitHeight: 52
            radius: Ui.radiusM
            color: "transparent"
            border.width: addressField.activeFocus ? 2 : 1.2
            border.color: form.error.length > 0 ? AppTheme.pv.danger : addressField.activeFocus ? AppTheme.pv.primary : AppTheme.pv.inputFill
            PvTextField {
                id: addressField
                objectName: "addressField"
                anchors.fill: parent
                anchors.leftMargin: 14
                anchors.rightMargin: 14
                verticalAlignment: TextInput.AlignVCenter
                topPadding: 0
                bottomPadding: 0
                //: An example address: "ism" is "name"; keep the @ and a server name.
                placeholderText: qsTr("ism@server.uz")
                Accessible.name: qsTr("Manzil")
                Accessible.description: form.error
                maximumLength: form.maxLength
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                onAccepted: form.start()
            }
        }
        PvText {
            objectName: "addressError"
            Layout.fillWidth: true
            Layout.topMargin: Ui.gapS
            visible: form.error.length > 0
            wrapMode: Text.Wrap
            text: form.error
            color: AppTheme.pv.danger
            font.pixelSize: Ui.textNote
        }
        PvButton {
            objectName: "startChatButton"
            Layout.fillWidth: true
            Layout.topMargin: Ui.gapXl
            text: qsTr("Chatni boshlash")
            enabled: form.canStart
            // A wrong address is mended where it is typed.
            onClicked: if (!form.start()) addressField.forceActiveFocus()
        }
    }
}

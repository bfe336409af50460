pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Parlavo

// Signing in to an account on a chat server: its address and password, the
// server's host and port under "Qo'shimcha" for servers that need them;
// "Kirish", or "Yangi hisob yaratish" on the server. A failure is said in one
// sentence under the fields, which keep what was typed.
Page {
    id: page
    objectName: "AccountScreen"
    // The page's name for screen readers.
    Accessible.name: qsTr("Hisob bilan kirish")
    background: Rectangle { color: AppTheme.pv.surface }

    AccountSignIn { id: signIn }

    // The address, or the password when the address is known already.
    function focusFirst() {
        if (signIn.address.length > 0)
            passwordBox.field.forceActiveFocus()
        else
            addressBox.field.forceActiveFocus()
    }
    function submit() { signIn.signIn(passwordBox.field.text) }

    Component.onCompleted: focusFirst()
    // Keys typed while the page slides in already reach it.
    StackView.onActivating: focusFirst()
    StackView.onActivated: focusFirst()

    header: PvAppBar {
        barColor: AppTheme.pv.surface
        foregroundColor: AppTheme.pv.textPrimary
        background: Rectangle { color: AppTheme.pv.surface }
    }

    Flickable {
        id: flick
        objectName: "accountForm"
        anchors.fill: parent
        contentWidth: width
        contentHeight: form.implicitHeight + Ui.gapXl
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        // Tab never lands on a field out of sight.
        FocusReveal { flickable: flick }

        ColumnLayout {
            id: form
            x: (flick.width - width) / 2
            width: Math.min(flick.width - 2 * Ui.gapXl, 440)
            spacing: 0

            Image {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 56
                Layout.preferredHeight: 56
                source: "qrc:/assets/branding/icon.png"
                sourceSize.width: 112
                sourceSize.height: 112
                smooth: true
                mipmap: true
                Accessible.ignored: true
            }
            Item { Layout.preferredHeight: Ui.gapL }
            PvText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("Hisob bilan kirish")
                font.pixelSize: Ui.textDisplay
                font.weight: Font.ExtraBold
            }
            Item { Layout.preferredHeight: Ui.gapS }
            PvText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("XMPP serveridagi hisobingiz manzili va paroli")
                color: AppTheme.pv.textSecondary
                font.pixelSize: Ui.textNote
            }
            Item { Layout.preferredHeight: Ui.gapXl }

            // Why the password is asked again at this start; the account
            // may be left instead, as from the settings.
            Rectangle {
                objectName: "accountReason"
                visible: signIn.reasonText.length > 0
                Layout.fillWidth: true
                Layout.bottomMargin: Ui.gapM
                implicitHeight: reasonBox.implicitHeight + 2 * Ui.gapM
                radius: Ui.radiusM
                color: AppTheme.tint(AppTheme.pv.primary, 0.1)
                ColumnLayout {
                    id: reasonBox
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: Ui.gapM
                    spacing: Ui.gapS
                    PvText {
                        objectName: "accountReasonText"
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: signIn.reasonText
                        font.pixelSize: Ui.textNote
                    }
                    PvTextButton {
                        objectName: "accountSignOut"
                        visible: signIn.canSignOut
                        // Its touch area may reach into the box's margins.
                        Layout.topMargin: -Ui.gapS
                        Layout.bottomMargin: -Ui.gapM
                        Layout.alignment: Qt.AlignRight
                        text: qsTr("Hisobdan chiqish")
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        onClicked: signOutDialog.open()
                    }
                }
            }

            AccountField {
                id: addressBox
                fieldName: "accountAddress"
                //: An example address: "ism" is "name"; keep the @ and a server name.
                hint: qsTr("ism@server.uz")
                label: qsTr("Hisob manzili")
                field.text: signIn.address
                field.readOnly: signIn.busy
                field.maximumLength: signIn.maxAddressLength
                field.inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                onEdited: text => signIn.address = text
                onSubmitted: passwordBox.field.forceActiveFocus()
            }
            Item { Layout.preferredHeight: Ui.gapM }
            AccountField {
                id: passwordBox
                fieldName: "accountPassword"
                hint: qsTr("Parol")
                label: qsTr("Parol")
                field.readOnly: signIn.busy
                field.echoMode: TextInput.Password
                field.inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                onEdited: text => signIn.passwordGiven = text.length > 0
                onSubmitted: page.submit()
            }
            Item { Layout.preferredHeight: Ui.gapXs }

            // The server's host and port, folded away: most servers need neither.
            PvTextButton {
                id: moreButton
                objectName: "accountMore"
                Layout.alignment: Qt.AlignLeft
                // Its text starts where the fields' texts do.
                Layout.leftMargin: 14 - leftPadding
                text: qsTr("Qo'shimcha")
                Accessible.role: Accessible.CheckBox
                Accessible.checked: signIn.moreOpen
                onClicked: signIn.moreOpen = !signIn.moreOpen
                contentItem: RowLayout {
                    spacing: Ui.gapXs
                    PvText {
                        text: moreButton.text
                        color: AppTheme.pv.primary
                        font.weight: Font.DemiBold
                        Accessible.ignored: true
                    }
                    PvIcon {
                        name: signIn.moreOpen ? "expand_less" : "expand_more"
                        size: 20
                        color: AppTheme.pv.primary
                    }
                }
            }
            ColumnLayout {
                objectName: "accountServer"
                visible: signIn.moreOpen
                Layout.fillWidth: true
                spacing: Ui.gapM
                AccountField {
                    id: hostBox
                    fieldName: "accountHost"
                    hint: qsTr("Server (masalan, xmpp.server.uz)")
                    label: qsTr("Server")
                    field.text: signIn.host
                    field.readOnly: signIn.busy
                    field.inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                    onEdited: text => signIn.host = text
                    onSubmitted: page.submit()
                }
                AccountField {
                    id: portBox
                    fieldName: "accountPort"
                    hint: qsTr("Port (masalan, 5222)")
                    label: qsTr("Port")
                    field.text: signIn.port
                    field.readOnly: signIn.busy
                    field.maximumLength: 5
                    field.inputMethodHints: Qt.ImhDigitsOnly
                    onEdited: text => signIn.port = text
                    onSubmitted: page.submit()
                }
                PvText {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: qsTr("Bo'sh qolsa, server manzildagi nomdan topiladi.")
                    color: AppTheme.pv.textSecondary
                    font.pixelSize: Ui.textSmall
                }
            }

            PvText {
                objectName: "accountError"
                visible: signIn.errorText.length > 0
                Layout.fillWidth: true
                Layout.topMargin: Ui.gapM
                wrapMode: Text.Wrap
                text: signIn.errorText
                color: AppTheme.readable(AppTheme.pv.danger, AppTheme.pv.surface)
                font.pixelSize: Ui.textNote
                font.weight: Font.DemiBold
            }

            // The refused certificate, to compare with what the server's owner gave.
            Rectangle {
                objectName: "accountCertificate"
                visible: signIn.fingerprint.length > 0
                Layout.fillWidth: true
                Layout.topMargin: Ui.gapM
                implicitHeight: certificate.implicitHeight + 2 * Ui.gapM
                radius: Ui.radiusM
                color: "transparent"
                border.width: 1.2
                border.color: AppTheme.pv.inputFill
                ColumnLayout {
                    id: certificate
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: Ui.gapM
                    spacing: Ui.gapS
                    PvText {
                        text: qsTr("SHA-256 barmoq izi")
                        color: AppTheme.pv.textSecondary
                        font.pixelSize: Ui.textSmall
                    }
                    TextEdit {
                        objectName: "accountFingerprint"
                        Layout.fillWidth: true
                        readOnly: true
                        selectByMouse: true
                        textFormat: TextEdit.PlainText
                        text: signIn.fingerprintText
                        color: AppTheme.pv.textPrimary
                        selectionColor: AppTheme.pv.primary
                        selectedTextColor: AppTheme.onAccent
                        font.family: "monospace"
                        font.pixelSize: Ui.textNote
                        Accessible.role: Accessible.StaticText
                        Accessible.name: signIn.fingerprint
                    }
                    PvTextButton {
                        objectName: "accountTrust"
                        // Its touch area may reach into the box's margins.
                        Layout.topMargin: -Ui.gapM
                        Layout.bottomMargin: -Ui.gapM
                        Layout.alignment: Qt.AlignRight
                        text: qsTr("Ishonish")
                        enabled: !signIn.busy
                        onClicked: signIn.trust(passwordBox.field.text)
                    }
                }
            }

            Item { Layout.preferredHeight: Ui.gapXl }

            PvButton {
                id: signInButton
                objectName: "accountSignIn"
                text: signIn.step === AccountSignIn.SigningIn ? qsTr("Ulanmoqda...") : qsTr("Kirish")
                // Kept in its colour while it connects, with the spinner.
                enabled: signIn.canSubmit || signIn.step === AccountSignIn.SigningIn
                onClicked: page.submit()
                BusyIndicator {
                    objectName: "accountProgress"
                    anchors.verticalCenter: parent.verticalCenter
                    x: Ui.gapL
                    width: 28
                    height: 28
                    visible: running
                    running: signIn.step === AccountSignIn.SigningIn
                    Material.accent: AppTheme.onAccent
                    Accessible.ignored: true
                }
            }
            Item { Layout.preferredHeight: Ui.gapS }
            PvTextButton {
                objectName: "accountCreate"
                Layout.alignment: Qt.AlignHCenter
                text: signIn.step === AccountSignIn.Registering ? qsTr("Hisob yaratilmoqda...")
                                                                 : qsTr("Yangi hisob yaratish")
                enabled: signIn.canSubmit
                onClicked: signIn.createAccount(passwordBox.field.text)
            }
        }
    }

    // The settings' own question, naming the account and what leaves with it.
    PvConfirmDialog {
        id: signOutDialog
        objectName: "signOutDialog"
        title: qsTr("Chiqish")
        message: signIn.signOutQuestion
        confirmText: qsTr("Chiqish")
        onConfirmed: signIn.signOut()
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Parlavo

// The code step: a hidden field behind five cells; any five digits go on to
// the profile step. The resend countdown ends with the screen.
Page {
    id: page
    objectName: "OtpScreen"
    // The page's name for screen readers.
    Accessible.name: qsTr("Kodni kiriting")
    property string phone
    background: Rectangle { color: AppTheme.pv.surface }

    OtpEntry { id: entry; phone: page.phone }
    ResendCountdown { id: countdown }

    Component.onCompleted: codeField.forceActiveFocus()
    // Keys typed while the page slides in already reach it.
    StackView.onActivating: codeField.forceActiveFocus()
    StackView.onActivated: codeField.forceActiveFocus()

    header: PvAppBar {
        barColor: AppTheme.pv.surface
        foregroundColor: AppTheme.pv.textPrimary
        showBack: true
        background: Rectangle { color: AppTheme.pv.surface }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: Ui.gapXl
        anchors.rightMargin: Ui.gapXl
        spacing: 0

        Item { Layout.preferredHeight: 16 }
        PvText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Kodni kiriting")
            color: AppTheme.pv.textPrimary
            font.pixelSize: Ui.textDisplay
            font.weight: Font.ExtraBold
        }
        Item { Layout.preferredHeight: 8 }
        PvText {
            objectName: "otpSubtitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: entry.subtitle
            color: AppTheme.pv.textSecondary
            font.pixelSize: Ui.textNote
        }
        Item { Layout.preferredHeight: 32 }

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 56

            // Takes the keyboard input; never seen.
            TextField {
                id: codeField
                objectName: "codeField"
                anchors.centerIn: parent
                width: cells.width
                height: cells.height
                opacity: 0
                Accessible.name: qsTr("Tasdiqlash kodi")
                text: entry.code
                inputMethodHints: Qt.ImhDigitsOnly
                cursorVisible: false
                focus: true
                onTextEdited: entry.edit(text)
            }

            Row {
                id: cells
                objectName: "codeCells"
                anchors.centerIn: parent
                Repeater {
                    model: 5
                    Item {
                        id: slot
                        required property int index
                        readonly property int state_: entry.cell(index, entry.filled)
                        width: 60
                        height: 56
                        Rectangle {
                            objectName: "codeCell" + slot.index
                            x: 6
                            width: 48
                            height: 56
                            radius: Ui.radiusM
                            color: "transparent"
                            border.width: slot.state_ === OtpEntry.Next ? 2 : 1.2
                            border.color: slot.state_ === OtpEntry.Filled
                                          ? AppTheme.tint(AppTheme.pv.primary, 0.5)
                                          : (slot.state_ === OtpEntry.Next ? AppTheme.pv.primary : AppTheme.pv.inputFill)
                            Behavior on border.width { NumberAnimation { duration: 150 } }
                            Behavior on border.color { ColorAnimation { duration: 150 } }
                            PvText {
                                anchors.centerIn: parent
                                text: entry.code.charAt(slot.index)
                                color: AppTheme.pv.textPrimary
                                font.pixelSize: Ui.textHeadline
                                font.weight: Font.Bold
                                opacity: text.length > 0 ? 1 : 0
                                Behavior on opacity { NumberAnimation { duration: 150 } }
                            }
                        }
                    }
                }
                TapHandler { onTapped: codeField.forceActiveFocus() }
            }
        }
        Item { Layout.preferredHeight: 24 }

        // The area starts right at its gap: the countdown's text at its top,
        // the button's visible shape too (its touch area reaches above).
        Item {
            objectName: "resendArea"
            Layout.fillWidth: true
            Layout.preferredHeight: countdown.canResend ? resendButton.height - resendButton.topInset : countdownText.height
            PvText {
                id: countdownText
                objectName: "resendCountdown"
                anchors.top: parent.top
                anchors.horizontalCenter: parent.horizontalCenter
                visible: !countdown.canResend
                text: countdown.text
                color: AppTheme.pv.textSecondary
                font.pixelSize: Ui.textNote
            }
            Button {
                id: resendButton
                objectName: "resendButton"
                anchors.top: parent.top
                anchors.topMargin: -topInset
                anchors.horizontalCenter: parent.horizontalCenter
                visible: countdown.canResend
                flat: true
                text: qsTr("Kodni qayta yuborish")
                Accessible.name: text
                Accessible.onPressAction: clicked()
                FocusMark {
                    shown: resendButton.visualFocus
                    radius: Ui.radiusS
                }
                Material.foreground: AppTheme.pv.primary
                font.family: AppTheme.fontFamily
                font.weight: Font.DemiBold
                font.capitalization: Font.MixedCase
                onClicked: countdown.resend()
            }
        }
        Item { Layout.preferredHeight: 8 }
        PvText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("Demo rejim: istalgan 5 raqamni kiriting")
            color: AppTheme.readable(AppTheme.tint(AppTheme.pv.textSecondary, 0.7), AppTheme.pv.surface)
            font.pixelSize: Ui.textCaption
        }
        Item { Layout.fillHeight: true }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlavo

// The demonstration wallet: the balance card, the top-up form and the
// history. What the user types lives as long as the page; the balance and
// history belong to the wallet.
Page {
    id: screen
    objectName: "WalletScreen"
    // The page's name for screen readers.
    Accessible.name: qsTr("Hamyon")

    TopUpForm {
        id: form
        onToppedUp: doneSheet.open()
    }
    WalletSummary { id: summary }
    WalletHistoryModel { id: history }

    background: Rectangle { color: AppTheme.groupedBackground }

    header: PvAppBar { title: qsTr("Hamyon") }

    // Keys typed while the page slides in already reach it.
    StackView.onActivating: amountField.forceActiveFocus()
    StackView.onActivated: amountField.forceActiveFocus()

    FocusReveal { flickable: page }

    BounceFlickable {
        id: page
        objectName: "walletPage"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * Ui.gapL

        ColumnLayout {
            id: column
            x: (page.width - width) / 2
            y: Ui.gapL
            width: Math.min(page.width - 2 * Ui.gapL, Ui.readableWidth)
            spacing: 0

            BalanceCard {
                objectName: "balanceCard"
                Layout.fillWidth: true
                balanceText: summary.balanceText
                holderName: summary.holderName
            }

            WalletCard {
                objectName: "topUpCard"
                Layout.fillWidth: true
                Layout.topMargin: 20
                title: qsTr("Hisobni to'ldirish")

                Flow {
                    Layout.fillWidth: true
                    Layout.leftMargin: Ui.gapL
                    Layout.rightMargin: Ui.gapL
                    spacing: Ui.gapS
                    Repeater {
                        model: form.presets
                        delegate: AmountChip {
                            required property var modelData
                            required property int index
                            objectName: "chip_" + modelData.value
                            text: modelData.label
                            selected: form.selectedPreset === index
                            onClicked: form.choosePreset(index)
                        }
                    }
                }

                Rectangle {
                    objectName: "amountBox"
                    Layout.fillWidth: true
                    Layout.leftMargin: Ui.gapL
                    Layout.rightMargin: Ui.gapL
                    Layout.topMargin: Ui.gapL
                    implicitHeight: 54
                    radius: Ui.radiusL
                    color: "transparent"
                    border.width: 1.3
                    border.color: form.hasAmount ? AppTheme.pv.primary : AppTheme.pv.inputFill

                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: Ui.gapL
                        anchors.rightMargin: Ui.gapL
                        spacing: Ui.gapS
                        PvTextField {
                            id: amountField
                            objectName: "amountField"
                            Layout.fillWidth: true
                            focus: true
                            text: form.text
                            placeholderText: qsTr("Summa kiriting")
                            inputMethodHints: Qt.ImhDigitsOnly
                            font.pixelSize: 18
                            font.weight: Font.Bold
                            onTextEdited: cursorPosition = form.edit(text)
                            onAccepted: if (form.canConfirm) form.topUp()
                        }
                        PvText {
                            text: qsTr("so'm")
                            color: AppTheme.pv.textSecondary
                            font.pixelSize: Ui.textBody
                            font.weight: Font.DemiBold
                        }
                    }
                }

                PvText {
                    Layout.leftMargin: Ui.gapL
                    Layout.topMargin: 18
                    Layout.bottomMargin: Ui.gapXs
                    text: qsTr("To'lov usuli")
                    color: AppTheme.pv.textSecondary
                    font.pixelSize: Ui.textSmall
                    font.weight: Font.DemiBold
                }

                Repeater {
                    model: form.methods.length
                    delegate: PayMethodRow {
                        // By place: a new language renews the row, never the delegate.
                        required property int index
                        readonly property var modelData: form.methods[index]
                        objectName: "method_" + modelData.id
                        Layout.fillWidth: true
                        methodId: modelData.id
                        label: modelData.label
                        iconName: modelData.icon
                        tone: modelData.color
                        toneLight: modelData.tileTop
                        selected: form.selectedMethod === modelData.id
                        onChosen: fromRow => form.chooseMethod(modelData.id, fromRow)
                    }
                }

                PvButton {
                    objectName: "confirmButton"
                    Layout.fillWidth: true
                    Layout.margins: Ui.gapL
                    enabled: form.canConfirm
                    text: form.confirmText
                    Keys.onReturnPressed: form.topUp()
                    Keys.onEnterPressed: form.topUp()
                    onClicked: form.topUp()
                }
            }

            WalletCard {
                objectName: "historyCard"
                Layout.fillWidth: true
                Layout.topMargin: Ui.gapL
                title: qsTr("Tranzaksiyalar tarixi")

                PvText {
                    objectName: "emptyHistory"
                    Layout.fillWidth: true
                    Layout.margins: Ui.gapL
                    visible: history.count === 0
                    text: qsTr("Hozircha tranzaksiyalar yo'q")
                    color: AppTheme.pv.textSecondary
                    horizontalAlignment: Text.AlignHCenter
                }
                Repeater {
                    model: history
                    delegate: WalletTxRow {
                        required property int index
                        objectName: "txRow_" + index
                        Layout.fillWidth: true
                        showDivider: index < history.count - 1
                    }
                }
                Item { implicitHeight: 6 }
            }
        }
    }

    TopUpDoneSheet {
        id: doneSheet
        message: form.doneText
        onClosed: amountField.forceActiveFocus()
    }
}

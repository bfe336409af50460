pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Parlavo

// First sign-in step: the country and the national number, grouped while
// typing; "Davom etish" or Enter goes on to the code step.
Page {
    id: page
    objectName: "PhoneScreen"
    // The page's name for screen readers.
    Accessible.name: qsTr("Telefon raqamingiz")
    background: Rectangle { color: AppTheme.pv.surface }

    PhoneEntry { id: entry }

    Component.onCompleted: phoneField.forceActiveFocus()
    // Keys typed while the page slides in already reach it.
    StackView.onActivating: phoneField.forceActiveFocus()
    StackView.onActivated: phoneField.forceActiveFocus()

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: Ui.gapXl
        anchors.rightMargin: Ui.gapXl
        anchors.bottomMargin: Ui.gapXl
        spacing: 0

        Item { Layout.preferredHeight: 48 }
        Image {
            objectName: "phoneIcon"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 72
            Layout.preferredHeight: 72
            source: "qrc:/assets/branding/icon.png"
            sourceSize.width: 144
            sourceSize.height: 144
            smooth: true
            mipmap: true
            // Drawn as a rounded square with a quarter-side radius: 18 at 72.
            Accessible.ignored: true
        }
        Item { Layout.preferredHeight: 24 }
        PvText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Telefon raqamingiz")
            color: AppTheme.pv.textPrimary
            font.pixelSize: Ui.textDisplay
            font.weight: Font.ExtraBold
        }
        Item { Layout.preferredHeight: 8 }
        PvText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("Tasdiqlash kodi SMS orqali yuboriladi")
            color: AppTheme.pv.textSecondary
            font.pixelSize: Ui.textNote
        }
        Item { Layout.preferredHeight: 32 }

        // The country selector.
        Rectangle {
            id: countryBox
            objectName: "countrySelector"
            Layout.fillWidth: true
            implicitHeight: 52
            radius: Ui.radiusM
            color: countryTap.pressed ? AppTheme.tint(AppTheme.pv.inputFill, 0.5) : "transparent"
            border.width: 1.2
            border.color: AppTheme.pv.inputFill
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Davlatni tanlash: %1").arg(entry.countryName)
            Accessible.onPressAction: countrySheet.open()
            // Reached by Tab only (a click never focuses it), so focus here is the keyboard's.
            activeFocusOnTab: true
            Keys.onSpacePressed: countrySheet.open()
            Keys.onReturnPressed: countrySheet.open()
            Keys.onEnterPressed: countrySheet.open()
            FocusMark {
                shown: countryBox.activeFocus
                radius: countryBox.radius
            }

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 14
                anchors.rightMargin: 10
                spacing: 0
                PvText {
                    objectName: "countryFlag"
                    text: entry.flag
                    font.pixelSize: Ui.textHeadline
                }
                Item { Layout.preferredWidth: 12 }
                PvText {
                    objectName: "countryName"
                    Layout.fillWidth: true
                    text: entry.countryName
                    elide: Text.ElideRight
                    color: AppTheme.pv.textPrimary
                    font.pixelSize: Ui.textBody
                }
                PvIcon {
                    name: "keyboard_arrow_down"
                    color: AppTheme.pv.textSecondary
                }
            }
            MouseArea {
                id: countryTap
                anchors.fill: parent
                onClicked: countrySheet.open()
            }
        }
        Item { Layout.preferredHeight: 12 }

        // The number box: code, a divider and the grouped field.
        Rectangle {
            objectName: "numberBox"
            Layout.fillWidth: true
            implicitHeight: 56
            radius: Ui.radiusM
            color: "transparent"
            border.width: 1.4
            border.color: AppTheme.pv.primary

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 14
                anchors.rightMargin: 14
                spacing: 0
                PvText {
                    objectName: "countryCode"
                    text: entry.code
                    color: AppTheme.pv.textPrimary
                    font.pixelSize: Ui.textTitle
                    font.weight: Font.DemiBold
                }
                Item { Layout.preferredWidth: 10 }
                Rectangle {
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 24
                    color: AppTheme.pv.inputFill
                }
                Item { Layout.preferredWidth: 10 }
                TextField {
                    id: phoneField
                    objectName: "phoneField"
                    Layout.fillWidth: true
                    Accessible.name: qsTr("Telefon raqami")
                    placeholderText: entry.hint
                    placeholderTextColor: AppTheme.pv.textSecondary
                    text: entry.text
                    color: AppTheme.pv.textPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: Ui.textTitle
                    font.weight: Font.DemiBold
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                    background: null
                    leftPadding: 0
                    rightPadding: 0
                    topPadding: 0
                    bottomPadding: 0
                    focus: true
                    onTextEdited: entry.edit(text)
                    onAccepted: entry.next()
                }
            }
        }

        Item { Layout.fillHeight: true }

        PvButton {
            objectName: "phoneContinue"
            Layout.fillWidth: true
            text: qsTr("Davom etish")
            enabled: entry.valid
            onClicked: entry.next()
        }
        // The second, quieter way in: an account on a chat server.
        PvTextButton {
            objectName: "phoneAccount"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Ui.gapS
            Layout.bottomMargin: -Ui.gapS
            text: qsTr("Hisob bilan kirish")
            onClicked: Router.push("/auth/account")
        }
    }

    PvBottomSheet {
        id: countrySheet
        objectName: "countrySheet"
        // Known up front, so the rise animation ends at the full height.
        height: topPadding + 44 + entry.countries.length * 52 + bottomPadding
        onClosed: phoneField.forceActiveFocus()

        // The content is referred to by id; deferring it would only save work before the first open.
        // qmllint disable deferred-property-id
        contentItem: Column {
        // qmllint enable deferred-property-id
            spacing: 0
            PvText {
                x: 20
                height: 44
                verticalAlignment: Text.AlignVCenter
                text: qsTr("Davlatni tanlang")
                color: AppTheme.pv.textPrimary
                font.pixelSize: Ui.textHeader
                font.weight: Font.Bold
            }
            Repeater {
                model: entry.countries.length
                ItemDelegate {
                    id: row
                    // By place: a new language renews the row, never the delegate.
                    readonly property var modelData: entry.countries[index]
                    required property int index
                    objectName: "countryRow" + index
                    width: countrySheet.width
                    height: 52
                    Accessible.name: modelData.name
                    Accessible.onPressAction: clicked()
                    focusPolicy: Qt.StrongFocus // delegates take none by default; Tab must reach them
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    FocusMark {
                        shown: row.visualFocus
                    }
                    onClicked: {
                        entry.chooseCountry(index)
                        countrySheet.close()
                    }
                    contentItem: RowLayout {
                        spacing: Ui.gapL
                        PvText {
                            text: row.modelData.flag
                            font.pixelSize: Ui.textDisplay
                        }
                        PvText {
                            Layout.fillWidth: true
                            text: row.modelData.name
                            color: AppTheme.pv.textPrimary
                            font.pixelSize: Ui.textBody
                        }
                        PvText {
                            text: row.modelData.code
                            color: AppTheme.pv.textSecondary
                            font.pixelSize: Ui.textBody
                        }
                    }
                    leftPadding: 20
                    rightPadding: 20
                }
            }
        }
    }
}

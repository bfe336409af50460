pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlavo

// The signed-in user's own page and the hub of the settings: a profile header
// that collapses into the app bar as the page scrolls, the account, settings
// and help cards, and signing out.
Page {
    id: screen
    objectName: "SettingsScreen"
    // The page's name for screen readers.
    Accessible.name: qsTr("Sozlamalar")

    readonly property int expandedHeight: 200
    readonly property int collapsedHeight: Ui.barHeight
    // 0 expanded, 1 collapsed.
    readonly property real collapse: Math.max(0, Math.min(1, flick.contentY / (expandedHeight - collapsedHeight)))

    SettingsActions { id: actions }

    background: Rectangle { color: AppTheme.groupedBackground }

    BounceFlickable {
        id: flick
        objectName: "settingsList"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight

        ColumnLayout {
            id: content
            x: (flick.width - width) / 2
            width: Math.min(flick.width, Ui.readableWidth + 2 * Ui.gapM)
            spacing: Ui.gapM

            // The first card stands 12 below the expanded header.
            Item { Layout.preferredHeight: screen.expandedHeight }

            SettingsCard {
                objectName: "accountCard"
                Layout.leftMargin: Ui.gapM
                Layout.rightMargin: Ui.gapM
                title: qsTr("Hisob")
                SettingsRow {
                    objectName: "addressRow"
                    visible: actions.onServer
                    iconName: "alternate_email"
                    title: actions.addressText
                    subtitle: actions.addressLabel
                    onClicked: actions.copyAddress()
                }
                SettingsRow {
                    objectName: "phoneRow"
                    visible: !actions.onServer
                    iconName: "phone"
                    title: actions.phoneText
                    subtitle: qsTr("Telefon raqam")
                    onClicked: actions.soon(qsTr("Raqamni o'zgartirish"))
                }
                SettingsRow {
                    objectName: "usernameRow"
                    visible: !actions.onServer
                    iconName: "alternate_email"
                    title: actions.usernameText
                    subtitle: qsTr("Username")
                    onClicked: actions.soon(qsTr("Username"))
                }
                SettingsRow {
                    objectName: "bioRow"
                    iconName: "info"
                    title: actions.bioText
                    subtitle: qsTr("Bio")
                    onClicked: actions.soon(qsTr("Bio"))
                }
                SettingsRow {
                    objectName: "walletRow"
                    iconName: "account_balance_wallet"
                    title: qsTr("Hamyon")
                    trailing: qsTr("to'ldirish")
                    chevron: true
                    onClicked: actions.open("/wallet")
                }
            }

            SettingsCard {
                objectName: "settingsCard"
                Layout.leftMargin: Ui.gapM
                Layout.rightMargin: Ui.gapM
                title: qsTr("Sozlamalar")
                SettingsRow {
                    objectName: "chatSettingsRow"
                    iconName: "chat_bubble"
                    title: qsTr("Chat sozlamalari")
                    chevron: true
                    onClicked: actions.open("/settings/chat")
                }
                SettingsRow {
                    objectName: "themeRow"
                    iconName: "dark_mode"
                    title: qsTr("Tungi rejim")
                    trailing: actions.themeModeName
                    onClicked: themeSheet.open()
                }
                SettingsRow {
                    objectName: "privacyRow"
                    iconName: "lock"
                    title: qsTr("Maxfiylik va xavfsizlik")
                    chevron: true
                    onClicked: actions.open("/settings/privacy")
                }
                SettingsRow {
                    objectName: "notificationsRow"
                    iconName: "notifications"
                    title: qsTr("Bildirishnomalar va ovozlar")
                    chevron: true
                    onClicked: actions.open("/settings/notifications")
                }
                SettingsRow {
                    objectName: "dataRow"
                    iconName: "storage"
                    title: qsTr("Ma'lumotlar va xotira")
                    chevron: true
                    onClicked: actions.open("/settings/data")
                }
                SettingsRow {
                    objectName: "languageRow"
                    iconName: "language"
                    title: qsTr("Til")
                    trailing: actions.languageName
                    chevron: true
                    onClicked: actions.open("/settings/language")
                }
                SettingsRow {
                    objectName: "devicesRow"
                    iconName: "devices"
                    title: qsTr("Qurilmalar")
                    chevron: true
                    onClicked: actions.open("/settings/devices")
                }
            }

            SettingsCard {
                objectName: "helpCard"
                Layout.leftMargin: Ui.gapM
                Layout.rightMargin: Ui.gapM
                title: qsTr("Yordam")
                SettingsRow {
                    objectName: "askRow"
                    iconName: "help"
                    title: qsTr("Savol berish")
                    onClicked: actions.soon(qsTr("Yordam markazi"))
                }
                SettingsRow {
                    objectName: "aboutRow"
                    iconName: "verified"
                    title: qsTr("Parlavo haqida")
                    onClicked: aboutDialog.open()
                }
            }

            SettingsCard {
                Layout.leftMargin: Ui.gapM
                Layout.rightMargin: Ui.gapM
                SettingsRow {
                    objectName: "signOutRow"
                    iconName: "logout"
                    title: qsTr("Chiqish")
                    danger: true
                    onClicked: signOutDialog.open()
                }
            }

            PvText {
                objectName: "settingsFooter"
                Layout.fillWidth: true
                Layout.topMargin: Ui.gapS
                Layout.bottomMargin: Ui.gapXl
                horizontalAlignment: Text.AlignHCenter
                text: actions.footer
                color: AppTheme.readable(AppTheme.tint(AppTheme.pv.textSecondary, 0.7), AppTheme.groupedBackground)
                font.pixelSize: Ui.textCaption
            }
        }
    }

    // The header sits over the list: it shrinks with the scroll down to the
    // bar and grows with an overscroll at the top.
    Rectangle {
        id: header
        objectName: "settingsHeader"
        width: parent.width
        height: Math.max(screen.collapsedHeight, screen.expandedHeight - flick.contentY)
        color: AppTheme.pv.headerBg
        clip: true

        Column {
            objectName: "headerProfile"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 20 - flick.contentY / 2
            spacing: 6
            opacity: Math.max(0, 1 - screen.collapse * 1.6)
            visible: opacity > 0

            PvAvatar {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 86
                outlined: true
                user: MeProvider.user
                showOnline: false
            }
            PvText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("onlayn")
                color: AppTheme.readable(AppTheme.tint(AppTheme.pv.onHeader, 0.75), AppTheme.pv.headerBg)
                font.pixelSize: Ui.textSmall
            }
        }

        PvText {
            objectName: "headerTitle"
            // In a wide pane the name starts where the cards' texts start.
            x: Math.max(56, content.x + 2 * Ui.gapM)
            width: parent.width - x - Ui.barHeight
            anchors.bottom: parent.bottom
            // 12 from the bottom when expanded; collapsed, on the icons' centre line.
            anchors.bottomMargin: 12 + (Ui.barHeight / 2 - height / 2 - 12) * screen.collapse
            text: MeProvider.fullName
            color: AppTheme.pv.onHeader
            font.pixelSize: Ui.textHeader + (Ui.textHeadline - Ui.textHeader) * (1 - screen.collapse)
            font.weight: Font.Bold
            elide: Text.ElideRight
        }

        PvIconButton {
            objectName: "settingsBack"
            visible: Router.backShown
            x: 4
            y: 4
            iconName: "arrow_back"
            color: AppTheme.pv.onHeader
            accessibleName: qsTr("Orqaga")
            onClicked: Router.pop()
        }
        PvIconButton {
            objectName: "editProfile"
            anchors.right: parent.right
            anchors.rightMargin: 4
            y: 4
            iconName: "edit"
            color: AppTheme.pv.onHeader
            accessibleName: qsTr("Profilni tahrirlash")
            onClicked: actions.soon(qsTr("Profilni tahrirlash"))
        }
    }

    ThemeModeSheet {
        id: themeSheet
        settings: actions
    }

    AboutDialog { id: aboutDialog }

    PvConfirmDialog {
        id: signOutDialog
        objectName: "signOutDialog"
        focus: true
        title: qsTr("Chiqish")
        message: actions.signOutQuestion
        confirmText: qsTr("Chiqish")
        onConfirmed: actions.signOut()
    }

}

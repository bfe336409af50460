pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Parlavo

// Another person's profile: the header with the avatar (which flies in from
// the chat header when opened from a chat), name, presence and four actions,
// the contact details that apply, and the shared-media tabs.
Page {
    id: screen
    objectName: "UserProfileScreen"
    // The page's name for screen readers.
    Accessible.name: profile.user.fullName
    required property string userId
    property string fromChatId

    UserProfile {
        id: profile
        userId: screen.userId
        fromChatId: screen.fromChatId
    }

    background: Rectangle { color: AppTheme.groupedBackground }

    header: PvAppBar {
        PvIconButton {
            id: menuButton
            objectName: "profileMenuButton"
            iconName: "more_vert"
            color: AppTheme.pv.onHeader
            accessibleName: qsTr("Menyu")
            onClicked: menu.popup(menuButton, menuButton.width - menu.width, menuButton.height)
        }
    }

    PvMenu {
        id: menu
        objectName: "profileMenu"
        Instantiator {
            model: profile.menuItems.length
            delegate: MenuItem {
                // By place: a new language renews the row, never the delegate.
                required property int index
                readonly property var modelData: profile.menuItems[index]
                objectName: "menu_" + modelData.key
                text: modelData.label
                Accessible.name: modelData.label
                Accessible.onPressAction: clicked()
                onTriggered: profile.runMenuItem(modelData.key)
            }
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }

    BounceFlickable {
        id: flick
        objectName: "profileList"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight

        ColumnLayout {
            id: content
            width: flick.width
            spacing: 0

            Rectangle {
                objectName: "profileHeader"
                Layout.fillWidth: true
                implicitHeight: headerColumn.implicitHeight + Ui.gapXl
                color: AppTheme.pv.headerBg

                ColumnLayout {
                    id: headerColumn
                    width: parent.width
                    spacing: 0

                    PvAvatar {
                        id: avatar
                        objectName: "profileAvatar"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: Ui.gapS
                        size: 96
                        outlined: true
                        user: profile.user
                        showOnline: false
                        heroTag: profile.heroTag
                        Accessible.ignored: false
                        Accessible.role: Accessible.Button
                        Accessible.name: qsTr("Rasmni ko'rish")
                        Accessible.onPressAction: viewer.open()
                        TapHandler { onTapped: viewer.open() }
                    }
                    PvText {
                        objectName: "profileName"
                        Layout.fillWidth: true
                        Layout.topMargin: Ui.gapM
                        Layout.leftMargin: Ui.gapL
                        Layout.rightMargin: Ui.gapL
                        horizontalAlignment: Text.AlignHCenter
                        text: profile.user.fullName
                        color: AppTheme.pv.onHeader
                        font.pixelSize: 20
                        font.weight: Font.ExtraBold
                        elide: Text.ElideRight
                    }
                    PvText {
                        objectName: "profilePresence"
                        Layout.fillWidth: true
                        Layout.topMargin: Ui.gapXs
                        horizontalAlignment: Text.AlignHCenter
                        text: profile.presence
                        color: AppTheme.readable(profile.online ? AppTheme.pv.success : AppTheme.tint(AppTheme.pv.onHeader, 0.7), AppTheme.pv.headerBg)
                        font.pixelSize: Ui.textNote
                    }
                    Row {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: Ui.gapL
                        spacing: Ui.gapL
                        Repeater {
                            model: profile.actions.length
                            delegate: AbstractButton {
                                id: action
                                // By place: a new language renews the row, never the delegate.
                                required property int index
                                readonly property var modelData: profile.actions[index]
                                objectName: "action_" + modelData.key
                                implicitWidth: 64
                                implicitHeight: actionColumn.implicitHeight
                                focusPolicy: Qt.StrongFocus
                                Accessible.role: Accessible.Button
                                Accessible.name: modelData.label
                                Accessible.onPressAction: clicked()
                                Keys.onReturnPressed: clicked()
                                Keys.onEnterPressed: clicked()
                                onClicked: profile.runAction(modelData.key)

                                Column {
                                    id: actionColumn
                                    width: parent.width
                                    spacing: 6
                                    Rectangle {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        width: 52
                                        height: 52
                                        radius: 26
                                        color: AppTheme.tint(AppTheme.pv.onHeader, action.down ? 0.22 : 0.12)
                                        border.width: action.visualFocus ? 2 : 0
                                        border.color: AppTheme.pv.onHeader
                                        PvIcon {
                                            anchors.centerIn: parent
                                            name: action.modelData.icon
                                            color: AppTheme.pv.onHeader
                                        }
                                    }
                                    PvText {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        text: action.modelData.label
                                        color: AppTheme.readable(AppTheme.tint(AppTheme.pv.onHeader, 0.85), AppTheme.pv.headerBg)
                                        font.pixelSize: Ui.textCaption
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Rectangle {
                objectName: "detailsCard"
                Layout.fillWidth: true
                Layout.margins: Ui.gapM
                implicitHeight: details.implicitHeight
                radius: Ui.radiusM
                color: AppTheme.pv.surface

                ColumnLayout {
                    id: details
                    width: parent.width
                    spacing: 0
                    Repeater {
                        model: profile.detailRows.length
                        delegate: ColumnLayout {
                            id: detail
                            // By place: a new language renews the row, never the delegate.
                            readonly property var modelData: profile.detailRows[index]
                            required property int index
                            objectName: "detail_" + modelData.key
                            Layout.fillWidth: true
                            spacing: 0
                            Rectangle {
                                objectName: "detailDivider"
                                visible: detail.index > 0
                                Layout.fillWidth: true
                                Layout.leftMargin: 56
                                implicitHeight: 1
                                color: AppTheme.pv.inputFill
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                Layout.preferredHeight: 64
                                Layout.leftMargin: Ui.gapL
                                Layout.rightMargin: Ui.gapL
                                spacing: 0
                                PvIcon {
                                    Layout.preferredWidth: 40
                                    horizontalAlignment: Text.AlignLeft
                                    name: detail.modelData.icon
                                    color: AppTheme.pv.textSecondary
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: Ui.gapXxs
                                    PvText {
                                        objectName: "detailTitle"
                                        Layout.fillWidth: true
                                        text: detail.modelData.title
                                        color: detail.modelData.titleInPrimary ? AppTheme.pv.primary : AppTheme.pv.textPrimary
                                        wrapMode: Text.Wrap
                                    }
                                    PvText {
                                        Layout.fillWidth: true
                                        text: detail.modelData.subtitle
                                        color: AppTheme.pv.textSecondary
                                        font.pixelSize: Ui.textSmall
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Rectangle {
                objectName: "mediaCard"
                Layout.fillWidth: true
                Layout.leftMargin: Ui.gapM
                Layout.rightMargin: Ui.gapM
                Layout.bottomMargin: Ui.gapM
                implicitHeight: tabs.implicitHeight + pager.height
                radius: Ui.radiusM
                color: AppTheme.pv.surface
                clip: true

                TabBar {
                    id: tabs
                    objectName: "mediaTabs"
                    Accessible.name: qsTr("Umumiy media")
                    width: parent.width
                    currentIndex: pager.currentIndex
                    background: null
                    Material.accent: AppTheme.pv.primary
                    Repeater {
                        model: profile.mediaTabs.length
                        delegate: TabButton {
                            id: tab
                            // By place: a new language renews the row, never the delegate.
                            readonly property var modelData: profile.mediaTabs[index]
                            required property int index
                            objectName: "tab_" + modelData.key
                            text: modelData.label
                            Accessible.name: modelData.label
                            Keys.onLeftPressed: event => event.accepted = ArrowFocus.step(tab, -1)
                            Keys.onRightPressed: event => event.accepted = ArrowFocus.step(tab, 1)
                            FocusMark {
                                shown: tab.visualFocus
                            }
                            contentItem: PvText {
                                text: tab.text
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                color: tab.checked ? AppTheme.pv.primary : AppTheme.pv.textSecondary
                                font.pixelSize: Ui.textNote
                                font.weight: Font.DemiBold
                            }
                            onClicked: pager.currentIndex = index
                        }
                    }
                }

                SwipeView {
                    id: pager
                    objectName: "mediaPager"
                    Accessible.name: qsTr("Umumiy media")
                    anchors.top: tabs.bottom
                    width: parent.width
                    height: 160
                    clip: true
                    Repeater {
                        model: profile.mediaTabs.length
                        delegate: Item {
                            id: page
                            // By place: a new language renews the row, never the delegate.
                            required property int index
                            readonly property var modelData: profile.mediaTabs[index]
                            objectName: "mediaPage_" + modelData.key
                            Column {
                                anchors.centerIn: parent
                                spacing: Ui.gapS
                                PvIcon {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    name: page.modelData.icon
                                    size: 36
                                    color: AppTheme.pv.textSecondary
                                    opacity: 0.5
                                }
                                PvText {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: page.modelData.empty
                                    color: AppTheme.pv.textSecondary
                                    font.pixelSize: Ui.textNote
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    AvatarViewer {
        id: viewer
        user: profile.user
    }

}

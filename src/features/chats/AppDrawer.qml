pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlavo

// The side panel of the chat list: the signed-in user with the appearance
// switch, the entries, and the version line. Pulled in from the left edge or
// opened by the menu button.
Drawer {
    id: drawer
    objectName: "appDrawer"
    edge: Qt.LeftEdge
    width: Math.min(304, (parent ? parent.width : 360) * 0.85)
    height: parent ? parent.height : 0
    padding: 0
    // Takes the keyboard while open, so Esc closes it and Tab stays inside.
    focus: true

    DrawerActions { id: actions }

    background: Rectangle { color: AppTheme.pv.surface }
    // Dims with black like the sheets and dialogs; the style's dark overlay
    // would lighten the page behind.
    Overlay.modal: Rectangle { color: AppTheme.scrim }

    // The content is referred to by id; deferring it would only save work before the first open.
    // qmllint disable deferred-property-id
    contentItem: ColumnLayout {
    // qmllint enable deferred-property-id
        spacing: 0

        Rectangle {
            objectName: "drawerHeader"
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight + 32
            color: AppTheme.pv.headerBg

            ColumnLayout {
                id: header
                anchors.fill: parent
                anchors.margins: Ui.gapL
                spacing: 0

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    PvAvatarSelf {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                    }
                    PvIconButton {
                        objectName: "appearanceButton"
                        Layout.alignment: Qt.AlignTop | Qt.AlignRight
                        iconName: actions.appearanceIcon
                        color: AppTheme.pv.onHeader
                        accessibleName: actions.appearanceName
                        ToolTip.text: actions.appearanceTooltip
                        onClicked: actions.toggleAppearance()
                    }
                }
                PvText {
                    objectName: "drawerName"
                    Layout.fillWidth: true
                    Layout.topMargin: 10
                    text: MeProvider.fullName
                    color: AppTheme.pv.onHeader
                    font.pixelSize: Ui.textTitle
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                }
                PvText {
                    objectName: "drawerPhone"
                    Layout.fillWidth: true
                    Layout.topMargin: Ui.gapXxs
                    text: actions.phoneText
                    color: AppTheme.readable(AppTheme.tint(AppTheme.pv.onHeader, 0.75), AppTheme.pv.headerBg)
                    font.pixelSize: Ui.textSmall
                }
            }
        }

        BounceListView {
            objectName: "drawerEntries"
            Layout.fillWidth: true
            Layout.fillHeight: true
            topMargin: 8
            bottomMargin: 8
            model: actions.entries.length
            delegate: Column {
                id: item
                // By place: a new language renews the row, never the delegate.
                required property int index
                readonly property var modelData: actions.entries[index]
                width: ListView.view.width

                Item {
                    visible: item.modelData.dividerBefore
                    width: parent.width
                    height: 16
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        height: 1
                        color: AppTheme.pv.inputFill
                    }
                }
                ItemDelegate {
                    id: entry
                    objectName: "drawer_" + item.modelData.key
                    width: parent.width
                    implicitHeight: 48
                    leftPadding: Ui.gapL
                    rightPadding: Ui.gapL
                    Accessible.name: item.modelData.label
                    Accessible.onPressAction: clicked()
                    focusPolicy: Qt.StrongFocus // delegates take none by default; Tab must reach them
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    FocusMark {
                        shown: entry.visualFocus
                    }
                    contentItem: RowLayout {
                        spacing: 0
                        PvIcon {
                            Layout.preferredWidth: 40
                            horizontalAlignment: Text.AlignLeft
                            name: item.modelData.icon
                            color: AppTheme.pv.textSecondary
                        }
                        PvText {
                            Layout.fillWidth: true
                            Layout.leftMargin: Ui.gapL
                            text: item.modelData.label
                            color: AppTheme.pv.textPrimary
                            font.pixelSize: Ui.textBody
                            elide: Text.ElideRight
                        }
                    }
                    onClicked: {
                        drawer.close()
                        actions.activate(item.modelData.key)
                    }
                }
            }
        }

        PvText {
            objectName: "drawerFooter"
            Layout.fillWidth: true
            Layout.margins: 16
            text: actions.footer
            color: AppTheme.readable(AppTheme.tint(AppTheme.pv.textSecondary, 0.7), AppTheme.pv.surface)
            font.pixelSize: Ui.textCaption
        }
    }
}

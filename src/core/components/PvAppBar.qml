pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlavo

// The header of a page: headerBg, onHeader text and icons, title at the start.
ToolBar {
    id: bar
    property string title
    property bool showBack: Router.backShown
    property color barColor: AppTheme.pv.headerBg
    property color foregroundColor: AppTheme.pv.onHeader
    default property alias actions: actionRow.data
    property alias leading: leadingSlot.data
    property alias titleItem: titleSlot.data
    // A fixed width for the back button's area, with the title right after
    // it; 0 keeps the button's own width and the usual gaps.
    property real leadingWidth: 0

    implicitHeight: 56
    // A hairline shadow in the light theme only (elevation 0.5 vs 0).
    background: Rectangle {
        color: bar.barColor
        Rectangle {
            anchors.top: parent.bottom
            width: parent.width
            height: 1
            color: AppTheme.barShadow
            visible: !AppTheme.dark
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: bar.leadingWidth > 0 ? 0 : Ui.gapXs
        anchors.rightMargin: Ui.gapXs
        spacing: bar.leadingWidth > 0 ? 0 : Ui.gapXs

        Item {
            id: leadingSlot
            implicitWidth: childrenRect.width
            implicitHeight: 48
            visible: children.length > 0
        }
        PvIconButton {
            visible: bar.showBack && leadingSlot.children.length === 0
            Layout.preferredWidth: bar.leadingWidth > 0 ? bar.leadingWidth : implicitWidth
            iconName: "arrow_back"
            color: bar.foregroundColor
            accessibleName: qsTr("Orqaga")
            onClicked: Router.pop()
        }
        Item {
            id: titleSlot
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: bar.showBack || leadingSlot.children.length > 0 ? (bar.leadingWidth > 0 ? 0 : 4) : 12
            PvText {
                visible: titleSlot.children.length === 1
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                text: bar.title
                color: bar.foregroundColor
                font.pixelSize: Ui.textHeader
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
        }
        Row {
            id: actionRow
            spacing: 0
        }
    }
}

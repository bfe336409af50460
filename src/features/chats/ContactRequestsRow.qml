pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Layouts
import Parlavo

// The quiet row at the top of an account's chat list while people wait for
// an answer to their contact requests: the count, and their page on a tap.
ItemDelegate {
    id: row
    required property string badgeText
    required property string accessibleName
    // Its page is open beside the list.
    property bool selected: false

    objectName: "contactRequestsRow"
    Accessible.name: row.accessibleName
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    // Reached by Tab like the chat rows; a click leaves focus where it was.
    focusPolicy: Qt.TabFocus
    padding: 0
    implicitHeight: 56

    background: Rectangle {
        color: row.selected ? Qt.tint(AppTheme.pv.surface, AppTheme.tint(AppTheme.pv.primary, 0.12)) : AppTheme.pv.surface
        Ripple {
            width: parent.width
            height: parent.height
            clip: true
            pressed: row.pressed
            anchor: row
            active: row.down || row.visualFocus || row.hovered
            color: row.Material.rippleColor
        }
        Rectangle {
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: Ui.gapM + 54 + Ui.gapM
            height: 1
            color: AppTheme.pv.inputFill
        }
    }

    // The badge's size follows its text, by id; a shown row always has it.
    // qmllint disable deferred-property-id
    contentItem: RowLayout {
        // qmllint enable deferred-property-id
        spacing: Ui.gapM
        // The icon sits in the avatars' column, so the titles line up.
        Item {
            Layout.leftMargin: Ui.gapM
            implicitWidth: 54
            implicitHeight: 40
            Rectangle {
                anchors.centerIn: parent
                width: 40
                height: 40
                radius: 20
                color: AppTheme.tint(AppTheme.pv.primary, 0.12)
                PvIcon {
                    anchors.centerIn: parent
                    name: "person_add"
                    size: 22
                    color: AppTheme.pv.primary
                }
            }
        }
        PvText {
            objectName: "contactRequestsTitle"
            Layout.fillWidth: true
            Accessible.ignored: true
            text: qsTr("Kontakt so'rovlari")
            font.pixelSize: Ui.textTitle
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        Rectangle {
            objectName: "contactRequestsBadge"
            Layout.rightMargin: Ui.gapM
            implicitWidth: Math.max(implicitHeight, badge.implicitWidth + 14)
            implicitHeight: badge.implicitHeight + 5
            radius: Ui.radiusM
            color: AppTheme.pv.primary
            // As the unread badge: its size is in points.
            Text {
                id: badge
                anchors.centerIn: parent
                text: row.badgeText
                textFormat: Text.PlainText
                color: AppTheme.readable(AppTheme.onAccent, parent.color)
                font.family: AppTheme.fontFamily
                Accessible.ignored: true
                font.pointSize: 9.375
                font.weight: Font.Bold
            }
        }
    }

    FocusMark {
        shown: row.visualFocus
        radius: 0
    }
}

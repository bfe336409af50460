pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlavo

// One payment method: its gradient tile, its name and a single-choice mark.
// The row chooses with a selection click; the mark chooses silently.
ItemDelegate {
    id: row
    property string methodId
    property string label
    property string iconName
    property color tone
    property color toneLight
    property bool selected
    signal chosen(bool fromRow)

    implicitHeight: 60
    focusPolicy: Qt.StrongFocus
    leftPadding: Ui.gapL
    rightPadding: Ui.gapS
    text: label
    Accessible.role: Accessible.RadioButton
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.onPressAction: chosen(true)
    Keys.onReturnPressed: chosen(true)
    Keys.onEnterPressed: chosen(true)
    Keys.onUpPressed: event => event.accepted = ArrowFocus.step(row, -1)
    Keys.onDownPressed: event => event.accepted = ArrowFocus.step(row, 1)
    onClicked: chosen(true)
    FocusMark {
        shown: row.visualFocus
    }

    contentItem: RowLayout {
        spacing: 14
        GradientBox {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            radius: 11
            fromColor: row.toneLight
            toColor: row.tone
            PvIcon {
                anchors.centerIn: parent
                name: row.iconName
                size: 22
                color: AppTheme.onAccent
            }
        }
        PvText {
            Layout.fillWidth: true
            text: row.label
            font.pixelSize: Ui.textBody
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        AbstractButton {
            objectName: "methodMark_" + row.methodId
            implicitWidth: Ui.touchTarget
            implicitHeight: Ui.touchTarget
            focusPolicy: Qt.NoFocus
            Accessible.role: Accessible.RadioButton
            Accessible.name: row.label
            Accessible.checkable: true
            Accessible.checked: row.selected
            Accessible.onPressAction: row.chosen(false)
            onClicked: row.chosen(false)
            contentItem: Item {
                Rectangle {
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    radius: 10
                    color: "transparent"
                    border.width: 2
                    border.color: row.selected ? AppTheme.pv.primary : AppTheme.pv.textSecondary
                    Rectangle {
                        anchors.centerIn: parent
                        width: 10
                        height: 10
                        radius: 5
                        visible: row.selected
                        color: AppTheme.pv.primary
                    }
                }
            }
        }
    }
}

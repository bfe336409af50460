pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlavo

// A dense list row with a leading icon: title, optional subtitle, and at the
// right an optional trailing text and chevron. `danger` paints icon and title
// in the danger colour.
ItemDelegate {
    id: row
    property string iconName
    property string title
    property string subtitle
    property string trailing
    property bool chevron: false
    property bool danger: false
    property color titleColor: danger ? AppTheme.pv.danger : AppTheme.pv.textPrimary

    Layout.fillWidth: true
    implicitHeight: subtitle.length > 0 ? 64 : Ui.touchTarget
    leftPadding: Ui.gapL
    rightPadding: Ui.gapL
    topPadding: 0
    bottomPadding: 0
    focusPolicy: Qt.StrongFocus
    Accessible.name: title
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: RowLayout {
        spacing: 0

        PvIcon {
            Layout.preferredWidth: 40
            horizontalAlignment: Text.AlignLeft
            name: row.iconName
            color: row.danger ? AppTheme.pv.danger : AppTheme.pv.textSecondary
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Ui.gapL
            Layout.alignment: Qt.AlignVCenter
            spacing: Ui.gapXxs
            PvText {
                objectName: "rowTitle"
                Layout.fillWidth: true
                text: row.title
                color: row.titleColor
                elide: Text.ElideRight
            }
            PvText {
                objectName: "rowSubtitle"
                visible: row.subtitle.length > 0
                Layout.fillWidth: true
                text: row.subtitle
                color: AppTheme.pv.textSecondary
                font.pixelSize: Ui.textSmall
                elide: Text.ElideRight
            }
        }
        PvText {
            objectName: "rowTrailing"
            visible: row.trailing.length > 0
            Layout.leftMargin: Ui.gapS
            text: row.trailing
            color: AppTheme.pv.textSecondary
            font.pixelSize: Ui.textNote
        }
        // A trailing value without a chevron keeps the chevron's place, so
        // every value in a card ends on the same line.
        PvIcon {
            objectName: "rowChevron"
            visible: row.chevron || row.trailing.length > 0
            Layout.leftMargin: Ui.gapXs
            name: "chevron_right"
            size: 22
            color: AppTheme.pv.textSecondary
            opacity: row.chevron ? 0.6 : 0
        }
    }

    FocusMark {
        shown: row.visualFocus
    }
}

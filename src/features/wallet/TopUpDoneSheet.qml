pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlavo

// Says that a top-up went through, and that no payment was made. However it
// closes, the top-up is already done.
PvBottomSheet {
    id: sheet
    objectName: "topUpDoneSheet"
    property string message

    // Fixed before it rises, so that the window's edge never squeezes it.
    height: implicitContentHeight + topPadding + bottomPadding
    onOpened: closeButton.forceActiveFocus()

    // The content is referred to by id; deferring it would only save work before the first show.
    // qmllint disable deferred-property-id
    contentItem: ColumnLayout {
    // qmllint enable deferred-property-id
        spacing: 0

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Ui.gapM
            implicitWidth: 76
            implicitHeight: 76
            radius: 38
            color: AppTheme.tint(AppTheme.pv.success, 0.12)
            PvIcon {
                anchors.centerIn: parent
                name: "check"
                size: 40
                color: AppTheme.pv.success
            }
        }
        PvText {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Ui.gapL
            text: qsTr("To'ldirildi!")
            font.pixelSize: Ui.textHeadline
            font.weight: Font.ExtraBold
        }
        PvText {
            objectName: "topUpDoneText"
            Layout.fillWidth: true
            Layout.leftMargin: Ui.gapXl
            Layout.rightMargin: Ui.gapXl
            Layout.topMargin: Ui.gapS
            text: sheet.message
            color: AppTheme.pv.textSecondary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        PvText {
            Layout.fillWidth: true
            Layout.leftMargin: Ui.gapXl
            Layout.rightMargin: Ui.gapXl
            Layout.topMargin: Ui.gapS
            text: qsTr("Demo rejim — real to'lov keyingi bosqichda")
            color: AppTheme.tint(AppTheme.pv.textSecondary, 0.7)
            font.pixelSize: Ui.textCaption
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        PvButton {
            id: closeButton
            objectName: "topUpDoneClose"
            Layout.fillWidth: true
            Layout.leftMargin: Ui.gapL
            Layout.rightMargin: Ui.gapL
            Layout.topMargin: Ui.gapXl
            Layout.bottomMargin: Ui.gapS
            text: qsTr("Yopish")
            Keys.onReturnPressed: sheet.close()
            Keys.onEnterPressed: sheet.close()
            onClicked: sheet.close()
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlavo

// Stands in for a screen that is not built yet; names its route.
Page {
    id: page
    property string routePath
    property string chatId
    property string userId
    property string fromChatId
    property string phone

    background: Rectangle { color: AppTheme.pv.surface }
    header: PvAppBar { title: page.routePath }

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: Ui.gapM
        PvText {
            Layout.fillWidth: true
            text: "🚧 " + page.routePath
            color: AppTheme.pv.textPrimary
            font.pixelSize: Ui.textHeadline
            font.weight: Font.ExtraBold
            horizontalAlignment: Text.AlignHCenter
        }
        PvText {
            Layout.fillWidth: true
            text: qsTr("Bu sahifa tayyorlanmoqda")
            color: AppTheme.pv.textSecondary
            font.pixelSize: Ui.textNote
            horizontalAlignment: Text.AlignHCenter
        }
    }
}

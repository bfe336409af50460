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
        spacing: 12
        Text {
            Layout.fillWidth: true
            text: "🚧 " + page.routePath
            textFormat: Text.PlainText
            color: AppTheme.pv.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 22
            font.weight: Font.ExtraBold
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            Layout.fillWidth: true
            text: "Bu sahifa tayyorlanmoqda"
            textFormat: Text.PlainText
            color: AppTheme.pv.textSecondary
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
            horizontalAlignment: Text.AlignHCenter
        }
    }
}

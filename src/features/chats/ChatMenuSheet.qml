pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlavo

// The long-press menu of one chat. Its entries are taken when it opens, so
// the labels show the chat as it was at that moment.
PvBottomSheet {
    id: sheet
    objectName: "chatMenuSheet"
    property string chatId
    property var entries: []

    // Fires after the sheet has started closing.
    signal chosen(string key, string chatId)

    // Known before the rows are laid out, so the sheet rises to the right place.
    readonly property int entryHeight: 56
    height: topPadding + bottomPadding + entries.length * entryHeight

    function openFor(id, list) {
        chatId = id
        entries = list
        open()
    }

    // The content is referred to by id; deferring it would only save work before the first open.
    // A column, not a layout: the rows are replaced while the sheet is closed,
    // and Qt 6.4's layouts keep the replaced rows until their next polish,
    // which a closed sheet never gets, so a resize in between would lay out
    // rows already deleted.
    // qmllint disable deferred-property-id
    contentItem: Column {
    // qmllint enable deferred-property-id
        spacing: 0
        Repeater {
            model: sheet.entries
            ItemDelegate {
                id: entry
                required property var modelData
                objectName: "menu_" + modelData.key
                width: sheet.availableWidth
                implicitHeight: sheet.entryHeight
                leftPadding: Ui.gapL
                rightPadding: Ui.gapL
                Accessible.name: modelData.label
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
                        name: entry.modelData.icon
                        outlined: entry.modelData.outlined
                        color: entry.iconColor
                    }
                    PvText {
                        Layout.fillWidth: true
                        Layout.leftMargin: Ui.gapL
                        text: entry.modelData.label
                        color: entry.modelData.danger ? AppTheme.pv.danger : AppTheme.pv.textPrimary
                        font.pixelSize: Ui.textBody
                        elide: Text.ElideRight
                    }
                }
                readonly property color iconColor: modelData.danger ? AppTheme.pv.danger : AppTheme.pv.textSecondary
                onClicked: {
                    sheet.close()
                    sheet.chosen(modelData.key, sheet.chatId)
                }
            }
        }
    }
}

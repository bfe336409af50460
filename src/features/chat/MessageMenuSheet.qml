pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlavo

// The menu of one message: reply, copy, forward, and for own messages edit
// and delete. Its entries are taken when it opens.
PvBottomSheet {
    id: sheet
    objectName: "messageMenuSheet"
    property string messageId
    property var entries: []

    // Fires after the sheet has started closing.
    signal chosen(string key, string messageId)

    readonly property int entryHeight: 52
    height: topPadding + bottomPadding + entries.length * entryHeight

    function openFor(id, list) {
        messageId = id
        entries = list
        open()
    }

    // The content is referred to by id; deferring it would only save work before the first show.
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
                objectName: "msgMenu_" + modelData.key
                width: sheet.availableWidth
                implicitHeight: sheet.entryHeight
                leftPadding: 20
                rightPadding: 20
                Accessible.name: modelData.label
                Accessible.onPressAction: clicked()
                focusPolicy: Qt.StrongFocus // delegates take none by default; Tab must reach them
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                FocusMark {
                    shown: entry.visualFocus
                }
                readonly property color tone: modelData.danger ? AppTheme.pv.danger : AppTheme.pv.textSecondary
                contentItem: RowLayout {
                    spacing: 16
                    PvIcon {
                        name: entry.modelData.icon
                        color: entry.tone
                    }
                    PvText {
                        Layout.fillWidth: true
                        text: entry.modelData.label
                        color: entry.modelData.danger ? AppTheme.pv.danger : AppTheme.pv.textPrimary
                        font.pixelSize: Ui.textBody
                        elide: Text.ElideRight
                        Accessible.ignored: true
                    }
                }
                onClicked: {
                    sheet.close()
                    sheet.chosen(modelData.key, sheet.messageId)
                }
            }
        }
    }
}

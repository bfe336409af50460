pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlavo

// Gallery, camera, file and location in one row. Attachments are not part of
// the product yet: a choice closes the sheet and then says so.
PvBottomSheet {
    id: sheet
    objectName: "attachmentSheet"
    // Label and icon of each button, fixed for the sheet's life.
    property var items: []
    // Colour and top colour of each button, which follow the theme: kept
    // apart from `items` so that a theme change recolours the buttons
    // instead of making them anew.
    property var tints: []
    property string _pending

    // Fires once the sheet has closed.
    signal chosen(string label)

    height: topPadding + bottomPadding + 100
    topPadding: 20
    bottomPadding: 20

    onClosed: {
        if (_pending.length === 0)
            return
        const label = _pending
        _pending = ""
        sheet.chosen(label)
    }

    // The content is referred to by id; deferring it would only save work before the first show.
    // qmllint disable deferred-property-id
    contentItem: RowLayout {
    // qmllint enable deferred-property-id
        spacing: 0
        Repeater {
            model: sheet.items.length
            AbstractButton {
                id: item
                // By place: a new language renews the row, never the delegate.
                readonly property var modelData: sheet.items[index]
                required property int index
                readonly property color tintColor: sheet.tints[index]?.color ?? AppTheme.pv.primary
                readonly property color tintTop: sheet.tints[index]?.topColor ?? AppTheme.pv.primary
                objectName: "attach_" + modelData.label
                Layout.fillWidth: true
                Layout.fillHeight: true
                Accessible.name: modelData.label
                Accessible.onPressAction: clicked()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                FocusMark {
                    shown: item.visualFocus
                    radius: Ui.radiusM
                }
                onClicked: {
                    sheet._pending = modelData.label
                    sheet.close()
                }
                contentItem: Column {
                    spacing: 8
                    Item {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 56
                        height: 56
                        Rectangle {
                            // A vertical gradient turned a quarter right runs from top left to bottom right.
                            anchors.fill: parent
                            radius: 28
                            rotation: -45
                            gradient: Gradient {
                                GradientStop { position: 0; color: item.tintTop }
                                GradientStop { position: 1; color: item.tintColor }
                            }
                        }
                        PvIcon {
                            anchors.centerIn: parent
                            name: item.modelData.icon
                            size: 26
                            color: AppTheme.onAccent
                        }
                    }
                    ChatText {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: item.modelData.label
                        color: AppTheme.pv.textSecondary
                        size: 12.5
                        Accessible.ignored: true
                    }
                }
                background: null
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlavo

// The three theme modes, the current one selected. Only another mode acts:
// it is stored and the sheet closes; the selected row does nothing.
PvBottomSheet {
    id: sheet
    objectName: "themeModeSheet"
    required property SettingsActions settings
    focus: true

    // Known before the rows are laid out, so the sheet rises to the right place.
    readonly property int optionHeight: 52
    height: topPadding + bottomPadding + settings.themeOptions.length * optionHeight

    // The content is referred to by id; deferring it would only save work before the first show.
    // qmllint disable deferred-property-id
    contentItem: ColumnLayout {
    // qmllint enable deferred-property-id
        spacing: 0
        Repeater {
            model: sheet.settings.themeOptions.length
            delegate: RadioDelegate {
                id: option
                // By place: a new language renews the row, never the delegate.
                readonly property var modelData: sheet.settings.themeOptions[index]
                required property int index
                objectName: "themeOption_" + index
                Layout.fillWidth: true
                implicitHeight: sheet.optionHeight
                leftPadding: Ui.gapL
                text: modelData.label
                checked: sheet.settings.themeMode === modelData.mode
                checkable: false
                focus: checked
                Accessible.name: modelData.label
                Accessible.onPressAction: clicked()
                focusPolicy: Qt.StrongFocus // delegates take none by default; Tab must reach them
                FocusMark {
                    shown: option.visualFocus
                }
                onClicked: if (sheet.settings.chooseThemeMode(modelData.mode)) sheet.close()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                contentItem: PvText {
                    rightPadding: option.indicator.width + Ui.gapS
                    text: option.text
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }
}

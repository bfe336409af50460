pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlavo

// The app's language: a choice puts every text in that language at once.
SettingsScaffold {
    id: screen
    objectName: "LanguageScreen"
    title: qsTr("Til")

    SubSettings { id: settings }

    Repeater {
        model: settings.languages
        delegate: RadioDelegate {
            id: option
            required property var modelData
            objectName: "language_" + modelData.code
            Layout.fillWidth: true
            implicitHeight: Ui.touchTarget
            leftPadding: Ui.gapL
            text: modelData.label
            checked: settings.languageCode === modelData.code
            // The selection follows the helper, not the click.
            checkable: false
            Accessible.name: modelData.label
            Accessible.onPressAction: clicked()
            focusPolicy: Qt.StrongFocus // delegates take none by default; Tab must reach them
            FocusMark {
                shown: option.visualFocus
            }
            onClicked: settings.chooseLanguage(modelData.code)
            Keys.onReturnPressed: settings.chooseLanguage(modelData.code)
            Keys.onEnterPressed: settings.chooseLanguage(modelData.code)
            contentItem: PvText {
                rightPadding: option.indicator.width + Ui.gapS
                text: option.text
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlavo

// Message text size (stored, and followed at once by any open chat) with a
// preview bubble, and two rows that come later.
SettingsScaffold {
    id: screen
    objectName: "ChatSettingsScreen"
    title: qsTr("Chat sozlamalari")

    SubSettings { id: settings }

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: Ui.gapL
        Layout.rightMargin: Ui.gapL
        Layout.topMargin: Ui.gapL
        PvText {
            Layout.fillWidth: true
            text: qsTr("Matn o'lchami")
        }
        PvText {
            objectName: "textSizeLabel"
            text: settings.textSizeLabel
            color: AppTheme.pv.primary
            font.weight: Font.Bold
        }
    }

    Slider {
        id: slider
        objectName: "textSizeSlider"
        Layout.fillWidth: true
        Layout.leftMargin: Ui.gapS
        Layout.rightMargin: Ui.gapS
        from: settings.minTextSize
        to: settings.maxTextSize
        stepSize: 1
        snapMode: Slider.SnapAlways
        value: settings.textSize
        wheelEnabled: true
        focusPolicy: Qt.StrongFocus
        Accessible.name: qsTr("Matn o'lchami")
        onMoved: settings.setTextSize(value)

        // A mark for each size the slider stops at, on the groove under the handle.
        Repeater {
            objectName: "textSizeMarks"
            model: settings.textSizeStops
            Rectangle {
                required property int index
                required property real modelData
                readonly property real travel: slider.availableWidth - (slider.handle ? slider.handle.width : 0)
                z: -0.5
                x: slider.leftPadding + (slider.handle ? slider.handle.width / 2 : 0) + index * travel / Math.max(1, settings.textSizeStops.length - 1) - width / 2
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: 4
                height: 4
                radius: 2
                color: modelData <= slider.value ? AppTheme.tint(AppTheme.onAccent, 0.8) : AppTheme.tint(AppTheme.pv.primary, 0.6)
            }
        }
    }

    Rectangle {
        objectName: "previewBubble"
        Layout.fillWidth: true
        Layout.leftMargin: Ui.gapL
        Layout.rightMargin: Ui.gapL
        Layout.bottomMargin: Ui.gapL
        implicitHeight: preview.implicitHeight + 20
        radius: Ui.radiusM
        color: AppTheme.pv.bubbleOut
        PvText {
            id: preview
            objectName: "previewText"
            x: 10
            y: 10
            width: parent.width - 20
            text: qsTr("Salom! Bu xabar shunday ko'rinadi 😊")
            font.pixelSize: settings.textSize
            wrapMode: Text.Wrap
        }
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: AppTheme.pv.inputFill
    }

    SettingsPlainRow {
        iconName: "wallpaper"
        title: qsTr("Chat fon rasmi")
    }
    SettingsPlainRow {
        iconName: "rounded_corner"
        title: qsTr("Bubble burchagi")
        value: qsTr("%1 px").arg(14)
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Parlavo

// Last sign-in step: the user's names; "Boshlash" signs in and opens the
// chat list as the only page.
Page {
    id: page
    objectName: "ProfileSetupScreen"
    // The page's name for screen readers.
    Accessible.name: qsTr("Profilingiz")
    property string phone
    background: Rectangle { color: AppTheme.pv.surface }

    ProfileSetup {
        id: setup
        phone: page.phone
        firstName: firstBox.field.text
    }

    Component.onCompleted: firstBox.field.forceActiveFocus()
    // Keys typed while the page slides in already reach it.
    StackView.onActivating: firstBox.field.forceActiveFocus()
    StackView.onActivated: firstBox.field.forceActiveFocus()

    header: PvAppBar {
        barColor: AppTheme.pv.surface
        foregroundColor: AppTheme.pv.textPrimary
        showBack: true
        background: Rectangle { color: AppTheme.pv.surface }
    }

    component NameField: Rectangle {
        id: box
        property alias field: input
        property alias hint: input.placeholderText
        property alias fieldName: input.objectName
        property alias maxLength: input.maximumLength
        // Enter in a field does what the button does.
        signal submitted()
        Layout.fillWidth: true
        implicitHeight: 52
        radius: Ui.radiusM
        color: "transparent"
        border.width: 1.2
        border.color: AppTheme.pv.inputFill
        TextField {
            id: input
            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 14
            verticalAlignment: TextInput.AlignVCenter
            Accessible.name: placeholderText
            placeholderTextColor: AppTheme.pv.textSecondary
            color: AppTheme.pv.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: Ui.textTitle
            background: null
            leftPadding: 0
            rightPadding: 0
            topPadding: 0
            bottomPadding: 0
            onAccepted: box.submitted()
        }
    }

    function submit() {
        if (setup.canFinish)
            setup.finish(firstBox.field.text, lastBox.field.text)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: Ui.gapXl
        anchors.rightMargin: Ui.gapXl
        anchors.bottomMargin: Ui.gapXl
        spacing: 0

        Item { Layout.preferredHeight: 8 }
        PvText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Profilingiz")
            color: AppTheme.pv.textPrimary
            font.pixelSize: Ui.textDisplay
            font.weight: Font.ExtraBold
        }
        Item { Layout.preferredHeight: 8 }
        PvText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("Ismingizni kiriting va rasm qo'ying")
            color: AppTheme.pv.textSecondary
            font.pixelSize: Ui.textNote
        }
        Item { Layout.preferredHeight: 28 }

        Item {
            id: photo
            objectName: "photoPlaceholder"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 96
            Layout.preferredHeight: 96
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Rasm yuklash")
            Accessible.onPressAction: setup.pickPhoto()
            // Reached by Tab only (a tap never focuses it), so focus here is the keyboard's.
            activeFocusOnTab: true
            Keys.onSpacePressed: setup.pickPhoto()
            Keys.onReturnPressed: setup.pickPhoto()
            Keys.onEnterPressed: setup.pickPhoto()
            FocusMark {
                shown: photo.activeFocus
                radius: width / 2
            }

            // A vertical gradient turned by 45°: primary at the top left, primaryDark at the bottom right.
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                rotation: -45
                gradient: Gradient {
                    GradientStop { position: 0; color: AppTheme.pv.primary }
                    GradientStop { position: 1; color: AppTheme.pv.primaryDark }
                }
            }
            PvText {
                objectName: "photoLetter"
                anchors.centerIn: parent
                text: setup.letter
                color: AppTheme.onAccent
                font.pixelSize: 36
                font.weight: Font.ExtraBold
            }
            Rectangle {
                objectName: "cameraBadge"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                width: 16 + 2 * 6 + 2 * 2
                height: width
                radius: width / 2
                color: AppTheme.pv.surface
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: Ui.gapXxs
                    radius: width / 2
                    color: AppTheme.pv.primary
                    PvIcon {
                        anchors.centerIn: parent
                        name: "photo_camera"
                        size: 16
                        color: AppTheme.onAccent
                    }
                }
            }
            TapHandler { onTapped: setup.pickPhoto() }
        }
        Item { Layout.preferredHeight: 28 }

        NameField {
            id: firstBox
            objectName: "firstNameBox"
            hint: qsTr("Ism (majburiy)")
            fieldName: "firstNameField"
            maxLength: setup.maxNameLength
            onSubmitted: page.submit()
        }
        Item { Layout.preferredHeight: 12 }
        NameField {
            id: lastBox
            objectName: "lastNameBox"
            hint: qsTr("Familiya (ixtiyoriy)")
            fieldName: "lastNameField"
            maxLength: setup.maxNameLength
            onSubmitted: page.submit()
        }

        Item { Layout.fillHeight: true }

        PvButton {
            objectName: "profileFinish"
            Layout.fillWidth: true
            text: qsTr("Boshlash")
            enabled: setup.canFinish
            onClicked: page.submit()
        }
    }
}

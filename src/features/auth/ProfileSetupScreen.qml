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
    property string phone
    background: Rectangle { color: AppTheme.pv.surface }

    ProfileSetup {
        id: setup
        phone: page.phone
        firstName: firstBox.field.text
    }

    Component.onCompleted: firstBox.field.forceActiveFocus()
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
        Layout.fillWidth: true
        implicitHeight: 52
        radius: 12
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
            font.pixelSize: 16
            background: null
            leftPadding: 0
            rightPadding: 0
            topPadding: 0
            bottomPadding: 0
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        anchors.bottomMargin: 24
        spacing: 0

        Item { Layout.preferredHeight: 8 }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "Profilingiz"
            textFormat: Text.PlainText
            color: AppTheme.pv.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 24
            font.weight: Font.ExtraBold
        }
        Item { Layout.preferredHeight: 8 }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Ismingizni kiriting va rasm qo'ying"
            textFormat: Text.PlainText
            color: AppTheme.pv.textSecondary
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
        }
        Item { Layout.preferredHeight: 28 }

        Item {
            id: photo
            objectName: "photoPlaceholder"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 96
            Layout.preferredHeight: 96
            Accessible.role: Accessible.Button
            Accessible.name: "Rasm yuklash"
            Accessible.onPressAction: setup.pickPhoto()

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
            Text {
                objectName: "photoLetter"
                anchors.centerIn: parent
                text: setup.letter
                textFormat: Text.PlainText
                color: "white"
                font.family: AppTheme.fontFamily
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
                    anchors.margins: 2
                    radius: width / 2
                    color: AppTheme.pv.primary
                    PvIcon {
                        anchors.centerIn: parent
                        name: "photo_camera"
                        size: 16
                        color: "white"
                    }
                }
            }
            TapHandler { onTapped: setup.pickPhoto() }
        }
        Item { Layout.preferredHeight: 28 }

        NameField {
            id: firstBox
            objectName: "firstNameBox"
            hint: "Ism (majburiy)"
            field.objectName: "firstNameField"
            field.maximumLength: setup.maxNameLength
        }
        Item { Layout.preferredHeight: 12 }
        NameField {
            id: lastBox
            objectName: "lastNameBox"
            hint: "Familiya (ixtiyoriy)"
            field.objectName: "lastNameField"
            field.maximumLength: setup.maxNameLength
        }

        Item { Layout.fillHeight: true }

        PvButton {
            objectName: "profileFinish"
            Layout.fillWidth: true
            text: "Boshlash"
            enabled: setup.canFinish
            onClicked: setup.finish(firstBox.field.text, lastBox.field.text)
        }
    }
}

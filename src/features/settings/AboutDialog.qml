pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Parlavo

// About the product: icon and name, version, tagline and the site address,
// shown as plain text rather than a link since the app opens no network.
Dialog {
    id: dialog
    objectName: "aboutDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 320, 360)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 24
    topPadding: 16

    background: Rectangle { radius: Ui.radiusXl; color: AppTheme.pv.surface }
    Overlay.modal: Rectangle { color: AppTheme.scrim }

    header: RowLayout {
        spacing: Ui.gapM
        Item { implicitWidth: Ui.gapM; implicitHeight: 1 }
        Image {
            objectName: "aboutIcon"
            Layout.topMargin: Ui.gapXl
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            source: "qrc:/assets/branding/icon.png"
            sourceSize.width: 80
            sourceSize.height: 80
            // The picture is itself a rounded square (radius a quarter of its side).
            smooth: true
            mipmap: true
            Accessible.ignored: true
        }
        PvText {
            Layout.topMargin: Ui.gapXl
            Layout.fillWidth: true
            text: Product.name
            font.pixelSize: Ui.textHeader
            font.weight: Font.DemiBold
        }
    }

    contentItem: ColumnLayout {
        spacing: Ui.gapS
        PvText {
            objectName: "aboutVersion"
            text: actions.versionText
            color: AppTheme.pv.textSecondary
        }
        PvText {
            text: qsTr("Zamonaviy messenger platformasi")
            lineHeightFactor: Ui.bodyLineHeight
        }
        PvText {
            objectName: "aboutSite"
            text: Product.siteAddress
            color: AppTheme.pv.primary
            font.weight: Font.DemiBold
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null
        Button {
            id: closeButton
            objectName: "aboutClose"
            text: qsTr("Yopish")
            flat: true
            font.capitalization: Font.MixedCase
            font.weight: Font.DemiBold
            Accessible.name: text
            Accessible.onPressAction: clicked()
            FocusMark {
                shown: closeButton.visualFocus
                radius: Ui.radiusS
            }
            Material.foreground: AppTheme.pv.primary
            onClicked: dialog.close()
        }
    }

    SettingsActions { id: actions }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Parlavo

// The first page of every run: icon, name and site address come in over
// 700 ms; the controller moves on 1500 ms after the page was created.
Page {
    id: page
    objectName: "SplashScreen"
    // The page's name for screen readers.
    Accessible.name: "Parlavo"
    background: Rectangle { color: AppTheme.pv.surface }

    // 0 → 1 over 700 ms, started on the first frame.
    property real entrance
    NumberAnimation on entrance { from: 0; to: 1; duration: 700 }
    // The entrance moves once the first frame is out.
    onEntranceChanged: if (entrance > 0) controller.prepare()

    SplashController { id: controller }
    StackView.onRemoved: controller.detach()

    Column {
        anchors.centerIn: parent
        spacing: 0

        Image {
            objectName: "splashIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 96
            height: 96
            source: "qrc:/assets/branding/icon.png"
            sourceSize.width: 96 * Screen.devicePixelRatio
            sourceSize.height: 96 * Screen.devicePixelRatio
            fillMode: Image.PreserveAspectCrop
            smooth: true
            // The picture is itself a rounded square whose corner radius is a
            // quarter of its side (24 at 96), so it needs no clipping here.
            Accessible.ignored: true
            // Not drawn while it has no size: the first frame needs no picture.
            visible: scale > 0
            NumberAnimation on scale { from: 0; to: 1; duration: 700; easing.type: Easing.OutBack }
        }
        Item { width: 1; height: 20 }
        PvText {
            objectName: "splashName"
            anchors.horizontalCenter: parent.horizontalCenter
            text: Product.name
            color: AppTheme.pv.textPrimary
            font.pixelSize: Ui.textHero
            font.weight: Font.ExtraBold
            font.letterSpacing: -0.5
            opacity: page.entrance
        }
        Item { width: 1; height: 6 }
        PvText {
            objectName: "splashSite"
            anchors.horizontalCenter: parent.horizontalCenter
            text: Product.siteAddress
            color: AppTheme.pv.textSecondary
            font.pixelSize: Ui.textSmall
            opacity: page.entrance
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Parlavo

// Three swipeable pages presenting the product, a page indicator, the main
// button and skip. Finishing or skipping goes on to the phone screen.
Page {
    id: page
    objectName: "OnboardingScreen"
    // The page's name for screen readers.
    Accessible.name: qsTr("Parlavo bilan tanishuv")
    background: Rectangle { color: AppTheme.pv.surface }

    OnboardingController { id: ctl }

    function moveTo(index) {
        pagerMove.to = index * pager.width
        pagerMove.restart()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Button {
            id: skipButton
            objectName: "onboardingSkip"
            Layout.alignment: Qt.AlignRight
            Layout.rightMargin: Ui.gapS
            Layout.topMargin: Ui.gapXs
            flat: true
            text: qsTr("O'tkazib yuborish")
            Accessible.name: text
            Accessible.onPressAction: clicked()
            FocusMark {
                shown: skipButton.visualFocus
                radius: Ui.radiusS
            }
            Material.foreground: AppTheme.pv.primary
            font.family: AppTheme.fontFamily
            font.weight: Font.DemiBold
            font.capitalization: Font.MixedCase
            onClicked: ctl.finish()
        }

        ListView {
            id: pager
            objectName: "onboardingPager"
            Layout.fillWidth: true
            Layout.fillHeight: true
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            boundsBehavior: Flickable.DragAndOvershootBounds
            boundsMovement: Flickable.FollowBoundsBehavior
            flickDeceleration: 4000
            maximumFlickVelocity: 3000
            clip: true
            model: ctl.pages.length
            onContentXChanged: ctl.setPosition(contentX / width)

            NumberAnimation {
                id: pagerMove
                target: pager
                property: "contentX"
                duration: 300
                easing.type: Easing.OutCubic
            }

            delegate: Item {
                id: slide
                // By place: a new language renews the row, never the delegate.
                readonly property var modelData: ctl.pages[index]
                required property int index
                objectName: "onboardingPage" + index
                width: pager.width
                height: pager.height

                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: Ui.gapXxl
                    anchors.rightMargin: Ui.gapXxl

                    Item {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 140
                        height: 140
                        // A vertical gradient turned by 45°: top left to bottom right.
                        Rectangle {
                            anchors.fill: parent
                            radius: width / 2
                            rotation: -45
                            gradient: Gradient {
                                GradientStop { position: 0; color: AppTheme.tint(AppTheme.pv.primary, 0.15) }
                                GradientStop { position: 1; color: AppTheme.tint(AppTheme.pv.primary, 0.05) }
                            }
                        }
                        PvIcon {
                            anchors.centerIn: parent
                            name: slide.modelData.icon
                            size: 64
                            color: AppTheme.pv.primary
                        }
                    }
                    Item { width: 1; height: 36 }
                    PvText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: slide.modelData.title
                        color: AppTheme.pv.textPrimary
                        font.pixelSize: 26
                        font.weight: Font.ExtraBold
                    }
                    Item { width: 1; height: 12 }
                    PvText {
                        objectName: "onboardingBody"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: slide.modelData.body
                        wrapMode: Text.Wrap
                        color: AppTheme.pv.textSecondary
                        lineHeightFactor: Ui.proseLineHeight
                    }
                }
            }
        }

        Row {
            objectName: "pageIndicator"
            Layout.alignment: Qt.AlignHCenter
            Repeater {
                model: 3
                Item {
                    id: slot
                    required property int index
                    readonly property bool current: ctl.page === index
                    width: bar.width + 8
                    height: 8
                    Rectangle {
                        id: bar
                        objectName: "pageBar" + slot.index
                        x: 4
                        height: 8
                        radius: 4
                        width: slot.current ? 22 : 8
                        color: slot.current ? AppTheme.pv.primary
                                            : AppTheme.tint(AppTheme.pv.primary, 0.25)
                        Behavior on width { NumberAnimation { duration: 250 } }
                        Behavior on color { ColorAnimation { duration: 250 } }
                    }
                }
            }
        }

        PvButton {
            objectName: "onboardingNext"
            Layout.fillWidth: true
            Layout.margins: 24
            text: ctl.buttonText
            onClicked: ctl.lastPage ? ctl.finish() : page.moveTo(ctl.nextPage(pager.contentX / pager.width))
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Parlavo

ApplicationWindow {
    id: root
    objectName: "parlavoWindow"
    width: 420
    height: 820
    minimumWidth: 360
    minimumHeight: 560
    visible: true
    title: "Parlavo"
    color: AppTheme.pv.surface

    font.family: AppTheme.fontFamily
    font.pixelSize: Ui.textBody

    Material.theme: AppTheme.dark ? Material.Dark : Material.Light
    Material.primary: AppTheme.pv.headerBg
    Material.accent: AppTheme.pv.primary
    Material.background: AppTheme.pv.surface
    Material.foreground: AppTheme.pv.textPrimary

    StackView {
        id: stack
        objectName: "pageStack"
        anchors.fill: parent

        readonly property int slideMs: 300
        pushEnter: Transition {
            XAnimator { from: stack.width; to: 0; duration: stack.slideMs; easing.type: Easing.OutCubic }
        }
        pushExit: Transition {
            XAnimator { from: 0; to: -stack.width * 0.3; duration: stack.slideMs; easing.type: Easing.OutCubic }
        }
        popEnter: Transition {
            XAnimator { from: -stack.width * 0.3; to: 0; duration: stack.slideMs; easing.type: Easing.OutCubic }
        }
        popExit: Transition {
            XAnimator { from: 0; to: stack.width; duration: stack.slideMs; easing.type: Easing.OutCubic }
        }
        replaceEnter: Transition {
            XAnimator { from: stack.width; to: 0; duration: stack.slideMs; easing.type: Easing.OutCubic }
        }
        replaceExit: Transition {
            XAnimator { from: 0; to: -stack.width * 0.3; duration: stack.slideMs; easing.type: Easing.OutCubic }
        }

        Component.onCompleted: {
            const top = Router.topPage()
            stack.push(top.url, top.props, StackView.Immediate)
        }
    }

    HeroOverlay {
        anchors.fill: parent
        stackView: stack
    }

    Connections {
        target: Router
        function onReplaced(url, props) { stack.replace(null, url, props) }
        function onPushed(url, props) { stack.push(url, props) }
        function onPopped() { stack.pop() }
    }

    Shortcut {
        // Qt 6.4 qmllint does not resolve the StandardKey enum of QtQuick.
        // qmllint disable unqualified
        sequences: [StandardKey.Back]
        // qmllint enable unqualified
        onActivated: Router.pop()
    }

    PvSnackBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Ui.gapM
    }
}

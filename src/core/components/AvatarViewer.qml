pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Parlavo

// The full-screen avatar: a 300-unit avatar on black at 87% over the whole
// window, to be enlarged, shrunk and moved by pinch, wheel and drag. A tap
// anywhere closes it. Opens and closes without a transition.
Popup {
    id: viewer
    objectName: "AvatarViewer"
    // A pvUser record or a user id.
    property var user
    property string userId

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    dim: false
    focus: true
    closePolicy: Popup.CloseOnEscape
    enter: null
    exit: null

    onOpened: {
        avatarBox.scale = 1
        avatarBox.x = (stage.width - avatarBox.width) / 2
        avatarBox.y = (stage.height - avatarBox.height) / 2
    }

    background: Rectangle { color: AppTheme.viewerBackdrop }

    // The content is referred to by id; deferring it would only save work before the first open.
    // qmllint disable deferred-property-id
    contentItem: Item {
    // qmllint enable deferred-property-id
        id: stage
        objectName: "avatarViewerStage"
        clip: true
        // A Popup is not an Item: its name goes on what it shows.
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Rasmni ko'rish")

        TapHandler {
            objectName: "avatarViewerTap"
            onTapped: viewer.close()
        }

        Item {
            id: avatarBox
            objectName: "avatarViewerBox"
            width: 300
            height: 300
            x: (stage.width - width) / 2
            y: (stage.height - height) / 2

            PvAvatar {
                objectName: "viewerAvatar"
                anchors.fill: parent
                size: 300
                user: viewer.user
                userId: viewer.userId
                showOnline: false
            }

            DragHandler { objectName: "avatarViewerDrag" }
            PinchHandler {
                minimumScale: AvatarStyle.minZoom
                maximumScale: AvatarStyle.maxZoom
                minimumRotation: 0
                maximumRotation: 0
            }
        }

        WheelHandler {
            objectName: "avatarViewerWheel"
            target: null
            onWheel: (event) => avatarBox.scale = AvatarStyle.zoomed(avatarBox.scale, event.angleDelta.y)
        }
    }
}

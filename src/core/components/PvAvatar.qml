pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

// A round avatar painted from data: a vertical gradient with initials, a
// group's letter or a bookmark, and optionally the online dot. A person who
// published a picture shows it over the gradient once it has loaded. Callers
// either give the face directly (faceKind, colorIndex, text, online, image —
// e.g. from the chat list roles) or give a `user` record / `userId` and let
// it be derived.
Item {
    id: avatar

    // A chat id, a pvUser record or a user id; any of them fills in the face below.
    property string chatId
    property var user
    property string userId
    AvatarFaceSource {
        id: source
        chatId: avatar.chatId
        userId: avatar.userId
        // A plain binding: Qt 6.4's compiled `??` here lost the record.
        user: avatar.user
    }

    property int faceKind: source.kind
    property int colorIndex: source.colorIndex
    property string text: source.text
    property bool online: source.online
    // A local, already round picture; empty: the gradient alone.
    property url image: source.image

    property real size: 54
    property bool showOnline: false
    // A faint ring in onHeader: on the header's blue an avatar of the same
    // blue (or the saved messages' primary) would have no edge.
    property bool outlined: false
    // Avatars with the same tag fly between the outgoing and incoming page.
    property string heroTag
    // Set by the hero layer while a copy of this avatar flies in its place.
    property bool heroHidden: false

    readonly property color baseColor: faceKind === AvatarKind.Saved ? AppTheme.pv.primary : AvatarStyle.paletteColor(colorIndex)
    // Initials are bold: large text from 18.67 px, which reads at 3:1.
    readonly property real textRatio: avatar.size * 0.38 >= 18.67 ? 3 : 4.5
    readonly property bool dotShown: showOnline && online && faceKind === AvatarKind.Person

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Rectangle {
        id: circle
        objectName: "avatarCircle"
        width: avatar.size
        height: avatar.size
        radius: avatar.size / 2
        opacity: avatar.heroHidden ? 0 : 1
        gradient: Gradient {
            GradientStop { position: 0; color: AvatarStyle.topColor(avatar.baseColor) }
            GradientStop { position: 1; color: avatar.baseColor }
        }

        PvIcon {
            anchors.centerIn: parent
            visible: avatar.faceKind === AvatarKind.Saved
            name: "bookmark"
            size: avatar.size / 2
            color: AppTheme.onAccent
        }
        PvText {
            objectName: "avatarText"
            anchors.centerIn: parent
            visible: avatar.faceKind !== AvatarKind.Saved
            text: avatar.text
            color: AvatarStyle.initialsColor(avatar.baseColor, avatar.textRatio)
            font.pixelSize: Math.max(1, avatar.size * 0.38)
            font.weight: Font.Bold
        }
        Image {
            objectName: "avatarImage"
            anchors.fill: parent
            visible: status === Image.Ready && avatar.faceKind === AvatarKind.Person
            // The kept copy has one small size: nothing to reload while the avatar grows or shrinks.
            source: avatar.faceKind === AvatarKind.Person ? avatar.image : ""
            asynchronous: true
            smooth: true
            mipmap: true
            fillMode: Image.PreserveAspectCrop
        }
    }

    Rectangle {
        objectName: "avatarOutline"
        visible: avatar.outlined
        anchors.fill: circle
        radius: width / 2
        color: "transparent"
        opacity: circle.opacity
        border.width: 1
        border.color: AppTheme.tint(AppTheme.pv.onHeader, 0.35)
    }

    Rectangle {
        objectName: "onlineDot"
        visible: avatar.dotShown
        width: avatar.size * 0.26
        height: width
        radius: width / 2
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 1
        anchors.bottomMargin: 1
        color: AppTheme.pv.success
        border.color: AppTheme.pv.surface
        border.width: 2
    }
}

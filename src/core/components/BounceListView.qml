pragma ComponentBehavior: Bound
import QtQuick

// Every list of the app: always draggable, overshoots and springs back.
ListView {
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.DragAndOvershootBounds
    boundsMovement: Flickable.FollowBoundsBehavior
    clip: true
}

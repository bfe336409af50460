pragma ComponentBehavior: Bound
import QtQuick

// Every scrolling page of the app: always draggable, overshoots and springs back.
Flickable {
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.DragAndOvershootBounds
    boundsMovement: Flickable.FollowBoundsBehavior
    clip: true
}

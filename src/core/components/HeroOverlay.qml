pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

// Above the page stack: flies tagged avatars between pages on push and pop.
HeroLayer {
    flyer: Component {
        PvAvatar {
            objectName: "heroFlyer"
            showOnline: false
        }
    }
}

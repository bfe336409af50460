pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlavo

// The frame of every settings page: an app bar with the title, and one
// scrolling card that stacks the page's rows in order.
Page {
    id: page
    default property alias rows: card.rows

    background: Rectangle { color: AppTheme.groupedBackground }
    Accessible.name: title
    header: PvAppBar { title: page.title }

    BounceFlickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 2 * Ui.gapM

        ColumnLayout {
            id: content
            x: (flick.width - width) / 2
            y: Ui.gapM
            width: Math.min(flick.width - 2 * Ui.gapM, Ui.readableWidth)
            spacing: 0
            SettingsCard { id: card }
        }
    }

}

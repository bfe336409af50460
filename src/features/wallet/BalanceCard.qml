pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Parlavo

// The wallet's face: the balance on an accent gradient with its shadow and
// two faint circles, and whose wallet it is.
Item {
    id: card
    // The lighter end of the fill, dark enough for white text on the pill's
    // lighter tint (the palette's blue is not, in the dark theme least).
    readonly property color fillFrom: AppTheme.readable(AppTheme.pv.primary, AppTheme.onAccent, 8)
    property string balanceText
    property string holderName

    implicitHeight: 190

    SoftShadow {
        id: shadow
        x: -extent
        y: -extent + 8
        width: card.width + 2 * extent
        height: card.height + 2 * extent
        radius: 20
        blur: 18
        color: AppTheme.tint(AppTheme.pv.primary, 0.35)
    }

    GradientBox {
        objectName: "balanceCardFill"
        anchors.fill: parent
        radius: 20
        // The card's white texts (some faded, one on a lighter pill) need a
        // fill a little darker than the palette's blues, in the dark theme most.
        fromColor: card.fillFrom
        toColor: AppTheme.readable(AppTheme.pv.primaryDark, AppTheme.onAccent, 8)
    }

    // The circles are cut by the card's bounding box, not by its corners.
    Item {
        anchors.fill: parent
        clip: true
        Rectangle {
            width: 150
            height: 150
            radius: 75
            x: parent.width - 110
            y: -40
            color: AppTheme.tint(AppTheme.onAccent, 0.08)
        }
        Rectangle {
            width: 130
            height: 130
            radius: 65
            x: parent.width - 30 - width
            y: parent.height - 70
            color: AppTheme.tint(AppTheme.onAccent, 0.06)
        }
    }

    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 20
        spacing: Ui.gapS

        PvIcon {
            name: "account_balance_wallet"
            size: 22
            color: AppTheme.onAccent
            opacity: 0.9
        }
        PvText {
            Layout.fillWidth: true
            text: qsTr("Parlavo Hamyon")
            color: AppTheme.tint(AppTheme.onAccent, 0.9)
            font.pixelSize: Ui.textBody
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        Rectangle {
            implicitWidth: uzs.implicitWidth + 20
            implicitHeight: uzs.implicitHeight + 8
            radius: height / 2
            color: AppTheme.tint(AppTheme.onAccent, 0.15)
            PvText {
                id: uzs
                anchors.centerIn: parent
                text: "UZS"
                color: AppTheme.onAccent
                font.pixelSize: Ui.textCaption
                font.weight: Font.Bold
            }
        }
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        spacing: 0

        PvText {
            text: qsTr("Joriy balans")
            color: AppTheme.readable(AppTheme.tint(AppTheme.onAccent, 0.7), card.fillFrom)
            font.pixelSize: Ui.textSmall
        }
        PvText {
            objectName: "balanceText"
            Layout.fillWidth: true
            Layout.topMargin: Ui.gapXs
            text: card.balanceText
            color: AppTheme.onAccent
            font.pixelSize: 30
            font.weight: Font.ExtraBold
            font.letterSpacing: -0.5
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 14
        }
        PvText {
            objectName: "holderName"
            Layout.fillWidth: true
            Layout.topMargin: 6
            text: card.holderName
            color: AppTheme.readable(AppTheme.tint(AppTheme.onAccent, 0.75), card.fillFrom)
            font.pixelSize: Ui.textCaption
            font.weight: Font.DemiBold
            font.letterSpacing: 1.2
            elide: Text.ElideRight
        }
    }
}

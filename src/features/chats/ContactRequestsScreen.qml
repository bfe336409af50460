pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlavo

// "Kontakt so'rovlari": the people who asked to become the user's contacts,
// newest first, each with their address and the two answers. An answered
// request leaves the list at once; the page goes back once none is left.
Page {
    id: screen
    objectName: "ContactRequestsScreen"
    // The page's name for screen readers.
    Accessible.name: qsTr("Kontakt so'rovlari")
    background: Rectangle { color: AppTheme.pv.surface }

    ContactRequestList {
        id: requests
        leavesWhenEmpty: true
    }

    // The first answer of row `index` (or of the last row), so that the
    // keyboard goes on from where an answered row was.
    function focusRow(index: int, reason: int) {
        // Rows are made as the list lays out, which may not have happened yet.
        list.forceLayout()
        if (list.count === 0)
            return
        list.currentIndex = Math.min(index, list.count - 1)
        list.positionViewAtIndex(list.currentIndex, ListView.Contain)
        screen.focusWanted(list.currentIndex, reason)
    }
    // The row `index` takes the focus on its first answer.
    signal focusWanted(int index, int reason)
    function answer(index: int, address: string, accept: bool, byKeyboard: bool) {
        if (accept)
            requests.accept(address)
        else
            requests.decline(address)
        // Once the list has let the answered row go.
        refocus.index = index
        refocus.reason = byKeyboard ? Qt.TabFocusReason : Qt.OtherFocusReason
        refocus.restart()
    }
    Timer {
        id: refocus
        property int index: 0
        // The keyboard's ring shows only where the keyboard answered.
        property int reason: Qt.OtherFocusReason
        interval: 0
        onTriggered: screen.focusRow(refocus.index, refocus.reason)
    }

    // Keys typed while the page slides in already reach it.
    StackView.onActivating: focusRow(0, Qt.OtherFocusReason)
    StackView.onActivated: if (!list.activeFocus) focusRow(0, Qt.OtherFocusReason)

    header: PvAppBar {
        title: qsTr("Kontakt so'rovlari")
    }

    component RequestRow: FocusScope {
        id: row
        required property int index
        required property string address
        required property int colorIndex
        required property string initials

        width: ListView.view.width
        implicitHeight: content.implicitHeight + 2 * Ui.gapM
        objectName: "requestRow_" + row.address
        Connections {
            target: screen
            function onFocusWanted(index: int, reason: int) {
                if (index !== row.index)
                    return
                acceptButton.forceActiveFocus(reason)
                // A button that held the row's focus already keeps its old reason.
                acceptButton.focusReason = reason
            }
        }
        Accessible.role: Accessible.ListItem
        Accessible.name: row.address

        RowLayout {
            id: content
            anchors.fill: parent
            anchors.leftMargin: Ui.gapM
            anchors.rightMargin: Ui.gapM
            anchors.topMargin: Ui.gapM
            anchors.bottomMargin: Ui.gapM
            spacing: Ui.gapM

            PvAvatar {
                objectName: "requestAvatar"
                Layout.alignment: Qt.AlignTop
                faceKind: AvatarKind.Person
                colorIndex: row.colorIndex
                text: row.initials
                image: ""
                online: false
                size: 54
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Ui.gapXxs

                PvText {
                    objectName: "requestAddress"
                    Layout.fillWidth: true
                    // Someone else's text: plain, one line.
                    text: row.address
                    font.pixelSize: Ui.textTitle
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    wrapMode: Text.NoWrap
                }
                PvText {
                    Layout.fillWidth: true
                    Accessible.ignored: true
                    text: qsTr("Sizni kontaktlariga qo'shmoqchi")
                    color: AppTheme.pv.textSecondary
                    font.pixelSize: Ui.textSmall
                    elide: Text.ElideRight
                }
                RowLayout {
                    Layout.topMargin: Ui.gapS
                    spacing: Ui.gapS
                    PvButton {
                        id: acceptButton
                        objectName: "acceptRequest"
                        Layout.fillWidth: false
                        implicitHeight: 40
                        leftPadding: Ui.gapL
                        rightPadding: Ui.gapL
                        text: qsTr("Qabul qilish")
                        Accessible.description: row.address
                        focus: true
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        onClicked: screen.answer(row.index, row.address, true, acceptButton.visualFocus)
                        // The button's own ring would be primary on primary: this one stands around it.
                        Rectangle {
                            objectName: "acceptFocusRing"
                            anchors.fill: parent
                            anchors.margins: -3
                            radius: Ui.radiusL + 3
                            color: "transparent"
                            border.width: 2
                            border.color: AppTheme.pv.primary
                            visible: acceptButton.visualFocus
                            Accessible.ignored: true
                        }
                    }
                    PvTextButton {
                        id: declineButton
                        objectName: "declineRequest"
                        implicitHeight: 40
                        topInset: 0
                        bottomInset: 0
                        text: qsTr("Rad etish")
                        Accessible.description: row.address
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        onClicked: screen.answer(row.index, row.address, false, declineButton.visualFocus)
                    }
                }
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: Ui.gapM + 54 + Ui.gapM
            height: 1
            color: AppTheme.pv.inputFill
        }
    }

    BounceListView {
        id: list
        objectName: "requestList"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        // A wide pane keeps the address and its answers together.
        width: Math.min(parent.width, Ui.readableWidth)
        Accessible.name: qsTr("Kontakt so'rovlari")
        model: requests.model
        delegate: RequestRow {}
        displaced: Transition {
            NumberAnimation { property: "y"; duration: 200; easing.type: Easing.OutCubic }
        }
    }
}

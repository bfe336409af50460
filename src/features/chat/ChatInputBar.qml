pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Parlavo

// The composer: the reply or edit bar, the rounded field with its emoji and
// attachment buttons, the send / microphone button and the emoji panel. It
// owns the text being typed and hands the trimmed text on; what a send means
// (new message, reply, edit) is the screen's business.
Rectangle {
    id: bar
    objectName: "chatInputBar"

    property int mode: ChatScreenActions.None
    property string barTitle
    property string barPreview
    readonly property bool editing: mode === ChatScreenActions.Edit
    readonly property bool hasText: composer.sendable(field.text).length > 0
    readonly property bool showSend: hasText || editing
    property bool _showEmoji: false
    property alias text: field.text
    property alias field: field
    property alias emojiOpen: bar._showEmoji

    signal sent(string text)
    signal cancelled()
    // Keys the screen acts on (ChatComposer.KeyAction).
    signal keyAction(int action)

    color: AppTheme.pv.surface
    implicitHeight: column.implicitHeight

    ChatComposer { id: composer }

    function startEdit(text) {
        field.text = text
        field.cursorPosition = field.length
        field.forceActiveFocus()
    }
    function takeFocus() { field.forceActiveFocus() }
    // Leaving an edit takes its text away; leaving a reply keeps the draft.
    function cancelMode() {
        if (bar.editing)
            field.clear()
        bar.cancelled()
    }
    function actionFor(event) { return composer.keyAction(event.key, event.modifiers, event.isAutoRepeat, field.length === 0) }
    function closeEmoji() { bar._showEmoji = false }
    function _send() {
        const text = composer.takeForSend(field.text)
        if (text.length === 0)
            return
        bar.sent(text)
        field.clear()
    }
    function _insertEmoji(emoji) {
        const at = composer.emojiInsertion(field.text, field.selectionStart, field.selectionEnd)
        field.insert(at, emoji)
        field.cursorPosition = at + emoji.length
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0

        // Reply or edit bar.
        RowLayout {
            objectName: "replyEditBar"
            visible: bar.mode !== ChatScreenActions.None
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 4
            Layout.topMargin: 6
            spacing: 10
            PvIcon {
                objectName: "replyEditIcon"
                name: bar.editing ? "edit" : "reply"
                size: 20
                color: AppTheme.pv.primary
            }
            Rectangle {
                implicitWidth: 2.5
                implicitHeight: 34
                color: AppTheme.pv.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                PvText {
                    objectName: "replyEditTitle"
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                    text: bar.barTitle
                    color: AppTheme.pv.primary
                    font.pixelSize: Ui.textSmall
                    font.weight: Font.Bold
                }
                ChatText {
                    objectName: "replyEditPreview"
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: bar.barPreview
                    color: AppTheme.pv.textSecondary
                    size: 13.5
                }
            }
            PvIconButton {
                objectName: "replyEditClose"
                iconName: "close"
                accessibleName: bar.editing ? qsTr("Tahrirlashni bekor qilish") : qsTr("Javobni bekor qilish")
                onClicked: bar.cancelMode()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            Layout.topMargin: 6
            Layout.bottomMargin: 6
            spacing: 6

            Rectangle {
                objectName: "fieldBox"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignBottom
                implicitHeight: Math.max(44, scroller.height + 4)
                radius: 24
                color: composer.fieldFill(AppTheme.dark)

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 2
                    anchors.rightMargin: 2
                    spacing: 0

                    PvIconButton {
                        objectName: "emojiButton"
                        Layout.alignment: Qt.AlignBottom
                        implicitWidth: 40
                        implicitHeight: 44
                        focusPolicy: Qt.TabFocus
                        iconName: bar._showEmoji ? "keyboard" : "sentiment_satisfied_alt"
                        accessibleName: bar._showEmoji ? qsTr("Klaviatura") : qsTr("Emoji")
                        onClicked: bar._showEmoji = !bar._showEmoji
                    }
                    ScrollView {
                        id: scroller
                        focus: true
                        Layout.fillWidth: true
                        // Held at the top, not centred: an empty field is a few pixels
                        // shorter than one with a line of text (the font's leading counts
                        // only once there is text), and centring would make the first line
                        // jump as typing starts. The paddings centre that line in the box.
                        Layout.alignment: Qt.AlignTop
                        // Grows with its text up to a limit, then scrolls.
                        Layout.preferredHeight: Math.min(field.implicitHeight, 132)
                        height: Math.min(field.implicitHeight, 132)
                        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

                        TextArea {
                            id: field
                            objectName: "messageField"
                            placeholderText: qsTr("Xabar")
                            placeholderTextColor: AppTheme.pv.textSecondary
                            color: AppTheme.pv.textPrimary
                            selectionColor: AppTheme.pv.primary
                            selectedTextColor: AppTheme.onAccent
                            font.family: AppTheme.fontFamily
                            font.pointSize: 11.625 // 15.5 px
                            textFormat: TextEdit.PlainText
                            wrapMode: TextEdit.Wrap
                            background: null
                            leftPadding: 4
                            rightPadding: 4
                            topPadding: 9
                            bottomPadding: 5
                            Accessible.name: qsTr("Xabar")
                            focus: true
                            // Tab moves on to the next control; a message never takes a tab character.
                            Keys.onTabPressed: event => event.accepted = ArrowFocus.leave(field, true)
                            Keys.onBacktabPressed: event => event.accepted = ArrowFocus.leave(field, false)

                            // Text from elsewhere (a drop, a middle click) past the limit is cut back.
                            onLengthChanged: if (field.length > composer.maxLength) composer.enforceLimit(field)

                            Keys.onPressed: event => {
                                // A paste is cut to the message limit before it reaches the field.
                                // Qt 6.4 qmllint does not resolve the StandardKey enum of QtQuick.
                                // qmllint disable unqualified
                                if (event.matches(StandardKey.Paste)) {
                                    // qmllint enable unqualified
                                    event.accepted = true
                                    composer.paste(field)
                                    return
                                }
                                const action = bar.actionFor(event)
                                if (action === ChatComposer.PassOn)
                                    return
                                event.accepted = true
                                if (action === ChatComposer.Send)
                                    bar._send()
                                else if (action !== ChatComposer.Swallow)
                                    bar.keyAction(action)
                            }
                        }
                    }
                    PvIconButton {
                        objectName: "attachButton"
                        Layout.alignment: Qt.AlignBottom
                        implicitWidth: 40
                        implicitHeight: 44
                        focusPolicy: Qt.TabFocus
                        iconName: "attach_file"
                        accessibleName: qsTr("Biriktirish")
                        onClicked: {
                            composer.attachmentsOpened()
                            attachSheet.open()
                        }
                    }
                }
            }

            Item {
                Layout.alignment: Qt.AlignBottom
                implicitWidth: 44
                implicitHeight: 44

                AbstractButton {
                    id: sendButton
                    FocusMark {
                        shown: sendButton.visualFocus
                        radius: width / 2
                    }
                    objectName: "sendButton"
                    anchors.fill: parent
                    enabled: bar.showSend
                    scale: bar.showSend ? 1 : 0
                    visible: scale > 0
                    Behavior on scale { NumberAnimation { duration: 180 } }
                    Accessible.name: bar.editing ? qsTr("Saqlash") : qsTr("Yuborish")
                    Accessible.onPressAction: bar._send()
                    focusPolicy: Qt.TabFocus
                    onClicked: bar._send()
                    contentItem: Item {
                        Rectangle {
                            // A vertical gradient turned a quarter right runs from top left to bottom right.
                            anchors.fill: parent
                            radius: width / 2
                            rotation: -45
                            gradient: Gradient {
                                GradientStop { position: 0; color: AppTheme.pv.primary }
                                GradientStop { position: 1; color: AppTheme.pv.primaryDark }
                            }
                        }
                        PvIcon {
                            objectName: "sendIcon"
                            anchors.centerIn: parent
                            name: bar.editing ? "check" : "send"
                            size: 22
                            color: AppTheme.onAccent
                        }
                    }
                    background: null
                }
                AbstractButton {
                    id: micButton
                    FocusMark {
                        shown: micButton.visualFocus
                        radius: width / 2
                    }
                    objectName: "micButton"
                    anchors.fill: parent
                    enabled: !bar.showSend
                    scale: bar.showSend ? 0 : 1
                    visible: scale > 0
                    Behavior on scale { NumberAnimation { duration: 180 } }
                    Accessible.name: qsTr("Ovozli xabar")
                    Accessible.onPressAction: composer.soon(qsTr("Ovozli xabar"))
                    focusPolicy: Qt.TabFocus
                    onClicked: composer.soon(qsTr("Ovozli xabar"))
                    background: Rectangle {
                        radius: width / 2
                        color: composer.fieldFill(AppTheme.dark)
                    }
                    contentItem: PvIcon {
                        name: "mic"
                        color: AppTheme.pv.textSecondary
                    }
                }
            }
        }

        // The emoji panel's place under the field on a narrow window.
        Item {
            id: emojiSpace
            visible: bar._showEmoji && !emojiPanel.compact
            Layout.fillWidth: true
            Layout.preferredHeight: 170
        }
    }

    // Emoji panel: under the field across the window, or beside the chat
    // list a compact panel above the emoji button (eight columns over a
    // wide pane would stand a finger's width apart).
    Rectangle {
        id: emojiPanel
        objectName: "emojiPanel"
        readonly property bool compact: Router.split
        readonly property int cell: 44
        visible: bar._showEmoji
        x: compact ? Ui.gapS : 0
        y: compact ? -height - Ui.gapS : emojiSpace.y
        width: compact ? emojiGrid.columns * cell + 2 * Ui.gapXs : bar.width
        height: compact ? Math.ceil(composer.emojis.length / emojiGrid.columns) * cell + 2 * Ui.gapXs : emojiSpace.height
        radius: compact ? Ui.radiusM : 0
        color: AppTheme.pv.surface
        border.width: compact ? 1 : 0
        border.color: AppTheme.menuOutline

        GridLayout {
            id: emojiGrid
            anchors.fill: parent
            anchors.margins: emojiPanel.compact ? Ui.gapXs : 0
            columns: 8
            rowSpacing: 0
            columnSpacing: 0
            Repeater {
                model: composer.emojis
                AbstractButton {
                    id: emojiKey
                    required property string modelData
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    // Reached by Tab, never taken by a click: the field keeps the caret.
                    focusPolicy: Qt.TabFocus
                    Accessible.name: modelData
                    Accessible.onPressAction: bar._insertEmoji(modelData)
                    Keys.onReturnPressed: bar._insertEmoji(modelData)
                    Keys.onEnterPressed: bar._insertEmoji(modelData)
                    Keys.onLeftPressed: event => event.accepted = ArrowFocus.step(emojiKey, -1)
                    Keys.onRightPressed: event => event.accepted = ArrowFocus.step(emojiKey, 1)
                    Keys.onUpPressed: event => event.accepted = ArrowFocus.step(emojiKey, -emojiGrid.columns)
                    Keys.onDownPressed: event => event.accepted = ArrowFocus.step(emojiKey, emojiGrid.columns)
                    FocusMark {
                        shown: emojiKey.visualFocus
                        radius: Ui.radiusM
                    }
                    onClicked: bar._insertEmoji(modelData)
                    contentItem: PvText {
                        text: emojiKey.modelData
                        font.pixelSize: 24
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        Accessible.ignored: true
                    }
                }
            }
        }
    }

    AttachmentSheet {
        id: attachSheet
        items: composer.attachments
        tints: composer.attachmentTints(AppTheme.pv.primary)
        onChosen: label => composer.soon(label)
    }
}

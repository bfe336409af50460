pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

// The delivery state of an own message: a clock while sending, one tick once
// sent, two ticks in the success colour once read.
PvIcon {
    // A MessageStatus.
    property int status: MessageStatus.Sending
    name: status === MessageStatus.Sending ? "schedule" : (status === MessageStatus.Sent ? "done" : "done_all")
    size: status === MessageStatus.Sending ? 13 : 15
    color: status === MessageStatus.Read ? AppTheme.pv.success : AppTheme.pv.textSecondary
}

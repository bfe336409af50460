pragma ComponentBehavior: Bound
import QtQuick
import Parlavo

// The delivery state of an own message: a clock while sending, one tick once
// sent, two ticks once delivered (in the success colour once read), and a
// danger-coloured mark when it could not be sent.
PvIcon {
    // A MessageStatus.
    property int status: MessageStatus.Sending
    name: status === MessageStatus.Sending ? "schedule" : status === MessageStatus.Sent ? "done" : status === MessageStatus.Failed ? "error_outline" : "done_all"
    size: status === MessageStatus.Sending ? 13 : 15
    color: status === MessageStatus.Read ? AppTheme.pv.success : status === MessageStatus.Failed ? AppTheme.pv.danger : AppTheme.pv.textSecondary
}

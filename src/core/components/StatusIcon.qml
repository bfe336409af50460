import QtQuick
import Parlavo

// The delivery state of an own message: 0 sending (clock), 1 sent (one
// tick), 2 read (two ticks in the success colour).
PvIcon {
    property int status: 0
    name: status === 0 ? "schedule" : (status === 1 ? "done" : "done_all")
    size: status === 0 ? 13 : 15
    color: status === 2 ? AppTheme.pv.success : AppTheme.pv.textSecondary
}

#pragma once

#include "platform/scheduler.h"

#include <QObject>

class QWindow;

// The text caret blinks while the user works and holds still, fully drawn,
// once the window has had no key, click or touch for `restAfterMs`, as
// desktops do: an idle window then draws nothing at all. The next key, click
// or touch brings the blinking back. It works through the application's
// cursor flash time, which every text field follows, and gives the value
// back when it goes.
class CaretRest : public QObject
{
    Q_OBJECT

public:
    static constexpr int restAfterMs = 5000;

    // Watches `window`'s input and lives as its child.
    CaretRest(QWindow *window, Scheduler &scheduler);
    ~CaretRest() override;

    // Whether the caret is holding still now.
    bool resting() const { return m_resting; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Blinking again, and resting after another quiet `restAfterMs`.
    void wake();
    void rest();

    Scheduler &m_scheduler;
    Scheduler::TimerId m_pending = 0;
    // The flash time the platform gave, restored on waking.
    int m_flashTime;
    bool m_resting = false;
};

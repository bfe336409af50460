/*
 * Runs a single countdown that watched input restarts: wake schedules rest, and rest sets the
 * flash time to 0 until the next wake.
 */
#include "platform/caret_rest.h"

#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>
#include <QWindow>

CaretRest::CaretRest(QWindow *window, Scheduler &scheduler)
    : QObject(window), m_scheduler(scheduler), m_flashTime(QGuiApplication::styleHints()->cursorFlashTime())
{
    window->installEventFilter(this);
    wake();
}

CaretRest::~CaretRest()
{
    // The scheduled call holds this object's pointer and must not run after it is gone.
    m_scheduler.cancel(m_pending);
    if (m_resting)
        QGuiApplication::styleHints()->setCursorFlashTime(m_flashTime);
}

bool CaretRest::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::FocusIn:
        wake();
        break;
    default:
        break;
    }
    // The event is only observed; the base class returns false, so the window still receives it.
    return QObject::eventFilter(watched, event);
}

void CaretRest::wake()
{
    m_scheduler.cancel(m_pending);
    m_pending = m_scheduler.schedule(restAfterMs, [this] { rest(); });
    // The platform value is written back only if rest had replaced it, so ordinary typing leaves
    // the style hints alone.
    if (std::exchange(m_resting, false))
        QGuiApplication::styleHints()->setCursorFlashTime(m_flashTime);
}

void CaretRest::rest()
{
    m_pending = 0;
    // A platform without blinking has nothing to stop.
    if (m_flashTime <= 0)
        return;
    m_resting = true;
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

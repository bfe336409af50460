#pragma once

#include "models/chat.h"
#include "platform/desktop_notifications.h"
#include "platform/scheduler.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <optional>

class ChatsNotifier;
class Clock;
class PreferencesStore;
class Router;

// What a message from someone else sets off on the desktop: a notification
// (unless its chat is on screen in the active window, the chat is muted or
// its switch is off), the window's call for attention, and the unread count
// in the window's title. Clicking a notification opens its chat.
//
// Each chat has one notification at most: the next takes its place, and
// while the desktop has not yet told the id of the last one asked for, the
// next waits for it (only the newest of those waiting goes). What a catch-up
// brings (many messages at once, read or not) is gathered until it stops
// for a moment, then each chat gives one notification: its newest message,
// with how many came when more than one did.
class ChatAlerts : public QObject
{
    Q_OBJECT

public:
    // The four switches of the notifications page, stored under these keys
    // (all on when absent).
    struct Switches
    {
        bool privateChats = true;
        bool groups = true;
        bool preview = true;
        bool sound = true;

        static Switches read(const PreferencesStore &prefs);
    };
    // In the order of the page's rows.
    static const QStringList &switchKeys();
    static QString hiddenText() { return tr("Yangi xabar", "a notification that hides the text"); }
    static QString countText(int count)
    {
        return tr("%n ta yangi xabar", "a notification that stands for several messages of one chat", count);
    }

    // A catch-up's messages are told once none came for this long, and at
    // the latest this long after the first of them (one that goes on is told
    // again when it ends, in place of the first and without a second sound).
    static constexpr int settleMs = 1000;
    static constexpr int maxWaitMs = 8000;
    // A desktop that never tells the id of a notification is waited for this
    // long (the bus gives up on a call sooner), then the next goes anyway.
    static constexpr int answerWaitMs = 30 * 1000;

    ChatAlerts(ChatsNotifier &chats, Router &router, PreferencesStore &prefs, NotificationSink &sink,
               const Clock &clock, Scheduler &scheduler, QObject *parent = nullptr);
    ~ChatAlerts() override;

    // Whether the app's window has the keyboard focus now.
    void setWindowActive(bool active) { m_windowActive = active; }

    // The notification `message` in `chat` gives, or none; `count` is how
    // many messages of the chat it stands for, this one the newest.
    static std::optional<DesktopNotification> notificationFor(const Chat &chat, const Message &message,
                                                              const Switches &switches, int count = 1);
    // Unread messages of the chats that are not muted.
    static int unreadTotal(const QList<Chat> &chats);
    static QString windowTitleFor(int unread);
    QString windowTitle() const { return m_title; }

signals:
    // The window should ask the desktop for attention.
    void attentionWanted();
    // The window should come forward (a notification was clicked).
    void raiseWanted();
    void windowTitleChanged();

private:
    // A chat's notification on the desktop, or on its way there.
    struct Shown
    {
        uint id = 0;       // the desktop's, once told
        quint64 asked = 0; // the call whose id is awaited, or 0
        Scheduler::TimerId patience = 0;
        std::optional<DesktopNotification> next; // waits for that id
        int caughtUp = 0;                        // the caught-up messages it stands for
    };
    // A catch-up's messages of one chat not told yet.
    struct Gathered
    {
        Message newest;
        int count = 0;
    };

    void onIncoming(const Message &message);
    void onCaughtUp(const Message &message);
    void settle();
    void tellCaughtUp();
    void post(const QString &chatId, DesktopNotification notification, int caughtUp);
    void ask(const QString &chatId, DesktopNotification notification);
    void answered(const QString &chatId, quint64 call, uint id);
    void onClicked(uint id);
    void onClosed(uint id);
    QString chatOf(uint id) const;
    void updateTitle();
    bool chatOnScreen(const QString &chatId) const;

    ChatsNotifier &m_chats;
    Router &m_router;
    PreferencesStore &m_prefs;
    NotificationSink &m_sink;
    const Clock &m_clock;
    Scheduler &m_scheduler;
    bool m_windowActive = false;
    QHash<QString, Shown> m_shown;
    QHash<QString, Gathered> m_gathered;
    QStringList m_gatherOrder;
    Scheduler::TimerId m_settle = 0;
    qint64 m_burstStartMs = 0;
    qint64 m_lastGatheredMs = 0;
    quint64 m_calls = 0;
    QString m_title;
};

#pragma once

#include "models/chat.h"
#include "platform/desktop_notifications.h"

#include <QHash>
#include <QObject>
#include <optional>

class ChatsNotifier;
class PreferencesStore;
class Router;

// What a message from someone else sets off on the desktop: a notification
// (unless its chat is on screen in the active window, the chat is muted or
// its switch is off), the window's call for attention, and the unread count
// in the window's title. Clicking a notification opens its chat.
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

    ChatAlerts(ChatsNotifier &chats, Router &router, PreferencesStore &prefs, NotificationSink &sink,
               QObject *parent = nullptr);

    // Whether the app's window has the keyboard focus now.
    void setWindowActive(bool active) { m_windowActive = active; }

    // The notification `message` in `chat` gives, or none.
    static std::optional<DesktopNotification> notificationFor(const Chat &chat, const Message &message,
                                                              const Switches &switches);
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
    void onIncoming(const Message &message);
    void onClicked(uint id);
    void onClosed(uint id);
    void updateTitle();
    bool chatOnScreen(const QString &chatId) const;

    ChatsNotifier &m_chats;
    Router &m_router;
    PreferencesStore &m_prefs;
    NotificationSink &m_sink;
    bool m_windowActive = false;
    // The desktop's id of each chat's notification still shown.
    QHash<QString, uint> m_shown;
    QString m_title;
};

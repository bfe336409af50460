#include "core/services/chat_alerts.h"

#include "core/router/router.h"
#include "platform/preferences_store.h"
#include "state/chats_notifier.h"

#include <QPointer>

ChatAlerts::Switches ChatAlerts::Switches::read(const PreferencesStore &prefs)
{
    const QStringList &keys = switchKeys();
    return {prefs.getBool(keys.at(0)).value_or(true), prefs.getBool(keys.at(1)).value_or(true),
            prefs.getBool(keys.at(2)).value_or(true), prefs.getBool(keys.at(3)).value_or(true)};
}

const QStringList &ChatAlerts::switchKeys()
{
    // A stored format: never rename them.
    static const QStringList keys = {QStringLiteral("notify_private"), QStringLiteral("notify_groups"),
                                     QStringLiteral("notify_preview"), QStringLiteral("notify_sound")};
    return keys;
}

ChatAlerts::ChatAlerts(ChatsNotifier &chats, Router &router, PreferencesStore &prefs, NotificationSink &sink,
                       QObject *parent)
    : QObject(parent), m_chats(chats), m_router(router), m_prefs(prefs), m_sink(sink)
{
    connect(&m_chats, &ChatsNotifier::incomingMessage, this, &ChatAlerts::onIncoming);
    connect(&m_chats, &ChatsNotifier::stateChanged, this, &ChatAlerts::updateTitle);
    connect(&m_sink, &NotificationSink::clicked, this, &ChatAlerts::onClicked);
    connect(&m_sink, &NotificationSink::closed, this, &ChatAlerts::onClosed);
    updateTitle();
}

std::optional<DesktopNotification> ChatAlerts::notificationFor(const Chat &chat, const Message &message,
                                                               const Switches &switches)
{
    if (chat.muted)
        return std::nullopt;
    if (!(chat.type == ChatType::Group ? switches.groups : switches.privateChats))
        return std::nullopt;
    return DesktopNotification{chat.displayName(), switches.preview ? message.text : hiddenText(), switches.sound, 0};
}

int ChatAlerts::unreadTotal(const QList<Chat> &chats)
{
    int total = 0;
    for (const Chat &chat : chats) {
        if (!chat.muted && chat.unreadCount > 0)
            total += chat.unreadCount;
    }
    return total;
}

QString ChatAlerts::windowTitleFor(int unread)
{
    return unread > 0 ? QStringLiteral("Parlavo (%1)").arg(unread) : QStringLiteral("Parlavo");
}

bool ChatAlerts::chatOnScreen(const QString &chatId) const
{
    const QList<Router::Page> &stack = m_router.stack();
    if (stack.isEmpty())
        return false;
    const Router::Page &top = stack.constLast();
    return top.match.pattern == QLatin1String("/chat/:id") &&
           top.match.props.value(QStringLiteral("chatId")).toString() == chatId;
}

void ChatAlerts::onIncoming(const Message &message)
{
    const Chat *chat = m_chats.find(message.chatId);
    if (!chat || chat->muted)
        return;
    if (!m_windowActive)
        emit attentionWanted();
    else if (chatOnScreen(chat->id))
        return;
    std::optional<DesktopNotification> notification = notificationFor(*chat, message, Switches::read(m_prefs));
    if (!notification)
        return;
    notification->replaces = m_shown.value(chat->id, 0);
    m_sink.show(*notification, [self = QPointer<ChatAlerts>(this), chatId = chat->id](uint id) {
        if (self)
            self->m_shown.insert(chatId, id);
    });
}

void ChatAlerts::onClicked(uint id)
{
    const QString chatId = m_shown.key(id);
    if (chatId.isEmpty())
        return;
    emit raiseWanted();
    if (!chatOnScreen(chatId) && m_chats.find(chatId))
        m_router.open(QStringLiteral("/chat/%1").arg(chatId));
}

void ChatAlerts::onClosed(uint id)
{
    const QString chatId = m_shown.key(id);
    if (!chatId.isEmpty())
        m_shown.remove(chatId);
}

void ChatAlerts::updateTitle()
{
    const QString title = windowTitleFor(unreadTotal(m_chats.state()));
    if (title == m_title)
        return;
    m_title = title;
    emit windowTitleChanged();
}

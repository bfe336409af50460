/*
 * Turns messages reported by ChatsNotifier into desktop notifications, calls for attention and the
 * window title. A live message goes through onIncoming straight to post; caught-up ones pile up in
 * m_gathered until settle finds a pause and tellCaughtUp posts once per chat. post and ask keep
 * one request per chat in flight in m_shown, and answered, called by the sink or by a timer,
 * records the id and sends on what was waiting. The sink's clicks and closes come back by id and
 * are traced to a chat through the same map.
 */
#include "core/services/chat_alerts.h"

#include "core/router/router.h"
#include "platform/clock.h"
#include "platform/preferences_store.h"
#include "state/chats_notifier.h"

#include <QPointer>

ChatAlerts::Switches ChatAlerts::Switches::read(const PreferencesStore &prefs)
{
    // Keys are matched to the Switches fields by position, so the order in switchKeys and the
    // field order in the struct must change together.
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
                       const Clock &clock, Scheduler &scheduler, QObject *parent)
    : QObject(parent), m_chats(chats), m_router(router), m_prefs(prefs), m_sink(sink), m_clock(clock),
      m_scheduler(scheduler)
{
    connect(&m_chats, &ChatsNotifier::incomingMessage, this, &ChatAlerts::onIncoming);
    connect(&m_chats, &ChatsNotifier::caughtUpMessage, this, &ChatAlerts::onCaughtUp);
    connect(&m_chats, &ChatsNotifier::stateChanged, this, &ChatAlerts::updateTitle);
    connect(&m_sink, &NotificationSink::clicked, this, &ChatAlerts::onClicked);
    connect(&m_sink, &NotificationSink::closed, this, &ChatAlerts::onClosed);
    // Nobody can be connected to windowTitleChanged yet, so the first title has to be read through
    // windowTitle().
    updateTitle();
}

ChatAlerts::~ChatAlerts()
{
    // The timer callbacks hold a plain `this`, so pending ones must be cancelled here; the sink's
    // callback guards itself with a QPointer instead.
    m_scheduler.cancel(m_settle);
    for (const Shown &s : std::as_const(m_shown))
        m_scheduler.cancel(s.patience);
}

std::optional<DesktopNotification> ChatAlerts::notificationFor(const Chat &chat, const Message &message,
                                                               const Switches &switches, int count)
{
    if (chat.muted)
        return std::nullopt;
    if (!(chat.type == ChatType::Group ? switches.groups : switches.privateChats))
        return std::nullopt;
    QString body;
    if (count > 1)
        body = switches.preview ? countText(count) + QLatin1Char('\n') + message.text : countText(count);
    else
        body = switches.preview ? message.text : hiddenText();
    return DesktopNotification{chat.displayName(), body, switches.sound, 0};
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
    // Only the top page counts: with /chats, /chat/7, /user/9 on the stack, chat 7 is not on
    // screen. The pattern and the property name must match the route table's row for this page.
    const Router::Page &top = stack.constLast();
    return top.match.pattern == QLatin1String("/chat/:id") &&
           top.match.props.value(QStringLiteral("chatId")).toString() == chatId;
}

void ChatAlerts::onIncoming(const Message &message)
{
    const Chat *chat = m_chats.find(message.chatId);
    if (!chat || chat->muted)
        return;
    // What a catch-up brought of this chat and was not told yet goes with
    // this newer one.
    const int earlier = m_gathered.take(chat->id).count;
    // With two messages gathered, this one stands for three. The timer keeps running, but
    // tellCaughtUp no longer finds the chat in the order.
    if (earlier > 0)
        m_gatherOrder.removeOne(chat->id);
    // Attention is asked for before the switches are read, so they silence only the notification;
    // a muted chat has already returned.
    if (!m_windowActive)
        emit attentionWanted();
    else if (chatOnScreen(chat->id))
        return;
    std::optional<DesktopNotification> notification =
        notificationFor(*chat, message, Switches::read(m_prefs), earlier + 1);
    if (notification)
        post(chat->id, *notification, earlier);
}

void ChatAlerts::onCaughtUp(const Message &message)
{
    // Read on another device meanwhile: nothing to tell.
    if (message.status == MessageStatus::Read)
        return;
    const Chat *chat = m_chats.find(message.chatId);
    if (!chat || chat->muted)
        return;
    Gathered &g = m_gathered[chat->id];
    if (g.count++ == 0)
        m_gatherOrder.append(chat->id);
    // Oldest first, as the server keeps them; an older one does not hide a newer.
    if (g.count == 1 || message.time >= g.newest.time)
        g.newest = message;
    m_lastGatheredMs = m_clock.nowMicros() / 1000;
    // Only the first message of a burst starts the timer; later ones just move m_lastGatheredMs,
    // which settle reads.
    if (!m_settle) {
        m_burstStartMs = m_lastGatheredMs;
        m_settle = m_scheduler.schedule(settleMs, [this] { settle(); });
    }
}

// One timer for the whole burst, not one a message: while messages keep
// coming, it waits on.
void ChatAlerts::settle()
{
    m_settle = 0;
    const qint64 now = m_clock.nowMicros() / 1000;
    const qint64 quiet = now - m_lastGatheredMs, waited = now - m_burstStartMs;
    // With messages at 0 and 700 ms and the timer firing at 1000, quiet is 300 and waited 1000, so
    // it waits min(700, 7000) = 700 ms more. A negative difference, from a clock set back, ends
    // the wait and tells at once.
    if (quiet >= 0 && quiet < settleMs && waited >= 0 && waited < maxWaitMs) {
        m_settle = m_scheduler.schedule(int(qMin(settleMs - quiet, maxWaitMs - waited)), [this] { settle(); });
        return;
    }
    tellCaughtUp();
}

void ChatAlerts::tellCaughtUp()
{
    // Both containers are emptied before anything is posted, so messages that arrive from here on
    // start a new batch.
    const QHash<QString, Gathered> gathered = std::exchange(m_gathered, {});
    const QStringList order = std::exchange(m_gatherOrder, {});
    const Switches switches = Switches::read(m_prefs);
    bool attention = false;
    for (const QString &chatId : order) {
        const Chat *chat = m_chats.find(chatId);
        if (!chat || chat->muted)
            continue;
        // A notification of an earlier burst still up counts on.
        const auto up = m_shown.constFind(chatId);
        int count = gathered.value(chatId).count;
        int total = (up != m_shown.cend() ? up->caughtUp : 0) + count;
        // What was read meanwhile, here or elsewhere, is not counted (the
        // list counts what is unread, unless the chat is on screen).
        if (!m_chats.onScreen(chatId)) {
            // If 3 were told earlier and 2 are new, total is 5; with 4 unread it becomes 4, still
            // above count 2, so the sound is dropped below. With only 2 unread, total and count
            // are both 2 and the sound stays.
            count = qMin(count, chat->unreadCount);
            total = qMin(total, chat->unreadCount);
            if (count <= 0)
                continue;
        }
        attention = true;
        if (m_windowActive && chatOnScreen(chatId))
            continue;
        std::optional<DesktopNotification> notification =
            notificationFor(*chat, gathered.value(chatId).newest, switches, total);
        if (!notification)
            continue;
        // Replacing one that still speaks of unread messages: no second sound.
        if (total > count)
            notification->sound = false;
        post(chatId, *notification, total);
    }
    if (attention && !m_windowActive)
        emit attentionWanted();
}

void ChatAlerts::post(const QString &chatId, DesktopNotification notification, int caughtUp)
{
    Shown &s = m_shown[chatId];
    s.caughtUp = caughtUp;
    if (s.asked) {
        // The one asked for has no id yet: a second would stand beside it.
        if (s.next)
            notification.sound = notification.sound || s.next->sound;
        // A waiting notification that is overwritten was never heard, so its sound carries over to
        // the newer one.
        s.next = notification;
        return;
    }
    ask(chatId, notification);
}

void ChatAlerts::ask(const QString &chatId, DesktopNotification notification)
{
    Shown &s = m_shown[chatId];
    notification.replaces = s.id;
    const quint64 call = ++m_calls;
    // Stored before show is called, so a sink that answers at once already finds its call number
    // here.
    s.asked = call;
    s.patience = m_scheduler.schedule(answerWaitMs, [this, chatId, call] { answered(chatId, call, 0); });
    m_sink.show(notification, [self = QPointer<ChatAlerts>(this), chatId, call](uint id) {
        if (self)
            self->answered(chatId, call, id);
    });
}

void ChatAlerts::answered(const QString &chatId, quint64 call, uint id)
{
    const auto s = m_shown.find(chatId);
    // Whichever comes first, reply or timeout, clears asked; the other then fails this test.
    if (s == m_shown.end() || s->asked != call)
        return;
    m_scheduler.cancel(s->patience);
    s->patience = 0;
    s->asked = 0;
    // A timeout passes 0, which keeps the id of the notification being replaced.
    if (id)
        s->id = id;
    if (std::optional<DesktopNotification> next = std::exchange(s->next, std::nullopt))
        ask(chatId, *next);
}

QString ChatAlerts::chatOf(uint id) const
{
    if (id == 0)
        return {};
    for (auto it = m_shown.cbegin(); it != m_shown.cend(); ++it) {
        if (it->id == id)
            return it.key();
    }
    return {};
}

void ChatAlerts::onClicked(uint id)
{
    const QString chatId = chatOf(id);
    if (chatId.isEmpty())
        return;
    emit raiseWanted();
    if (!chatOnScreen(chatId) && m_chats.find(chatId))
        m_router.open(QStringLiteral("/chat/%1").arg(chatId));
}

void ChatAlerts::onClosed(uint id)
{
    const QString chatId = chatOf(id);
    if (chatId.isEmpty())
        return;
    Shown &s = m_shown[chatId];
    // While a request is in flight the entry must stay, since answered still needs its asked and
    // next.
    if (!s.asked) {
        m_shown.remove(chatId);
        return;
    }
    // One on its way takes no place: the desktop shows it anew.
    s.id = 0;
    s.caughtUp = 0;
}

void ChatAlerts::updateTitle()
{
    const QString title = windowTitleFor(unreadTotal(m_chats.state()));
    if (title == m_title)
        return;
    m_title = title;
    emit windowTitleChanged();
}

/*
 * Sends notifications over D-Bus and turns the service's signals back into clicked and closed. The
 * constructor asks for the server's capabilities, and the answer sets m_bodyMarkup, which show
 * hands to notifyArguments to decide whether the body is escaped. The first show also subscribes
 * to the two signals. Replies come back through watchers on the event loop, so a show made before
 * the capabilities are known still escapes.
 */
#include "platform/desktop_notifications.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {
const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
const QString defaultAction = QStringLiteral("default");
} // namespace

DbusNotificationSink::DbusNotificationSink(QDBusConnection bus, const QString &appId, QObject *parent)
    : NotificationSink(parent), m_bus(std::move(bus)), m_appId(appId)
{
    if (!m_bus.isConnected())
        return;
    // Asked once, without waiting: whether the body is read as markup.
    QDBusMessage ask = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("GetCapabilities"));
    ask.setAutoStartService(false);
    // As a child of the sink, the watcher dies with it, and a late reply then runs nothing.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(ask), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        const QDBusPendingReply<QStringList> reply = *w;
        w->deleteLater();
        // An error reply leaves m_bodyMarkup true; only a valid list without "body-markup" turns
        // escaping off.
        if (reply.isValid())
            m_bodyMarkup = reply.value().contains(QStringLiteral("body-markup"));
    });
}

QVariantList DbusNotificationSink::notifyArguments(const DesktopNotification &n, const QString &appId, bool bodyMarkup)
{
    QVariantMap hints{{QStringLiteral("desktop-entry"), appId},
                      {QStringLiteral("category"), QStringLiteral("im.received")}};
    if (n.sound)
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    else
        hints.insert(QStringLiteral("suppress-sound"), true);
    // A server that reads the body as markup must still show a message's
    // own "<b>" as the characters typed.
    const QString body = bodyMarkup ? n.body.toHtmlEscaped() : n.body;
    // The order and types are those the Notify method expects, so replaces must stay a uint.
    // Actions go as pairs of key and label, and -1 leaves the expiry time to the server. With
    // bodyMarkup true, a body of "<b>" travels as "&lt;b&gt;".
    return {QStringLiteral("Parlavo"),
            QVariant::fromValue(n.replaces),
            appId,
            n.title,
            body,
            QStringList{defaultAction, QCoreApplication::translate("DesktopNotifications", "Ochish", "open the chat")},
            hints,
            -1};
}

void DbusNotificationSink::show(const DesktopNotification &notification, std::function<void(uint id)> shown)
{
    if (!m_bus.isConnected())
        return;
    // The flag keeps a second show from connecting again, which would deliver each signal twice.
    if (!m_listening) {
        // Subscribed on first use only: an app that never notifies adds no
        // match rule to the bus.
        m_bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                      SLOT(onActionInvoked(uint, QString)));
        m_bus.connect(service, path, interface, QStringLiteral("NotificationClosed"), this, SLOT(onClosed(uint, uint)));
        m_listening = true;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    call.setArguments(notifyArguments(notification, m_appId, m_bodyMarkup));
    // No auto-start: a desktop without a notification service stays silent.
    call.setAutoStartService(false);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [shown = std::move(shown)](QDBusPendingCallWatcher *w) {
        const QDBusPendingReply<uint> reply = *w;
        w->deleteLater();
        // On an error reply shown is never called, and an empty shown is allowed.
        if (reply.isValid() && shown)
            shown(reply.value());
    });
}

// Ids are not checked against those this sink was given, so a listener has to compare them with
// what shown told it.
void DbusNotificationSink::onActionInvoked(uint id, const QString &action)
{
    if (action == defaultAction)
        emit clicked(id);
}

void DbusNotificationSink::onClosed(uint id, uint reason)
{
    Q_UNUSED(reason)
    emit closed(id);
}

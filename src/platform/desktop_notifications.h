#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <functional>

// One notification as the desktop shows it.
struct DesktopNotification
{
    QString title;
    QString body;
    bool sound = true;
    // The id of a notification this one takes the place of, or 0.
    uint replaces = 0;

    bool operator==(const DesktopNotification &) const = default;
};

// Where notifications go: the desktop's notification service in the app, a
// recorder in tests.
class NotificationSink : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // `shown` later gets the id the desktop gave the notification; it is not
    // called when nothing was shown.
    virtual void show(const DesktopNotification &notification, std::function<void(uint id)> shown) = 0;

signals:
    // The user clicked the notification (its default action).
    void clicked(uint id);
    // The notification is gone: dismissed, expired or clicked.
    void closed(uint id);
};

// org.freedesktop.Notifications on the session bus. Calls never wait: with
// no service there, the failed replies are dropped without a word.
class DbusNotificationSink : public NotificationSink
{
    Q_OBJECT

public:
    // `appId` names the desktop entry and the icon.
    DbusNotificationSink(QDBusConnection bus, const QString &appId, QObject *parent = nullptr);

    void show(const DesktopNotification &notification, std::function<void(uint id)> shown) override;

    // The arguments of the Notify call, in order.
    static QVariantList notifyArguments(const DesktopNotification &notification, const QString &appId, bool bodyMarkup);

private slots:
    void onActionInvoked(uint id, const QString &action);
    void onClosed(uint id, uint reason);

private:
    QDBusConnection m_bus;
    QString m_appId;
    bool m_listening = false;
    // Most servers read markup; until the server says otherwise, escape.
    bool m_bodyMarkup = true;
};

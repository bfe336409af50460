#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <optional>

// The desktop's light or dark preference, as the settings portal
// (org.freedesktop.portal.Settings, org.freedesktop.appearance color-scheme)
// tells it, followed while the app runs.
class PortalColorScheme : public QObject
{
    Q_OBJECT

public:
    explicit PortalColorScheme(QDBusConnection bus, QObject *parent = nullptr);

    // Asks a portal that is already running (starting one could take
    // seconds) and subscribes to its changes. Dark or light, or nothing when
    // there is no portal or it states no preference.
    std::optional<bool> start();

    // color-scheme's value: 1 prefers dark, 2 prefers light, anything else
    // (0, a wrong type) none.
    static std::optional<bool> darkOf(const QVariant &value);

signals:
    // The desktop changed its preference; nothing: it no longer states one.
    void changed(std::optional<bool> dark);

private slots:
    void onSettingChanged(const QString &ns, const QString &key, const QDBusVariant &value);

private:
    QDBusConnection m_bus;
};

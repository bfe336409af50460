#include "platform/settings_preferences_store.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <cmath>

namespace {
std::optional<QString> rawText(const QSettings &s, const QString &key)
{
    const QVariant v = s.value(key);
    // A list (an unquoted comma in the file) or any non-text value is not ours.
    if (!v.isValid() || v.metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    return v.toString();
}
} // namespace

SettingsPreferencesStore::SettingsPreferencesStore()
    : m_settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Parlavo"), QStringLiteral("parlavo"))
{
    restrictPermissions();
}

SettingsPreferencesStore::SettingsPreferencesStore(const QString &iniPath) : m_settings(iniPath, QSettings::IniFormat)
{
    restrictPermissions();
}

SettingsPreferencesStore::~SettingsPreferencesStore()
{
    m_settings.sync();
    restrictPermissions();
}

std::optional<bool> SettingsPreferencesStore::getBool(const QString &key) const
{
    const auto t = rawText(m_settings, key);
    if (t == QLatin1String("true"))
        return true;
    if (t == QLatin1String("false"))
        return false;
    return std::nullopt;
}

std::optional<qint64> SettingsPreferencesStore::getInt(const QString &key) const
{
    const auto t = rawText(m_settings, key);
    if (!t)
        return std::nullopt;
    bool ok = false;
    const qint64 v = t->trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

std::optional<double> SettingsPreferencesStore::getDouble(const QString &key) const
{
    const auto t = rawText(m_settings, key);
    if (!t)
        return std::nullopt;
    bool ok = false;
    const double v = t->trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

std::optional<QString> SettingsPreferencesStore::getString(const QString &key) const
{
    return rawText(m_settings, key);
}

void SettingsPreferencesStore::setBool(const QString &key, bool value)
{
    write(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void SettingsPreferencesStore::setInt(const QString &key, qint64 value)
{
    write(key, QString::number(value));
}

void SettingsPreferencesStore::setDouble(const QString &key, double value)
{
    write(key, QString::number(value, 'g', 17));
}

void SettingsPreferencesStore::setString(const QString &key, const QString &value)
{
    write(key, value);
}

void SettingsPreferencesStore::write(const QString &key, const QString &text)
{
    m_settings.setValue(key, text);
    // Flush on the next turn of the event loop: the caller never waits, and a
    // burst of writes (sign-in writes four keys) lands in one file update.
    if (m_syncQueued || !QCoreApplication::instance())
        return;
    m_syncQueued = true;
    QTimer::singleShot(0, &m_flushContext, [this] {
        m_syncQueued = false;
        m_settings.sync();
        restrictPermissions();
    });
}

void SettingsPreferencesStore::restrictPermissions()
{
    QFile file(m_settings.fileName());
    if (file.exists())
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

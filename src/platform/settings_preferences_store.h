#pragma once

#include "platform/preferences_store.h"

#include <QObject>
#include <QSettings>

// Preferences kept in an INI file in the user's configuration folder. Every
// value is written as text and parsed strictly on reading, so a hand-edited or
// damaged file reads as absent keys instead of surprising values. The file is
// made readable by its owner only.
class SettingsPreferencesStore : public PreferencesStore
{
public:
    SettingsPreferencesStore(); // the standard per-user location
    explicit SettingsPreferencesStore(const QString &iniPath);
    ~SettingsPreferencesStore() override;

    QString fileName() const { return m_settings.fileName(); }

    std::optional<bool> getBool(const QString &key) const override;
    std::optional<qint64> getInt(const QString &key) const override;
    std::optional<double> getDouble(const QString &key) const override;
    std::optional<QString> getString(const QString &key) const override;

    void setBool(const QString &key, bool value) override;
    void setInt(const QString &key, qint64 value) override;
    void setDouble(const QString &key, double value) override;
    void setString(const QString &key, const QString &value) override;

private:
    void write(const QString &key, const QString &text);
    void restrictPermissions();

    mutable QSettings m_settings;
    bool m_syncQueued = false;
    QObject m_flushContext; // owns the queued flush, so it dies with the store
};

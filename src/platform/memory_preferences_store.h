#pragma once

#include "platform/preferences_store.h"

#include <QStringList>
#include <QVariantMap>

// In-memory store for tests. Values keep the type they were written with, and
// `raw` lets a test plant values of the wrong type. `writes` records every key
// written, in order.
class MemoryPreferencesStore : public PreferencesStore
{
public:
    MemoryPreferencesStore() = default;
    explicit MemoryPreferencesStore(QVariantMap initial) : raw(std::move(initial)) {}

    std::optional<bool> getBool(const QString &key) const override;
    std::optional<qint64> getInt(const QString &key) const override;
    std::optional<double> getDouble(const QString &key) const override;
    std::optional<QString> getString(const QString &key) const override;

    void setBool(const QString &key, bool value) override;
    void setInt(const QString &key, qint64 value) override;
    void setDouble(const QString &key, double value) override;
    void setString(const QString &key, const QString &value) override;
    Persistence persistence() const override { return simulated; }
    bool persisted(const QString &key) override;

    QVariantMap raw;
    QStringList writes;
    // Lets a test play a store whose file could not be read or written.
    Persistence simulated = Persistence::Saved;
    // Lets a test play a disk that refuses every save: each write then
    // reports the failure as the file-backed store would (once per run).
    bool savesFail = false;

private:
    void wrote(const QString &key);
    bool m_failTold = false;
};

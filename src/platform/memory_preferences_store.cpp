/*
 * Holds preferences as variants in `raw`, which getters read through one exact type check. Setters
 * store the value and then pass through wrote(), which logs the key and plays out a simulated save
 * failure.
 */
#include "platform/memory_preferences_store.h"

namespace {
template <typename T> std::optional<T> typed(const QVariantMap &map, const QString &key)
{
    const auto it = map.constFind(key);
    // No conversion is tried: a planted int 5 is not a qint64, so getInt() gives nullopt.
    if (it == map.constEnd() || it->metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return it->value<T>();
}
} // namespace

std::optional<bool> MemoryPreferencesStore::getBool(const QString &key) const
{
    return typed<bool>(raw, key);
}
std::optional<qint64> MemoryPreferencesStore::getInt(const QString &key) const
{
    return typed<qint64>(raw, key);
}
std::optional<double> MemoryPreferencesStore::getDouble(const QString &key) const
{
    return typed<double>(raw, key);
}
std::optional<QString> MemoryPreferencesStore::getString(const QString &key) const
{
    return typed<QString>(raw, key);
}

void MemoryPreferencesStore::setBool(const QString &key, bool value)
{
    raw.insert(key, value);
    wrote(key);
}
void MemoryPreferencesStore::setInt(const QString &key, qint64 value)
{
    raw.insert(key, value);
    wrote(key);
}
void MemoryPreferencesStore::setDouble(const QString &key, double value)
{
    raw.insert(key, value);
    wrote(key);
}
void MemoryPreferencesStore::setString(const QString &key, const QString &value)
{
    raw.insert(key, value);
    wrote(key);
}

void MemoryPreferencesStore::wrote(const QString &key)
{
    writes.append(key);
    // A good write ends the run of failures. Failing twice, succeeding once and failing again
    // reports two failures, not three. The value stays in `raw` either way.
    if (!savesFail) {
        m_failTold = false;
        return;
    }
    if (!m_failTold) {
        m_failTold = true;
        reportSaveFailed();
    }
}

bool MemoryPreferencesStore::persisted(const QString &key)
{
    Q_UNUSED(key);
    return !savesFail;
}

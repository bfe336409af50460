#pragma once

#include <QString>
#include <optional>

// Typed key-value store kept between runs. Reads return nullopt when the key
// is absent *or* holds a value of another type: a damaged file never reaches
// the state holders as garbage. Writes are fire-and-forget; failures go unnoticed.
class PreferencesStore
{
public:
    virtual ~PreferencesStore() = default;

    virtual std::optional<bool> getBool(const QString &key) const = 0;
    virtual std::optional<qint64> getInt(const QString &key) const = 0;
    virtual std::optional<double> getDouble(const QString &key) const = 0;
    virtual std::optional<QString> getString(const QString &key) const = 0;

    virtual void setBool(const QString &key, bool value) = 0;
    virtual void setInt(const QString &key, qint64 value) = 0;
    virtual void setDouble(const QString &key, double value) = 0;
    virtual void setString(const QString &key, const QString &value) = 0;
};

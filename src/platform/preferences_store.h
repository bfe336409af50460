#pragma once

#include <QString>
#include <optional>

// Typed key-value store kept between runs. Reads return nullopt when the key
// is absent *or* holds a value of another type: a damaged file never reaches
// the state holders as garbage. Writes are fire-and-forget; failures go unnoticed.
class PreferencesStore
{
public:
    // Whether changes reach the disk.
    enum class Persistence {
        Saved,       // read and written as usual
        ReadOnly,    // values were read, but changes live only until exit
        Unavailable, // nothing could be read: defaults, and changes live only until exit
    };

    virtual ~PreferencesStore() = default;

    virtual Persistence persistence() const { return Persistence::Saved; }

    virtual std::optional<bool> getBool(const QString &key) const = 0;
    virtual std::optional<qint64> getInt(const QString &key) const = 0;
    virtual std::optional<double> getDouble(const QString &key) const = 0;
    virtual std::optional<QString> getString(const QString &key) const = 0;

    virtual void setBool(const QString &key, bool value) = 0;
    virtual void setInt(const QString &key, qint64 value) = 0;
    virtual void setDouble(const QString &key, double value) = 0;
    virtual void setString(const QString &key, const QString &value) = 0;
};

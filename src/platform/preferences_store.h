#pragma once

#include <QString>
#include <functional>
#include <optional>

// Typed key-value store kept between runs. Reads return nullopt when the key
// is absent *or* holds a value of another type: a damaged file never reaches
// the state holders as garbage. Writes return at once and are saved in the
// background; a save that fails is reported through `onSaveFailed` and tried
// again with the next one.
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

    // Blocks until every change made so far has been tried on disk; says
    // whether the next start will read `key` as it is now. A value the next
    // start cannot read at all (the file is unusable) counts as kept: that
    // start begins from defaults too.
    virtual bool persisted(const QString &key)
    {
        Q_UNUSED(key);
        return true;
    }

    // Called on the owning thread when a save fails after the last one
    // succeeded (or after start): once per run of failures, not per save.
    void setSaveFailedHandler(std::function<void()> handler) { m_saveFailed = std::move(handler); }

protected:
    void reportSaveFailed()
    {
        if (m_saveFailed)
            m_saveFailed();
    }

private:
    std::function<void()> m_saveFailed;
};

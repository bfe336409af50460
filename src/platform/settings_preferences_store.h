#pragma once

#include "platform/preferences_store.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QThreadPool>
#include <QVariant>
#include <memory>

// Preferences kept in an INI file in the user's configuration folder.
//
// The file is read once, at construction, and only when it is a readable
// regular file of at most `maxFileBytes`: a FIFO, a folder, a dangling link,
// an unreadable or oversized file is left exactly as it is and the store runs
// on defaults in memory. A file or folder that cannot be written is read but
// never replaced. Either way `persistence()` says so, once, for the app to tell
// the user.
//
// Every value is written as text and parsed strictly on reading, so a
// hand-edited or damaged file reads as absent keys instead of surprising
// values. Saves run on a worker thread, write only the keys this run changed,
// merged under the file's lock into what the file holds by then (two copies
// of the app, or a hand edit, never undo each other's keys), replace the file
// atomically (a crash leaves the old or the new file, never a mix) and make
// it readable by its owner only. A save that fails (a full disk) keeps its
// changes for the next save and for the store's closing.
class SettingsPreferencesStore : public PreferencesStore
{
public:
    static constexpr qint64 maxFileBytes = 1024 * 1024;

    SettingsPreferencesStore(); // the standard per-user location
    explicit SettingsPreferencesStore(const QString &iniPath);
    ~SettingsPreferencesStore() override;

    static QString defaultPath();
    QString fileName() const { return m_path; }
    Persistence persistence() const override { return m_persistence; }

    std::optional<bool> getBool(const QString &key) const override;
    std::optional<qint64> getInt(const QString &key) const override;
    std::optional<double> getDouble(const QString &key) const override;
    std::optional<QString> getString(const QString &key) const override;

    void setBool(const QString &key, bool value) override;
    void setInt(const QString &key, qint64 value) override;
    void setDouble(const QString &key, double value) override;
    void setString(const QString &key, const QString &value) override;

    // Blocks until every change made so far is in the file (or failed to
    // get there), trying again what failed before: for a caller that must
    // know a value has landed.
    void waitForSaves();
    bool persisted(const QString &key) override;

private:
    struct SaveResult
    {
        QHash<QString, QString> sent;
        bool ok = false;
    };
    // Filled by the saver thread, taken by the store's own.
    struct Results
    {
        QMutex mutex;
        QList<SaveResult> done;
    };

    void open();
    void load();
    void write(const QString &key, const QString &text);
    void flush();
    void settle();
    std::optional<QString> rawText(const QString &key) const;

    QString m_path;
    Persistence m_persistence = Persistence::Saved;
    QHash<QString, QVariant> m_values;
    QHash<QString, QString> m_disk;    // what the file holds, as far as this run knows
    QHash<QString, QString> m_unsaved; // changed, and not yet seen in the file
    bool m_failTold = false;
    std::shared_ptr<Results> m_results = std::make_shared<Results>();
    bool m_flushQueued = false;
    QThreadPool m_saver;    // one thread: saves land in the order they were made
    QObject m_flushContext; // owns the queued flush, so it dies with the store
};

#include "platform/settings_preferences_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What lies at `path`, looked at without opening it (opening a FIFO blocks).
enum class Found { Nothing, RegularFile, Unusable };

Found inspect(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st
    {
    };
    if (::lstat(native.constData(), &st) != 0)
        return Found::Nothing;
    // A link counts as what it points to; a dangling one is unusable.
    if (S_ISLNK(st.st_mode) && ::stat(native.constData(), &st) != 0)
        return Found::Unusable;
    if (!S_ISREG(st.st_mode) || st.st_size > SettingsPreferencesStore::maxFileBytes)
        return Found::Unusable;
    // The owner's bits count even for a superuser, whom access() lets through:
    // a file its owner made unreadable stays unread.
    if (::access(native.constData(), R_OK) != 0 || !(st.st_mode & S_IRUSR))
        return Found::Unusable;
    return Found::RegularFile;
}

bool writable(const QString &path, mode_t accessMode)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st
    {
    };
    return ::stat(native.constData(), &st) == 0 && (st.st_mode & S_IWUSR) &&
           ::access(native.constData(), accessMode) == 0;
}

// A writer killed while taking the file's lock leaves a lock file that names
// no process, which QLockFile waits 30 s for before it calls it stale: every
// save of the next run would hang that long (and with it the exit). A live
// writer fills its lock file at once, so one still empty a moment later is
// such a leftover.
void clearDeadLock(const QString &path)
{
    const QByteArray lockPath = QFile::encodeName(path + QStringLiteral(".lock"));
    struct stat before
    {
    };
    if (::stat(lockPath.constData(), &before) != 0 || before.st_size != 0)
        return; // none, or a named holder: QLockFile judges it itself
    QThread::msleep(100);
    struct stat after
    {
    };
    // The same empty file: a live writer (another copy of the app taking
    // the lock at this moment) would have filled it or made a new one.
    if (::stat(lockPath.constData(), &after) == 0 && after.st_size == 0 && after.st_ino == before.st_ino &&
        after.st_mtim.tv_sec == before.st_mtim.tv_sec && after.st_mtim.tv_nsec == before.st_mtim.tv_nsec)
        ::unlink(lockPath.constData());
}

// The string values of the INI file at `path`, as the store reads them (see
// SettingsPreferencesStore::load).
QHash<QString, QString> readTexts(const QString &path)
{
    QHash<QString, QString> out;
    QSettings settings(path, QSettings::IniFormat);
    for (const QString &key : settings.allKeys()) {
        // Only texts are ours. Anything else would be saved back in another
        // shape: a stray "[" line lists its keys as "/key", which QSettings
        // cannot read back, and they would land as empty values over the
        // keys of the same name; a "@Variant(" blob that fails to decode
        // would land as "@Invalid()".
        const QVariant value = settings.value(key);
        if (value.metaType() == QMetaType::fromType<QString>())
            out.insert(key, value.toString());
    }
    return out;
}

// Writes `changes` into the file, merged into what it holds now, so another
// writer's keys (a second copy of the app, a hand edit) stay as they are.
// The merge happens under the file's lock, on a private copy that then
// replaces the file atomically: a crash leaves the old or the new file.
bool save(const QString &path, const QHash<QString, QString> &changes)
{
    if (inspect(path) == Found::Unusable)
        return false; // something else took the file's place meanwhile: leave it be
    clearDeadLock(path);
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(10000))
        return false;

    // The copy has a name of its own, so QSettings parses it afresh: its
    // cache could otherwise hand back an older reading of `path` when
    // another writer replaced it within the same millisecond and size.
    QTemporaryFile copy(path + QStringLiteral(".XXXXXX"));
    if (!copy.open())
        return false;
    QFile current(path);
    if (current.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = current.read(SettingsPreferencesStore::maxFileBytes);
        if (copy.write(bytes) != bytes.size())
            return false;
    }
    if (!copy.flush())
        return false;
    copy.close();

    QHash<QString, QString> merged = readTexts(copy.fileName());
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        merged.insert(it.key(), it.value());
    {
        QSettings settings(copy.fileName(), QSettings::IniFormat);
        settings.clear();
        for (auto it = merged.cbegin(); it != merged.cend(); ++it)
            settings.setValue(it.key(), it.value());
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return false;
    }
    QFile::setPermissions(copy.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (::rename(QFile::encodeName(copy.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    copy.setAutoRemove(false);
    return true;
}

} // namespace

SettingsPreferencesStore::SettingsPreferencesStore() : SettingsPreferencesStore(defaultPath()) {}

SettingsPreferencesStore::SettingsPreferencesStore(const QString &iniPath) : m_path(iniPath)
{
    m_saver.setMaxThreadCount(1);
    open();
}

SettingsPreferencesStore::~SettingsPreferencesStore()
{
    // The last try for changes an earlier save could not write.
    waitForSaves();
    if (!m_unsaved.isEmpty() && m_persistence == Persistence::Saved)
        std::fprintf(stderr, "parlavo: settings could not be saved to %s\n", qPrintable(m_path));
}

void SettingsPreferencesStore::waitForSaves()
{
    if (m_persistence == Persistence::Saved && !m_unsaved.isEmpty())
        flush(); // also tries again what failed before
    m_saver.waitForDone();
    settle();
}

bool SettingsPreferencesStore::persisted(const QString &key)
{
    if (m_persistence == Persistence::Unavailable)
        return true;
    waitForSaves();
    const auto now = rawText(key);
    const auto it = m_disk.constFind(key);
    // Absent from the file, the key reads as its default at the next start.
    return it == m_disk.constEnd() || (now && *it == *now);
}

void SettingsPreferencesStore::settle()
{
    QList<SaveResult> results;
    {
        QMutexLocker locker(&m_results->mutex);
        results.swap(m_results->done);
    }
    for (const SaveResult &r : std::as_const(results)) {
        if (!r.ok) {
            if (!m_failTold) {
                m_failTold = true;
                reportSaveFailed();
            }
            continue;
        }
        m_failTold = false;
        for (auto it = r.sent.cbegin(); it != r.sent.cend(); ++it) {
            m_disk.insert(it.key(), it.value());
            // Changed again after this save was sent: still to be written.
            const auto pending = m_unsaved.constFind(it.key());
            if (pending != m_unsaved.cend() && *pending == it.value())
                m_unsaved.remove(it.key());
        }
    }
}

QString SettingsPreferencesStore::defaultPath()
{
    // The base-directory rules say a relative XDG_CONFIG_HOME is to be
    // ignored: taken as it is, the file would move with the folder the app
    // was started from, and a start from elsewhere would find no sign-in.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        folder = QDir::homePath() + QStringLiteral("/.config");
    return folder + QStringLiteral("/Parlavo/parlavo.ini");
}

void SettingsPreferencesStore::open()
{
    const QString folder = QFileInfo(m_path).absolutePath();
    switch (inspect(m_path)) {
    case Found::Unusable:
        m_persistence = Persistence::Unavailable;
        return;
    case Found::RegularFile:
        load();
        m_persistence =
            writable(m_path, W_OK) && writable(folder, W_OK | X_OK) ? Persistence::Saved : Persistence::ReadOnly;
        return;
    case Found::Nothing:
        m_persistence =
            QDir().mkpath(folder) && writable(folder, W_OK | X_OK) ? Persistence::Saved : Persistence::ReadOnly;
        return;
    }
}

void SettingsPreferencesStore::load()
{
    m_disk = readTexts(m_path);
    for (auto it = m_disk.cbegin(); it != m_disk.cend(); ++it)
        m_values.insert(it.key(), it.value());
}

std::optional<QString> SettingsPreferencesStore::rawText(const QString &key) const
{
    const QVariant v = m_values.value(key);
    // A list (an unquoted comma in the file) or any non-text value is not ours.
    if (!v.isValid() || v.metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    return v.toString();
}

std::optional<bool> SettingsPreferencesStore::getBool(const QString &key) const
{
    const auto t = rawText(key);
    if (t == QLatin1String("true"))
        return true;
    if (t == QLatin1String("false"))
        return false;
    return std::nullopt;
}

std::optional<qint64> SettingsPreferencesStore::getInt(const QString &key) const
{
    const auto t = rawText(key);
    if (!t)
        return std::nullopt;
    bool ok = false;
    const qint64 v = t->trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

std::optional<double> SettingsPreferencesStore::getDouble(const QString &key) const
{
    const auto t = rawText(key);
    if (!t)
        return std::nullopt;
    bool ok = false;
    const double v = t->trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

std::optional<QString> SettingsPreferencesStore::getString(const QString &key) const
{
    return rawText(key);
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
    m_values.insert(key, text);
    m_unsaved.insert(key, text);
    if (m_persistence != Persistence::Saved || m_flushQueued)
        return;
    // Save on the next turn of the event loop: the caller never waits, and a
    // burst of writes (sign-in writes four keys) lands in one file update.
    m_flushQueued = true;
    if (!QCoreApplication::instance())
        return; // saved when the store closes
    QTimer::singleShot(0, &m_flushContext, [this] {
        if (m_flushQueued) // not already saved by waitForSaves()
            flush();
    });
}

void SettingsPreferencesStore::flush()
{
    m_flushQueued = false;
    if (m_unsaved.isEmpty())
        return;
    // Only the keys this run changed (and has not yet seen land) are sent:
    // the rest of the file may be another writer's newer word.
    m_saver.start([path = m_path, changes = m_unsaved, results = m_results, context = &m_flushContext, store = this] {
        const bool ok = save(path, changes);
        {
            QMutexLocker locker(&results->mutex);
            results->done.append({changes, ok});
        }
        // Settled on the store's thread; waitForSaves() settles first when it
        // is waiting, and the store outlives its saver, so `store` is alive.
        QMetaObject::invokeMethod(
            context, [store] { store->settle(); }, Qt::QueuedConnection);
    });
}

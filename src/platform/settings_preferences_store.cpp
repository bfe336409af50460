#include "platform/settings_preferences_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <cmath>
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
// no process, which QSettings waits 30 s for before it calls it stale: every
// save of the next run would hang that long (and with it the exit). A live
// writer fills its lock file at once, so one still empty a moment later is
// such a leftover.
void clearDeadLock(const QString &path)
{
    const QString lockPath = path + QStringLiteral(".lock");
    if (!QFileInfo::exists(lockPath))
        return;
    QLockFile lock(lockPath);
    qint64 pid = 0;
    QString host, app;
    if (lock.getLockInfo(&pid, &host, &app))
        return; // a named holder: QSettings judges it itself
    QThread::msleep(100);
    if (QFileInfo::exists(lockPath) && !lock.getLockInfo(&pid, &host, &app))
        QFile::remove(lockPath);
}

// Replaces the file with exactly `values`. QSettings saves through a temporary
// file renamed over the old one, so the new file is always ours to restrict.
void save(const QString &path, const QHash<QString, QVariant> &values)
{
    if (inspect(path) == Found::Unusable)
        return; // something else took the file's place meanwhile: leave it be
    clearDeadLock(path);
    QSettings settings(path, QSettings::IniFormat);
    settings.clear();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), it.value());
    settings.sync();
    if (settings.status() == QSettings::NoError)
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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
    waitForSaves();
}

void SettingsPreferencesStore::waitForSaves()
{
    if (m_flushQueued)
        flush();
    m_saver.waitForDone();
}

QString SettingsPreferencesStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Parlavo/parlavo.ini");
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
    QSettings settings(m_path, QSettings::IniFormat);
    for (const QString &key : settings.allKeys()) {
        // Only texts are ours (see rawText). Anything else would be saved
        // back in another shape: a stray "[" line lists its keys as "/key",
        // which QSettings cannot read back, and they would land as empty
        // values over the keys of the same name that this run writes; a
        // "@Variant(" blob that fails to decode would land as "@Invalid()".
        const QVariant value = settings.value(key);
        if (value.metaType() == QMetaType::fromType<QString>())
            m_values.insert(key, value);
    }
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
    m_saver.start([path = m_path, values = m_values] { save(path, values); });
}

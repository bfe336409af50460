#include "app/account_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

QString AccountFiles::defaultFolder()
{
    // As with the preferences: a relative XDG_DATA_HOME is to be ignored, or
    // the messages would move with the folder the app was started from.
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty() || QDir::isRelativePath(data))
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return data + QStringLiteral("/Parlavo/accounts");
}

QString AccountFiles::fileNameOf(const QString &address) const
{
    const QByteArray hash = QCryptographicHash::hash(address.trimmed().toLower().toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(hash.toHex().left(32)) + QStringLiteral(".sqlite");
}

QString AccountFiles::databaseOf(const QString &address) const
{
    if (QDir().mkpath(m_folder))
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return QDir(m_folder).filePath(fileNameOf(address));
}

bool AccountFiles::erase(const QString &address) const
{
    const QDir dir(m_folder);
    const QString name = fileNameOf(address);
    // The file, its -wal and -shm, and .damaged, .damaged-2, ... with theirs.
    const QStringList found = dir.entryList({name + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    bool all = true;
    for (const QString &file : found)
        all = QFile::remove(dir.filePath(file)) && all;
    return all;
}

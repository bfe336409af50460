#pragma once

#include <QString>

// Where the accounts on chat servers keep their messages on this device: one
// SQLite file per account in a folder only the user can read, named by a
// hash of the address so that the folder's listing names nobody.
class AccountFiles
{
public:
    explicit AccountFiles(QString folder) : m_folder(std::move(folder)) {}

    // accounts/ in the user's data folder (~/.local/share/Parlavo/accounts).
    static QString defaultFolder();

    QString folder() const { return m_folder; }
    // The account's database; makes the folder (owner only) when missing.
    QString databaseOf(const QString &address) const;
    // Removes the database with its log, its shared memory and any copy the
    // store set aside; true when nothing of it is left.
    bool erase(const QString &address) const;

private:
    QString fileNameOf(const QString &address) const;

    QString m_folder;
};

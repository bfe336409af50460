#pragma once

#include "platform/secret_store.h"

#include <QObject>
#include <QString>
#include <functional>

// The password of the signed-in chat-server account. It is kept in the
// desktop's secret service, under the account's address, and in memory only
// from the moment it is read or typed until the account's connection takes
// it. Without a secret service it is not kept, and the next start asks for it.
class AccountPassword : public QObject
{
    Q_OBJECT

public:
    enum class Status {
        None,      // nothing asked yet
        Loading,   // being read from the secret service
        Ready,     // at hand (read, or typed at sign-in)
        NotKept,   // the service holds none for the account
        NoService, // no secret service runs: none could be kept
        Unreadable // the service refused or failed
    };
    Q_ENUM(Status)

    explicit AccountPassword(SecretStore &store, QObject *parent = nullptr);

    Status status() const { return m_status; }
    QString account() const { return m_account; }

    // Reads the account's stored password: Ready, or why not.
    void load(const QString &account);
    // The password just typed for `account`: at hand at once (Ready), and
    // kept in the service; `done` says whether it was.
    void keep(const QString &account, const QString &password, std::function<void(bool kept)> done = {});
    // Hands the password over and forgets it; empty when none is at hand for
    // `account` (never read, or already taken). The status stays.
    QString take(const QString &account);
    // Forgets the account's password here and in the service (sign-out).
    void forget(const QString &account, std::function<void(bool removed)> done = {});

signals:
    void statusChanged();

private:
    void set(Status status);

    SecretStore &m_store;
    Status m_status = Status::None;
    QString m_account;
    QString m_password;
    // Which load or keep an answer belongs to: a late one of an earlier call changes nothing.
    quint64 m_turn = 0;
};

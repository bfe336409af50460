#pragma once

#include "platform/secret_store.h"

#include <QObject>

// The desktop's secret service (GNOME Keyring, KWallet and the like) through
// QtKeychain. Without one, nothing is kept: the library's plain-text
// fallback is never used.
class KeychainSecretStore : public QObject, public SecretStore
{
public:
    // `service` names the app's entries in the service.
    explicit KeychainSecretStore(QString service, QObject *parent = nullptr);

    void read(const QString &key, ReadDone done) override;
    void write(const QString &key, const QString &secret, Done done) override;
    void remove(const QString &key, Done done) override;

private:
    QString m_service;
};

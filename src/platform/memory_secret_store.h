#pragma once

#include "platform/secret_store.h"

#include <QHash>
#include <QObject>

// A secret service in memory, for tests: `running` false plays a desktop
// without one. Answers come through the event loop, as the real one's do.
class MemorySecretStore : public QObject, public SecretStore
{
public:
    explicit MemorySecretStore(QObject *parent = nullptr) : QObject(parent) {}

    void read(const QString &key, ReadDone done) override;
    void write(const QString &key, const QString &secret, Done done) override;
    void remove(const QString &key, Done done) override;

    bool running = true;
    QHash<QString, QString> secrets;

private:
    void later(std::function<void()> answer);
};

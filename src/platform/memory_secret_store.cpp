/*
 * Plays the secret service on a hash, with later putting off both the work and the answer of every
 * call to the event loop.
 */
#include "platform/memory_secret_store.h"

#include <QTimer>

void MemorySecretStore::later(std::function<void()> answer)
{
    // With this as context, a pending answer is dropped when the store is destroyed.
    QTimer::singleShot(0, this, std::move(answer));
}

void MemorySecretStore::read(const QString &key, ReadDone done)
{
    later([this, key, done = std::move(done)] {
        // running is looked at when the answer is delivered, so changing it after the call still
        // changes the result.
        if (!running)
            done(Result::NoService, {});
        else if (const auto it = secrets.constFind(key); it != secrets.cend())
            done(Result::Done, *it);
        else
            done(Result::NotFound, {});
    });
}

void MemorySecretStore::write(const QString &key, const QString &secret, Done done)
{
    later([this, key, secret, done = std::move(done)] {
        // The hash changes only here, not yet when write returns.
        if (running)
            secrets.insert(key, secret);
        if (done)
            done(running ? Result::Done : Result::NoService);
    });
}

void MemorySecretStore::remove(const QString &key, Done done)
{
    later([this, key, done = std::move(done)] {
        if (running)
            secrets.remove(key);
        if (done)
            done(running ? Result::Done : Result::NoService);
    });
}

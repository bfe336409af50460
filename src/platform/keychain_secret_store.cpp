/*
 * Keeps secrets through QtKeychain jobs, one job for each call. read, write and remove each create
 * a job, let prepared set it up, connect its finished signal and start it; resultOf then turns the
 * library's error into the store's own Result. The store holds no secret itself, only the service
 * name.
 */
#include "platform/keychain_secret_store.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <qt6keychain/keychain.h>

namespace {

// Whether the session bus has, or can start, a secret service: the library
// answers "unknown error" alike for a missing service and a broken one.
bool serviceOnTheBus()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // A disconnected bus has no interface to ask, which counts as no service.
    QDBusConnectionInterface *names = bus.isConnected() ? bus.interface() : nullptr;
    if (!names)
        return false;
    // Running names and startable names are joined, since a service that is not up yet can still
    // be started on demand. A failed query adds an empty list.
    const QStringList known = names->registeredServiceNames().value() + names->activatableServiceNames().value();
    for (const char *service :
         {"org.freedesktop.secrets", "org.kde.kwalletd5", "org.kde.kwalletd6", "org.kde.kwalletd"}) {
        if (known.contains(QLatin1String(service)))
            return true;
    }
    return false;
}

SecretStore::Result resultOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return SecretStore::Result::Done;
    case QKeychain::EntryNotFound:
        return SecretStore::Result::NotFound;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return SecretStore::Result::NoService;
    case QKeychain::OtherError:
        // Only this vague error costs a look at the bus, and that look waits for the bus to
        // answer.
        return serviceOnTheBus() ? SecretStore::Result::Failed : SecretStore::Result::NoService;
    case QKeychain::CouldNotDeleteEntry:
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
        break;
    }
    // The refusals above end here, as does any error value the switch does not list.
    return SecretStore::Result::Failed;
}

// Every job the same way: never the plain-text fallback, freed once it has
// answered, and gone unanswered with the store.
template <typename Job> Job *prepared(Job *job, const QString &key)
{
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    job->setKey(key);
    return job;
}

} // namespace

KeychainSecretStore::KeychainSecretStore(QString service, QObject *parent)
    : QObject(parent), m_service(std::move(service))
{
}

void KeychainSecretStore::read(const QString &key, ReadDone done)
{
    // The store is the job's parent, so destroying the store destroys the job and its answer.
    auto *job = prepared(new QKeychain::ReadPasswordJob(m_service, this), key);
    connect(job, &QKeychain::Job::finished, this, [job, done = std::move(done)] {
        const Result result = resultOf(job->error());
        // done is called without a check, so read needs a real callback, while write and remove
        // accept an empty one.
        done(result, result == Result::Done ? job->textData() : QString());
    });
    job->start();
}

void KeychainSecretStore::write(const QString &key, const QString &secret, Done done)
{
    auto *job = prepared(new QKeychain::WritePasswordJob(m_service, this), key);
    job->setTextData(secret);
    connect(job, &QKeychain::Job::finished, this, [job, done = std::move(done)] {
        if (done)
            done(resultOf(job->error()));
    });
    job->start();
}

void KeychainSecretStore::remove(const QString &key, Done done)
{
    auto *job = prepared(new QKeychain::DeletePasswordJob(m_service, this), key);
    connect(job, &QKeychain::Job::finished, this, [job, done = std::move(done)] {
        const Result result = resultOf(job->error());
        // A missing entry is already the state the caller wanted, so NotFound is reported as Done.
        if (done)
            done(result == Result::NotFound ? Result::Done : result);
    });
    job->start();
}

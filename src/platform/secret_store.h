#pragma once

#include <QString>
#include <functional>

// Where secrets (an account's password) are kept between runs: the desktop's
// secret service, never a file of the app's own. Every call answers later,
// on the thread that made it, and never before it returns; an answer whose
// store is gone never comes.
class SecretStore
{
public:
    enum class Result {
        Done,
        NotFound,  // nothing is kept under the key
        NoService, // no secret service runs here: nothing can be kept
        Failed,    // the service refused (locked, access denied) or broke
    };

    using ReadDone = std::function<void(Result result, const QString &secret)>;
    using Done = std::function<void(Result result)>;

    virtual ~SecretStore() = default;

    virtual void read(const QString &key, ReadDone done) = 0;
    virtual void write(const QString &key, const QString &secret, Done done) = 0;
    // Removing what is not there is done too.
    virtual void remove(const QString &key, Done done) = 0;
};

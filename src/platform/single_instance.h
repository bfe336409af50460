#pragma once

#include <QDBusConnection>
#include <QLockFile>
#include <QObject>
#include <memory>

// Keeps the app to one running copy per user session. The first copy owns a
// well-known name on the session bus and answers the desktop's standard
// Activate call there; a later copy finds the name taken, asks the owner to
// come forward and leaves. Without a session bus, a lock file in the runtime
// folder refuses a second copy instead (it cannot raise the first one).
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Role {
        First,         // this copy runs the app
        AskedFirst,    // another copy runs: it was asked to show its window
        RefusedByLock, // another copy runs and holds the lock file (no bus)
    };

    // `serviceName` is the bus name and the object path's origin
    // (uz.parlavo.Parlavo → /uz/parlavo/Parlavo); `lockDir` holds the lock
    // file used when `bus` is not connected.
    SingleInstance(QDBusConnection bus, const QString &serviceName, const QString &lockDir, QObject *parent = nullptr);
    ~SingleInstance() override;

    Role claim();

    static QString objectPath(const QString &serviceName);
    static QString lockFileName(const QString &serviceName);
    // The one line a refused copy prints on stderr, as written (the command
    // line's translation gives it in the desktop's language).
    static QString refusedText();

signals:
    // Another launch asked this copy to show itself.
    void activated();

private:
    Role claimOnBus();
    Role claimByLock();

    QDBusConnection m_bus;
    QString m_service;
    QString m_lockDir;
    std::unique_ptr<QLockFile> m_lock;
    bool m_ownsName = false;
};

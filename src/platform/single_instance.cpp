#include "platform/single_instance.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QVariantMap>

namespace {

// The desktop's own activation interface, so that launchers and `gapplication
// launch` can raise the window the same way a second launch does.
class ApplicationAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    explicit ApplicationAdaptor(SingleInstance *owner) : QDBusAbstractAdaptor(owner), m_owner(owner) {}

public slots:
    void Activate(const QVariantMap &platformData)
    {
        Q_UNUSED(platformData)
        emit m_owner->activated();
    }

private:
    SingleInstance *m_owner;
};

} // namespace

SingleInstance::SingleInstance(QDBusConnection bus, const QString &serviceName, const QString &lockDir, QObject *parent)
    : QObject(parent), m_bus(std::move(bus)), m_service(serviceName), m_lockDir(lockDir)
{
}

SingleInstance::~SingleInstance()
{
    if (m_ownsName) {
        m_bus.unregisterObject(objectPath(m_service));
        m_bus.unregisterService(m_service);
    }
}

QString SingleInstance::objectPath(const QString &serviceName)
{
    return QLatin1Char('/') + QString(serviceName).replace(QLatin1Char('.'), QLatin1Char('/'));
}

QString SingleInstance::lockFileName(const QString &serviceName)
{
    return serviceName + QStringLiteral(".lock");
}

QString SingleInstance::refusedText()
{
    return QStringLiteral(
        QT_TRANSLATE_NOOP("SingleInstance", "Parlavo allaqachon ishlayapti: ikkinchi nusxa ochilmaydi."));
}

SingleInstance::Role SingleInstance::claim()
{
    return m_bus.isConnected() ? claimOnBus() : claimByLock();
}

SingleInstance::Role SingleInstance::claimOnBus()
{
    // Exported before the name is taken, so an Activate that arrives the
    // moment the name is ours finds the object.
    new ApplicationAdaptor(this);
    m_bus.registerObject(objectPath(m_service), this);
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = m_bus.interface()->registerService(
        m_service, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        m_ownsName = true;
        return Role::First;
    }
    m_bus.unregisterObject(objectPath(m_service));
    if (!reply.isValid()) // the bus refused to answer: behave as if there were none
        return claimByLock();

    QDBusMessage activate = QDBusMessage::createMethodCall(
        m_service, objectPath(m_service), QStringLiteral("org.freedesktop.Application"), QStringLiteral("Activate"));
    activate << QVariantMap{};
    // Waited for, so the first copy has its request before this one exits.
    m_bus.call(activate, QDBus::Block, 5000);
    return Role::AskedFirst;
}

SingleInstance::Role SingleInstance::claimByLock()
{
    QDir().mkpath(m_lockDir);
    m_lock = std::make_unique<QLockFile>(QDir(m_lockDir).filePath(lockFileName(m_service)));
    // A lock left by a copy that died is taken over (QLockFile checks its pid).
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return Role::First;
    // Not a running copy's lock (a folder we cannot write, say): run anyway.
    if (m_lock->error() != QLockFile::LockFailedError)
        return Role::First;
    return Role::RefusedByLock;
}

#include "single_instance.moc"

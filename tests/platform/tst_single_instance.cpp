/*
 * Checks how a copy of the app learns whether it is the first one. With a D-Bus connection,
 * claim() goes through the bus name, and a later copy makes the first emit activated(). Without
 * one, a lock file in the given folder decides, and a later copy is only refused. In both cases
 * destroying the first copy frees the claim for the next.
 */
#include "platform/single_instance.h"
#include "support/private_bus.h"

#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {
const QString name = QStringLiteral("uz.parlavo.Parlavo");
}

class TstSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void secondCopyAsksTheFirstAndTheNameFreesAtExit()
    {
        PrivateBus bus;
        QVERIFY(bus.isUp());
        QTemporaryDir lockDir;
        // Each copy gets a connection name of its own, so the bus sees separate clients.
        auto first = std::make_unique<SingleInstance>(bus.connect(QStringLiteral("first")), name, lockDir.path());
        QCOMPARE(first->claim(), SingleInstance::Role::First);
        QSignalSpy activated(first.get(), &SingleInstance::activated);
        // The second copy waits for the first one's answer: the first answers
        // from a thread of its own, as a process of its own would.
        QThread firstThread;
        first->moveToThread(&firstThread);
        firstThread.start();

        SingleInstance second(bus.connect(QStringLiteral("second")), name, lockDir.path());
        QCOMPARE(second.claim(), SingleInstance::Role::AskedFirst);
        QTRY_COMPARE(activated.size(), 1);
        // Through the bus, not a lock file.
        QVERIFY(QDir(lockDir.path()).isEmpty());

        // The thread must have stopped before reset() destroys the object from this thread, as its
        // event loop could still be delivering to it.
        firstThread.quit();
        firstThread.wait();
        first.reset();
        SingleInstance third(bus.connect(QStringLiteral("third")), name, lockDir.path());
        QCOMPARE(third.claim(), SingleInstance::Role::First);
    }

    void withoutBusTheLockFileRefusesASecondCopy()
    {
        QTemporaryDir lockDir;
        const QString runtime = lockDir.filePath(QStringLiteral("runtime")); // made when missing
        // No connection called "none" was ever opened, so it counts as disconnected and claim()
        // falls back to the lock file.
        auto first = std::make_unique<SingleInstance>(QDBusConnection(QStringLiteral("none")), name, runtime);
        QCOMPARE(first->claim(), SingleInstance::Role::First);
        SingleInstance second(QDBusConnection(QStringLiteral("none")), name, runtime);
        QCOMPARE(second.claim(), SingleInstance::Role::RefusedByLock);
        first.reset();
        SingleInstance third(QDBusConnection(QStringLiteral("none")), name, runtime);
        QCOMPARE(third.claim(), SingleInstance::Role::First);
    }

    void lockLeftByADeadCopyIsTakenOver()
    {
        QTemporaryDir lockDir;
        // A lock file naming a process that does not exist.
        QFile stale(lockDir.filePath(SingleInstance::lockFileName(name)));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        // The lines are the process id, application name and host name, as QLockFile lays them
        // out. The host must be this machine, because a process id from elsewhere cannot be
        // checked here. 2147483646 fits a signed 32-bit id but is beyond what Linux hands out.
        stale.write("2147483646\nparlavo\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        stale.close();
        SingleInstance copy(QDBusConnection(QStringLiteral("none")), name, lockDir.path());
        QCOMPARE(copy.claim(), SingleInstance::Role::First);
    }

    void objectPathFollowsTheName()
    {
        // Dots become slashes after a leading slash, since D-Bus object paths allow no dots.
        QCOMPARE(SingleInstance::objectPath(name), QStringLiteral("/uz/parlavo/Parlavo"));
    }
};

QTEST_GUILESS_MAIN(TstSingleInstance)
#include "tst_single_instance.moc"

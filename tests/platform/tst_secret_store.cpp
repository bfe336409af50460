#include "platform/keychain_secret_store.h"
#include "platform/memory_secret_store.h"
#include "state/account_password.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sys/prctl.h>

using Result = SecretStore::Result;
using Status = AccountPassword::Status;
Q_DECLARE_METATYPE(Status)

// The secret service (the real one where none runs, and the one in memory
// the tests use) and the account's password held over it.
class TstSecretStore : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

    static QString fileHolding(const QString &folder, const QByteArray &needle)
    {
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(needle))
                return f.fileName();
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        // Wherever a library might write a fallback file, it lands here.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toUtf8());
    }

    // Without a secret service on the bus nothing is kept, it is said so at
    // once, and no file takes the secret instead.
    void withoutAServiceNothingIsKeptAnywhere()
    {
        KeychainSecretStore store(QStringLiteral("uz.parlavo.Parlavo.test"));
        std::optional<Result> wrote, read;
        QElapsedTimer took;
        took.start();
        store.write("ali@server.uz", "maxfiy-parol-7", [&](Result r) { wrote = r; });
        QTRY_VERIFY_WITH_TIMEOUT(wrote.has_value(), 30000);
        QCOMPARE(*wrote, Result::NoService);
        store.read("ali@server.uz", [&](Result r, const QString &secret) {
            read = r;
            QVERIFY(secret.isEmpty());
        });
        QTRY_VERIFY_WITH_TIMEOUT(read.has_value(), 30000);
        QCOMPARE(*read, Result::NoService);
        QVERIFY2(took.elapsed() < 10000, "the missing service took long to say so");
        QCOMPARE(fileHolding(m_home.path(), "maxfiy-parol-7"), QString());
    }

    void theStoreInMemoryAnswersLater()
    {
        MemorySecretStore store;
        std::optional<Result> wrote;
        store.write("k", "s", [&](Result r) { wrote = r; });
        QVERIFY(!wrote); // never before the call returns
        QTRY_COMPARE(wrote, std::optional(Result::Done));
        QString got;
        store.read("k", [&](Result, const QString &s) { got = s; });
        QTRY_COMPARE(got, QString("s"));
        std::optional<Result> removed;
        store.remove("k", [&](Result r) { removed = r; });
        QTRY_COMPARE(removed, std::optional(Result::Done));
        QVERIFY(store.secrets.isEmpty());
    }

    void loadSaysWhyThereIsNoPassword_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<Status>("status");
        QTest::newRow("kept") << true << "maxfiy" << Status::Ready;
        QTest::newRow("none kept") << true << "" << Status::NotKept;
        QTest::newRow("no service") << false << "" << Status::NoService;
    }
    void loadSaysWhyThereIsNoPassword()
    {
        QFETCH(bool, running);
        QFETCH(QString, stored);
        QFETCH(Status, status);
        MemorySecretStore store;
        store.running = running;
        if (!stored.isEmpty())
            store.secrets.insert("ali@server.uz", stored);
        AccountPassword password(store);
        QSignalSpy changed(&password, &AccountPassword::statusChanged);
        password.load("ali@server.uz");
        QCOMPARE(password.status(), Status::Loading);
        QTRY_COMPARE(password.status(), status);
        QCOMPARE(changed.size(), 2);
        // Handed over once: the next one asking finds none.
        QCOMPARE(password.take("ali@server.uz"), stored);
        QCOMPARE(password.take("ali@server.uz"), QString());
        QCOMPARE(password.status(), status);
    }

    void keptAtSignInForgottenAtSignOut()
    {
        MemorySecretStore store;
        AccountPassword password(store);
        // A read still under way when the user signs in changes nothing after.
        password.load("ali@server.uz");
        std::optional<bool> kept;
        password.keep("ali@server.uz", "yangi", [&](bool k) { kept = k; });
        QCOMPARE(password.status(), Status::Ready);
#ifndef __SANITIZE_ADDRESS__
        // With a password in memory, no core dump for a crash reporter.
        QCOMPARE(::prctl(PR_GET_DUMPABLE), 0);
#endif
        QTRY_COMPARE(kept, std::optional(true));
        QCOMPARE(password.status(), Status::Ready);
        QCOMPARE(store.secrets.value("ali@server.uz"), "yangi");
        QCOMPARE(password.take("boshqa@server.uz"), QString());
        QCOMPARE(password.take("ali@server.uz"), "yangi");

        std::optional<bool> removed;
        password.forget("ali@server.uz", [&](bool r) { removed = r; });
        QTRY_COMPARE(removed, std::optional(true));
        QVERIFY(store.secrets.isEmpty());
        QCOMPARE(password.status(), Status::None);

        store.running = false;
        password.keep("ali@server.uz", "yangi", [&](bool k) { kept = k; });
        QTRY_COMPARE(kept, std::optional(false));
        // Not kept, but at hand for this run.
        QCOMPARE(password.take("ali@server.uz"), "yangi");
    }
};

QTEST_GUILESS_MAIN(TstSecretStore)
#include "tst_secret_store.moc"

/*
 * Checks what the file-backed preferences store gives back in good and bad conditions. Values
 * written by one store must come back, with their types, from a second store opened on the same
 * path, and text that does not fit the requested type must read as an empty optional. Two tests
 * build an AppContainer over the store to show that a junk file leads to the defaults and that an
 * unwritable place does not undo a login. The in-memory store is held to the same strict typing.
 * Files are made in a QTemporaryDir local to the test, so no state passes between tests.
 */
#include "app/app_container.h"
#include "platform/manual_time.h"
#include "platform/memory_preferences_store.h"
#include "platform/settings_preferences_store.h"
#include "state/session_notifier.h"
#include "state/text_scale_notifier.h"
#include "state/theme_mode_notifier.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestPreferencesStore : public QObject
{
    Q_OBJECT

private:
    // Declared outside the slots section, so Qt Test does not run it as a test. It returns void
    // because QVERIFY expands to a plain return, and the file is flushed and closed when f goes
    // out of scope, before a store opens it.
    static void writeFile(const QString &path, const QByteArray &content)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

private slots:
    void roundTripEveryKeyAndType()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("parlavo.ini");
        {
            // The inner scope matters: this store is destroyed, with its saves written, before the
            // second one reads the file.
            SettingsPreferencesStore store(path);
            store.setBool("onboarding_seen", true);
            store.setBool("logged_in", false);
            // The comma, quotes and equals sign all mean something in an INI file, so they come
            // back intact only if escaped.
            store.setString("me_name", "Ali, \"Vali\" = ok");
            store.setString("me_last", "");
            store.setString("me_phone", "+998 90 123 45 67");
            store.setInt("theme_mode", 2);
            store.setDouble("msg_text_size", 17.5);
            // The lowest qint64, -9223372036854775808, has no positive counterpart in the type, so
            // reading the digits first and negating afterwards would overflow.
            store.setInt("wallet_balance", std::numeric_limits<qint64>::min());
        }
        SettingsPreferencesStore store(path);
        QCOMPARE(store.getBool("onboarding_seen"), std::optional<bool>(true));
        QCOMPARE(store.getBool("logged_in"), std::optional<bool>(false));
        QCOMPARE(store.getString("me_name"), std::optional<QString>("Ali, \"Vali\" = ok"));
        // An empty text was stored, so the result must hold a value; an absent key would give
        // nullopt and fail here.
        QCOMPARE(store.getString("me_last"), std::optional<QString>(""));
        QCOMPARE(store.getString("me_phone"), std::optional<QString>("+998 90 123 45 67"));
        QCOMPARE(store.getInt("theme_mode"), std::optional<qint64>(2));
        QCOMPARE(store.getDouble("msg_text_size"), std::optional<double>(17.5));
        QCOMPARE(store.getInt("wallet_balance"), std::optional<qint64>(std::numeric_limits<qint64>::min()));
        QCOMPARE(store.getBool("absent"), std::nullopt);

        // Only the owner may read the file.
        const auto perms = QFile(path).permissions();
        // Mode 0600 passes, while 0640 fails on ReadGroup and 0644 on both bits.
        QVERIFY(!(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
    }

    void damagedValuesReadAsAbsent_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("type");
        QTest::newRow("bool garbage") << QByteArray("logged_in=yes please") << "logged_in"
                                      << "bool";
        // A bool is kept as a word, so 1 is not taken for true.
        QTest::newRow("bool as number") << QByteArray("logged_in=1") << "logged_in"
                                        << "bool";
        QTest::newRow("int garbage") << QByteArray("theme_mode=dark") << "theme_mode"
                                     << "int";
        // A fraction is neither rounded nor cut to 1.
        QTest::newRow("int fraction") << QByteArray("theme_mode=1.5") << "theme_mode"
                                      << "int";
        // The number is above the qint64 maximum of 9223372036854775807 and must not wrap or
        // clamp.
        QTest::newRow("int overflow") << QByteArray("wallet_balance=99999999999999999999999") << "wallet_balance"
                                      << "int";
        QTest::newRow("double nan") << QByteArray("msg_text_size=nan") << "msg_text_size"
                                    << "double";
        QTest::newRow("double inf") << QByteArray("msg_text_size=inf") << "msg_text_size"
                                    << "double";
        QTest::newRow("double text") << QByteArray("msg_text_size=big") << "msg_text_size"
                                     << "double";
        // QSettings reads an unquoted comma as a list separator, so this line yields two items
        // rather than one text.
        QTest::newRow("list for text") << QByteArray("me_name=a, b") << "me_name"
                                       << "string";
    }

    void damagedValuesReadAsAbsent()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, key);
        QFETCH(QString, type);
        QTemporaryDir dir;
        const QString path = dir.filePath("parlavo.ini");
        writeFile(path, "[General]\n" + line + "\n");
        SettingsPreferencesStore store(path);
        // The getters return different optional types, hence one branch for each type name.
        // Whatever is not "bool", "int" or "double" ends in the string branch, so a misspelt type
        // in a new row would test getString.
        if (type == "bool")
            QCOMPARE(store.getBool(key), std::nullopt);
        else if (type == "int")
            QCOMPARE(store.getInt(key), std::nullopt);
        else if (type == "double")
            QCOMPARE(store.getDouble(key), std::nullopt);
        else
            QCOMPARE(store.getString(key), std::nullopt);
    }

    void garbageFileGivesDefaults()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("parlavo.ini");
        QByteArray junk;
        // Since 37 is odd, the sequence (11, 48, 85, ...) visits all 256 byte values before
        // repeating, so 4096 bytes hold each one 16 times, NUL and line breaks included. The junk
        // is the same on every run.
        for (int i = 0; i < 4096; ++i)
            junk.append(char((i * 37 + 11) % 256));
        writeFile(path, junk);
        SettingsPreferencesStore store(path);
        ManualTime time;
        // The container works through a pointer to the store, so the store is declared first and
        // destroyed last.
        AppContainer c(&store, time, time);
        QCOMPARE(c.session()->state().loggedIn, false);
        QCOMPARE(c.session()->state().firstName, QString());
        QCOMPARE(c.themeMode()->mode(), ThemeModeNotifier::System);
        QCOMPARE(c.textScale()->size(), 15.0);
    }

    void unwritableFolderStillRuns()
    {
        // A path under a regular file can never be created.
        QTemporaryDir dir;
        writeFile(dir.filePath("blocker"), "x");
        SettingsPreferencesStore store(dir.filePath("blocker/parlavo.ini"));
        ManualTime time;
        AppContainer c(&store, time, time);
        c.session()->login("Ali", "", "+998 90 123 45 67");
        // Lets work queued by the login run, so the state is checked after the event loop has had
        // its turn.
        QCoreApplication::processEvents();
        QVERIFY(c.session()->state().loggedIn);
    }

    // The stored variant's own type must match the getter: the text "true" is no bool, the double
    // 1.0 no integer and the integer 5 no text, although QVariant could convert them.
    void wrongTypesInMemoryStoreReadAsAbsent()
    {
        MemoryPreferencesStore store({{"logged_in", QString("true")}, {"theme_mode", 1.0}, {"me_name", 5}});
        QCOMPARE(store.getBool("logged_in"), std::nullopt);
        QCOMPARE(store.getInt("theme_mode"), std::nullopt);
        QCOMPARE(store.getString("me_name"), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestPreferencesStore)
#include "tst_preferences_store.moc"

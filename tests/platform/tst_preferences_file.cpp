/*
 * Opens the settings store on files of many shapes and contents, and checks what is read, what is
 * reported about keeping changes, and what is on disk afterwards. Each row of damagedFiles_data
 * names a shape, which lay() builds in a fresh temporary folder, and the values the notifiers
 * should show. damagedFiles then changes one value, closes the store and opens a second one on the
 * same path, as a restart would. Rows marked Saved must give the change back; for the others the
 * fingerprint taken before the store was opened must still match. The last test checks that quick
 * successive saves end with the newest values.
 */
#include "platform/settings_preferences_store.h"
#include "state/session_notifier.h"
#include "state/text_scale_notifier.h"
#include "state/theme_mode_notifier.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using Persistence = PreferencesStore::Persistence;
// Lets the enum travel through the test's data columns and QFETCH.
Q_DECLARE_METATYPE(Persistence)

// The real settings file in every damaged shape it can be found in: the store
// never hangs or crashes, reads what it can, leaves what it cannot use exactly
// as it was, and says whether changes will be kept.
class TestPreferencesFile : public QObject
{
    Q_OBJECT

    enum Shape {
        File,           // `content` as a regular file
        Absent,         // nothing there yet
        Folder,         // a directory where the file should be
        DanglingLink,   // a symlink to nothing
        LinkToFile,     // a symlink to a file holding `content`
        Fifo,           // a named pipe: opening it would block
        NoPermissions,  // `content`, mode 000
        ReadOnlyFile,   // `content`, mode 444
        ReadOnlyFolder, // `content` in a folder of mode 555
        BlockedFolder,  // the folder's name is taken by a file
    };

    // Type, mode and bytes of whatever is at `path` (without following links).
    static QString fingerprint(const QString &path)
    {
        struct stat st
        {
        };
        // lstat looks at a link itself, so a dangling link has a fingerprint of its own and does
        // not count as absent.
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            return QStringLiteral("absent");
        // The mode holds the file type as well: a regular file of mode 0600 gives "100600", so a
        // FIFO or folder replaced by a file would show.
        QString print = QString::number(st.st_mode, 8);
        // Only regular files are opened, since opening a FIFO would block. Where the open fails,
        // as with mode 000, the type and mode alone are compared.
        if (S_ISREG(st.st_mode)) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                print += QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex());
        }
        return print;
    }

    // QVERIFY returns from the function it stands in, which works only because this one returns
    // void.
    static void writeFile(const QString &path, const QByteArray &content)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    // Lays out `shape` and returns the path the store is given.
    static QString lay(const QTemporaryDir &dir, Shape shape, const QByteArray &content)
    {
        const QString path = dir.filePath(QStringLiteral("Parlavo/parlavo.ini"));
        QDir(dir.path()).mkpath(QStringLiteral("Parlavo"));
        switch (shape) {
        // These four start as the same ordinary file; the permissions that tell them apart are set
        // after the switch.
        case File:
        case NoPermissions:
        case ReadOnlyFile:
        case ReadOnlyFolder:
            writeFile(path, content);
            break;
        case Absent:
            break;
        case Folder:
            QDir().mkpath(path);
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ReadOther | QFileDevice::ExeOther);
            break;
        case DanglingLink:
            // The target comes first and the link's own path second. gone.ini is never created.
            QFile::link(dir.filePath(QStringLiteral("gone.ini")), path);
            break;
        case LinkToFile:
            writeFile(dir.filePath(QStringLiteral("real.ini")), content);
            QFile::link(dir.filePath(QStringLiteral("real.ini")), path);
            break;
        case Fifo:
            ::mkfifo(QFile::encodeName(path).constData(), 0600);
            break;
        case BlockedFolder:
            // The folder made above has to go before a file can take its name. The settings path
            // then lies below a regular file, so its fingerprint is "absent" before and after.
            QDir(dir.filePath(QStringLiteral("Parlavo"))).removeRecursively();
            writeFile(dir.filePath(QStringLiteral("Parlavo")), "not a folder");
            break;
        }
        // Permissions come last: a folder without write permission would not take the file that
        // belongs in it.
        if (shape == NoPermissions)
            QFile::setPermissions(path, {});
        if (shape == ReadOnlyFile)
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        if (shape == ReadOnlyFolder)
            QFile::setPermissions(dir.filePath(QStringLiteral("Parlavo")),
                                  QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                      QFileDevice::ExeOther);
        return path;
    }

    // Makes a readable file of exactly `bytes` bytes, which must be at least 34. The start takes
    // 33 and the last line break 1, so for 100 bytes 66 times x go between them. logged_in stands
    // at the front to show whether the file was read at all.
    static QByteArray big(qint64 bytes)
    {
        QByteArray b = "[General]\nlogged_in=true\nme_name=";
        b.append(QByteArray(bytes - b.size() - 1, 'x'));
        b.append('\n');
        return b;
    }

private slots:
    // A row gives the shape, the content, and what must come out. false, 0 and 15.0 are the values
    // shown when the file yields nothing usable for that key.
    void damagedFiles_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<Persistence>("persistence");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<int>("themeMode");
        QTest::addColumn<double>("textSize");

        // Every value checked here differs from the default, so a file that was not read cannot
        // pass for one that was.
        const QByteArray good = "[General]\nlogged_in=true\ntheme_mode=2\nmsg_text_size=18\nme_name=Aziza\n";
        QByteArray junk;
        // 37 is odd, so the bytes run through all 256 values before repeating: 11, 48, 85 and so
        // on, each value 16 times. The junk therefore holds zero bytes, line breaks and brackets,
        // and is the same in every run.
        for (int i = 0; i < 4096; ++i)
            junk.append(char((i * 37 + 11) % 256));

        QTest::newRow("sound file") << int(File) << good << Persistence::Saved << true << 2 << 18.0;
        QTest::newRow("garbage bytes") << int(File) << junk << Persistence::Saved << false << 0 << 15.0;
        // The complete line before the cut still counts, while "tr" is not taken for true.
        QTest::newRow("truncated mid-line") << int(File) << QByteArray("[General]\ntheme_mode=2\nlogged_in=tr")
                                            << Persistence::Saved << false << 2 << 15.0;
        QTest::newRow("empty file") << int(File) << QByteArray() << Persistence::Saved << false << 0 << 15.0;
        // The bad bytes spoil at most their own key; logged_in on the next line is still read.
        QTest::newRow("not UTF-8") << int(File) << QByteArray("[General]\nme_name=\xff\xfe\xc0\nlogged_in=true\n")
                                   << Persistence::Saved << true << 0 << 15.0;
        // The mark must not hide the section name, and the carriage return must not become part of
        // a value, or "true" would no longer match.
        QTest::newRow("byte-order mark and CRLF")
            << int(File) << QByteArray("\xef\xbb\xbf[General]\r\nlogged_in=true\r\ntheme_mode=1\r\n")
            << Persistence::Saved << true << 1 << 15.0;
        // No lenient reading: 1 is not true and a word is not a number. The comma in me_name makes
        // it a list in the INI format of QSettings.
        QTest::newRow("wrong type for every key")
            << int(File)
            << QByteArray("[General]\nlogged_in=1\nonboarding_seen=yes\ntheme_mode=dark\nmsg_text_size=big\n"
                          "me_name=a, b\nwallet_balance=lots\n")
            << Persistence::Saved << false << 0 << 15.0;
        QTest::newRow("NaN size") << int(File) << QByteArray("[General]\nmsg_text_size=nan\n") << Persistence::Saved
                                  << false << 0 << 15.0;
        QTest::newRow("infinite size") << int(File) << QByteArray("[General]\nmsg_text_size=-inf\n")
                                       << Persistence::Saved << false << 0 << 15.0;
        // A finite number far out of range falls back to 15 and is not pulled to the nearest
        // allowed size.
        QTest::newRow("huge size") << int(File) << QByteArray("[General]\nmsg_text_size=1e308\n") << Persistence::Saved
                                   << false << 0 << 15.0;
        QTest::newRow("negative theme") << int(File) << QByteArray("[General]\ntheme_mode=-1\n") << Persistence::Saved
                                        << false << 0 << 15.0;
        // Too large for a qint64, so it gives the default theme and not some wrapped-around
        // number.
        QTest::newRow("theme beyond 64 bits")
            << int(File) << QByteArray("[General]\ntheme_mode=99999999999999999999999\n") << Persistence::Saved << false
            << 0 << 15.0;
        // The later line wins.
        QTest::newRow("duplicated keys") << int(File) << QByteArray("[General]\ntheme_mode=1\ntheme_mode=2\n")
                                         << Persistence::Saved << false << 2 << 15.0;
        // Both parts count as one section: the theme comes from the first and the login from the
        // second.
        QTest::newRow("duplicated sections")
            << int(File) << QByteArray("[General]\ntheme_mode=2\n[General]\nlogged_in=true\n") << Persistence::Saved
            << true << 2 << 15.0;
        // A serialized value whose length asks for 30 GB: read as absent.
        QTest::newRow("serialized variant with a huge length")
            << int(File)
            << QByteArray("[General]\nme_name=@Variant(\\0\\0\\0\\x\t7f" + QByteArray(34, '\xa5') +
                          ")\nlogged_in=true\n")
            << Persistence::Saved << true << 0 << 15.0;
        // Without a proper [General] line the keys below belong elsewhere, so the 17 is not used.
        QTest::newRow("stray section bracket") << int(File) << QByteArray("[\nlogged_in=true\nmsg_text_size=17\n")
                                               << Persistence::Saved << false << 0 << 15.0;
        QTest::newRow("keys of another section")
            << int(File) << QByteArray("[Other]\nlogged_in=true\n") << Persistence::Saved << false << 0 << 15.0;
        // The 4096 spare bytes leave room for the msg_text_size line the test adds, because the
        // saved file has to load again.
        QTest::newRow("just under the size limit") << int(File) << big(SettingsPreferencesStore::maxFileBytes - 4096)
                                                   << Persistence::Saved << true << 0 << 15.0;
        // Too large is not read even in part: logged_in=true stands right at the top and still
        // comes out false.
        QTest::newRow("over the size limit") << int(File) << big(2 * SettingsPreferencesStore::maxFileBytes)
                                             << Persistence::Unavailable << false << 0 << 15.0;
        // A missing file is the normal first start: changes are kept, and the first save creates
        // it.
        QTest::newRow("no file yet") << int(Absent) << QByteArray() << Persistence::Saved << false << 0 << 15.0;
        QTest::newRow("folder in its place")
            << int(Folder) << QByteArray() << Persistence::Unavailable << false << 0 << 15.0;
        // Unlike a missing file, a link to nothing is left alone, and no target is created for it.
        QTest::newRow("dangling link") << int(DanglingLink) << QByteArray() << Persistence::Unavailable << false << 0
                                       << 15.0;
        QTest::newRow("link to a file") << int(LinkToFile) << good << Persistence::Saved << true << 2 << 18.0;
        QTest::newRow("FIFO") << int(Fifo) << QByteArray() << Persistence::Unavailable << false << 0 << 15.0;
        // File modes bind only an ordinary user; root can open a file of mode 000.
        QTest::newRow("no permissions") << int(NoPermissions) << good << Persistence::Unavailable << false << 0 << 15.0;
        // The folder is writable and would allow the file to be replaced, but its own mode is
        // respected: values are read and changes are not stored.
        QTest::newRow("read-only file") << int(ReadOnlyFile) << good << Persistence::ReadOnly << true << 2 << 18.0;
        // The reverse case: the file may be written, but its folder takes no new file beside it.
        QTest::newRow("read-only folder") << int(ReadOnlyFolder) << good << Persistence::ReadOnly << true << 2 << 18.0;
        QTest::newRow("folder name taken")
            << int(BlockedFolder) << QByteArray() << Persistence::ReadOnly << false << 0 << 15.0;
    }

    void damagedFiles()
    {
        QFETCH(int, shape);
        QFETCH(QByteArray, content);
        QFETCH(Persistence, persistence);
        QTemporaryDir dir;
        const QString path = lay(dir, Shape(shape), content);
        // Taken before the store is opened, so a change made merely by opening it would show too.
        const QString before = fingerprint(path);

        {
            // The block ends the store before the file is looked at again. The notifiers are
            // declared after it and so are destroyed before the store they were given.
            SettingsPreferencesStore store(path);
            QCOMPARE(store.persistence(), persistence);
            SessionNotifier session(store);
            ThemeModeNotifier theme(store);
            TextScaleNotifier textScale(store);
            // QTEST compares with the column of that name in the current row.
            QTEST(session.state().loggedIn, "loggedIn");
            QTEST(int(theme.mode()), "themeMode");
            QTEST(textScale.size(), "textSize");

            // The user changes something; it holds for this run whatever the file.
            textScale.set(21);
            QCOMPARE(textScale.size(), 21.0);
            // Lets a save queued on the event loop start while the store is still open.
            QCoreApplication::processEvents();
        }

        SettingsPreferencesStore reopened(path);
        if (persistence == Persistence::Saved) {
            // Stored, read back after a restart, and every readable key kept.
            QCOMPARE(reopened.getDouble("msg_text_size"), std::optional<double>(21));
            QTEST(SessionNotifier(reopened).state().loggedIn, "loggedIn");
            QTEST(int(ThemeModeNotifier(reopened).mode()), "themeMode");
            QFile saved(path);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            // QSettings writes an invalid value as @Invalid(), which would replace the user's
            // unreadable text with nothing.
            QVERIFY2(!saved.readAll().contains("@Invalid()"), "a key it could not read was saved empty");
            struct stat st
            {
            };
            // stat follows links, unlike the lstat in fingerprint(), so the link row is judged by
            // the file it leads to.
            QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
            // Only the owner may read or write the saved file, whatever mode it had when
            // writeFile() made it.
            QCOMPARE(int(st.st_mode & 0777), 0600);
        } else {
            // Type, mode and bytes must all be as before, although the value was changed while the
            // store was open.
            QCOMPARE(fingerprint(path), before);
        }
        // Let QTemporaryDir clean up what was made read-only.
        QFile::setPermissions(dir.filePath(QStringLiteral("Parlavo")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void savesAreWholeFilesInTheOrderMade()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("parlavo.ini"));
        {
            SettingsPreferencesStore store(path);
            // Eleven saves in quick succession, each given a turn of the event loop. An earlier
            // one finishing late must not overwrite a later one, so 22 has to be what remains.
            for (int step = 12; step <= 22; ++step) {
                store.setDouble("msg_text_size", step);
                QCoreApplication::processEvents();
            }
            // No turn of the event loop follows this one: closing the store has to be enough to
            // get it written.
            store.setInt("theme_mode", 1);
        }
        SettingsPreferencesStore reopened(path);
        QCOMPARE(reopened.getDouble("msg_text_size"), std::optional<double>(22));
        QCOMPARE(reopened.getInt("theme_mode"), std::optional<qint64>(1));
    }
};

// No window is needed, but the queued saves need an application object and its event loop.
QTEST_GUILESS_MAIN(TestPreferencesFile)
#include "tst_preferences_file.moc"

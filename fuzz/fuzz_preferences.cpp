// The preferences file as found on disk: any bytes read without a crash,
// typed reads that only ever return sound values, and texts the app writes
// coming back unchanged after a save and a new start.
#include "fuzz_input.h"
#include "platform/settings_preferences_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <unistd.h>

namespace {
QString scratchFile()
{
    // In memory where there is such a folder: every save syncs the file.
    static const QString base =
        QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QStringLiteral("/tmp");
    static const QString path = base + QStringLiteral("/parlavo-fuzz-%1/parlavo.ini").arg(::getpid());
    return path;
}

const QStringList &keys()
{
    static const QStringList list = {
        QStringLiteral("onboarding_seen"), QStringLiteral("logged_in"),      QStringLiteral("me_name"),
        QStringLiteral("me_last"),         QStringLiteral("me_phone"),       QStringLiteral("theme_mode"),
        QStringLiteral("msg_text_size"),   QStringLiteral("wallet_balance"),
    };
    return list;
}
} // namespace

// As the C library does in the app: a request for more memory than there is
// fails, and Qt drops the value that asked for it. A "@Variant(" value in the
// file can carry a length of many gigabytes.
extern "C" const char *__asan_default_options()
{
    return "allocator_may_return_null=1";
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // QSettings reports every undecodable value; the fuzzer's log needs none of it.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    // Built before the exit handler is registered, so it outlives the handler.
    (void)scratchFile();
    std::atexit([] { QDir(QFileInfo(scratchFile()).absolutePath()).removeRecursively(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const QString path = scratchFile();
    QFile::remove(path);

    // First part: the file as found. The rest: what the app writes.
    const QByteArray file = in.part().toUtf8();
    const uint8_t raw = in.byte();
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly));
        // Odd: every byte of the input as it is, not only valid UTF-8.
        if (raw & 1)
            f.write(reinterpret_cast<const char *>(data), qsizetype(size));
        else
            f.write(file);
    }

    const QString name = in.part();
    const QString last = in.part();
    const qint64 balance = in.int64();
    const double textSize = 12.0 + double(in.byte()) / 8.0;
    {
        SettingsPreferencesStore store(path);
        for (const QString &key : keys()) {
            if (const auto d = store.getDouble(key))
                FUZZ_CHECK(std::isfinite(*d));
            if (const auto b = store.getBool(key))
                FUZZ_CHECK(store.getString(key) == QLatin1String(*b ? "true" : "false"));
            (void)store.getInt(key);
        }
        store.setString(QStringLiteral("me_name"), name);
        store.setString(QStringLiteral("me_last"), last);
        store.setInt(QStringLiteral("wallet_balance"), balance);
        store.setDouble(QStringLiteral("msg_text_size"), textSize);
        store.setBool(QStringLiteral("logged_in"), true);
        FUZZ_CHECK(store.getString(QStringLiteral("me_name")) == name);
        FUZZ_CHECK(store.getInt(QStringLiteral("wallet_balance")) == balance);
    }
    SettingsPreferencesStore reopened(path);
    if (reopened.persistence() == PreferencesStore::Persistence::Saved) {
        FUZZ_CHECK(reopened.getString(QStringLiteral("me_name")) == name);
        FUZZ_CHECK(reopened.getString(QStringLiteral("me_last")) == last);
        FUZZ_CHECK(reopened.getInt(QStringLiteral("wallet_balance")) == balance);
        FUZZ_CHECK(reopened.getDouble(QStringLiteral("msg_text_size")) == textSize);
        FUZZ_CHECK(reopened.getBool(QStringLiteral("logged_in")) == true);
    }
    return 0;
}

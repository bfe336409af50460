// The time words of the chat list, date chips and last-seen line, for any
// pair of moments in any kind of zone and in each of the app's languages,
// and the phone display.
#include "core/utils/fmt.h"
#include "fuzz_input.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTimeZone>
#include <QTranslator>
#include <array>
#include <functional>

namespace {
// 1900-01-01 to 2200-01-01 UTC: any clock a machine could be set to.
constexpr int64_t firstMs = -2208988800000LL;
constexpr int64_t spanMs = 9467280000000LL;

// Takes eight bytes for the instant and one for the kind of zone, plus another when the kind is a
// fixed offset.
QDateTime moment(FuzzInput &in)
{
    const int64_t raw = in.int64();
    // The remainder is taken unsigned so that a negative raw value can't land before firstMs; the
    // result stays below firstMs + spanMs.
    const int64_t ms = firstMs + int64_t(uint64_t(raw) % uint64_t(spanMs));
    static const std::array<QTimeZone, 5> zones = {QTimeZone("Asia/Tashkent"), QTimeZone("Europe/Berlin"),
                                                   QTimeZone("America/New_York"), QTimeZone("Australia/Lord_Howe"),
                                                   QTimeZone("Pacific/Apia")};
    const uint8_t kind = in.byte();
    switch (kind % 4) {
    case 0:
        return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    case 1: {
        // Quarter-hour steps, in seconds. The remainder keeps the sign of the left side, so the
        // offset stays strictly within 14 hours either way: byte 128 gives 0, and byte 0 gives
        // -115200 % 50400 = -14400, four hours behind UTC.
        const int offset = (int(in.byte()) - 128) * 15 * 60 % (14 * 3600);
        return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, offset);
    }
    case 2:
        return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
    default:
        // The low two bits chose this case, so the remaining bits pick the zone: kind 7 gives 7 /
        // 4 = 1, Europe/Berlin.
        return QDateTime::fromMSecsSinceEpoch(ms, zones[(kind / 4) % zones.size()]);
    }
}

bool matches(const QRegularExpression &re, const QString &s)
{
    return re.match(s).hasMatch();
}

QRegularExpression anchored(const QString &pattern)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

const QString hmText = QStringLiteral("([01][0-9]|2[0-3]):[0-5][0-9]");

// A language as the app puts it in force (its translation and locale), and
// the shapes its texts take.
struct Language
{
    const char *qm; // empty for Uzbek, the language the texts are written in
    QLocale locale;
    QString today;
    QString yesterday;
    QRegularExpression list;
    QRegularExpression chip;
    QString seenStart;
    QString seenEnd;
    QString justNow;
    std::function<QString(qint64)> minutesAgo;
};

QString russianMinutes(qint64 n)
{
    const qint64 tens = n % 100, ones = n % 10;
    const char *word = (ones == 1 && tens != 11)                              ? "минуту"
                       : (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) ? "минуты"
                                                                              : "минут";
    return QStringLiteral("был(а) %1 %2 назад").arg(n).arg(QString::fromUtf8(word));
}

std::array<Language, 3> &languages()
{
    static std::array<Language, 3> all = {
        Language{"", QLocale(QLocale::Uzbek, QLocale::LatinScript, QLocale::Uzbekistan), QStringLiteral("Bugun"),
                 QStringLiteral("Kecha"),
                 anchored(hmText + QStringLiteral("|Kecha|[0-3][0-9]\\.[01][0-9]\\.[0-9][0-9]")),
                 anchored(QStringLiteral("Bugun|Kecha|[1-9][0-9]? (yanvar|fevral|mart|aprel|may|iyun|iyul|avgust|"
                                         "sentabr|oktabr|noyabr|dekabr)( [0-9]{4})?")),
                 QString(), QStringLiteral(" onlayn edi"), QStringLiteral("hozirgina onlayn edi"),
                 [](qint64 n) { return QString::number(n) + QLatin1String(" daqiqa oldin onlayn edi"); }},
        Language{"parlavo_ru.qm", QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("Сегодня"),
                 QStringLiteral("Вчера"),
                 anchored(hmText + QStringLiteral("|Вчера|[0-3][0-9]\\.[01][0-9]\\.[0-9][0-9]")),
                 anchored(QStringLiteral("Сегодня|Вчера|[1-9][0-9]? (января|февраля|марта|апреля|мая|июня|июля|"
                                         "августа|сентября|октября|ноября|декабря)( [0-9]{4})?")),
                 QStringLiteral("был(а) "), QString(), QStringLiteral("был(а) только что"), russianMinutes},
        Language{
            "parlavo_en.qm", QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("Today"),
            QStringLiteral("Yesterday"),
            anchored(hmText + QStringLiteral("|Yesterday|[0-3][0-9]/[01][0-9]/[0-9][0-9]")),
            anchored(QStringLiteral("Today|Yesterday|(January|February|March|April|May|June|July|August|"
                                    "September|October|November|December) [1-9][0-9]?(, [0-9]{4})?")),
            QStringLiteral("last seen "), QString(), QStringLiteral("last seen just now"),
            [](qint64 n) { return QStringLiteral("last seen %1 %2 ago").arg(n).arg(n == 1 ? "minute" : "minutes"); }},
    };
    return all;
}

// The compiled translation of each language, by its place in `languages`.
std::array<QTranslator, 3> &translators()
{
    static std::array<QTranslator, 3> all;
    return all;
}

// Puts language `i` in force as the app does: only its translation installed.
void use(size_t i)
{
    static size_t current = 0; // Uzbek: no translation
    if (current == i)
        return;
    if (*languages()[current].qm)
        QCoreApplication::removeTranslator(&translators()[current]);
    if (*languages()[i].qm)
        FUZZ_CHECK(QCoreApplication::installTranslator(&translators()[i]));
    Fmt::setLocale(languages()[i].locale);
    current = i;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The local zone has clock changes, so LocalTime moments meet them too.
    setenv("TZ", "Europe/Berlin", 1);
    static int argc = 1;
    static char name[] = "fuzz_fmt";
    static char *argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
    // The build's compiled translations, the ones the app carries inside.
    for (size_t i = 0; i < languages().size(); ++i) {
        if (*languages()[i].qm)
            FUZZ_CHECK(translators()[i].load(QStringLiteral(PARLAVO_QM_DIR "/") + QLatin1String(languages()[i].qm)));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const size_t which = in.byte() % languages().size();
    use(which);
    const Language &language = languages()[which];
    const QDateTime t = moment(in);
    const QDateTime now = (in.byte() & 1) ? moment(in) : t.addMSecs(in.int64() % (4LL * 86400000));
    FUZZ_CHECK(t.isValid() && now.isValid());

    static const QRegularExpression hmPattern = anchored(hmText);
    FUZZ_CHECK(matches(hmPattern, Fmt::hm(t)));

    const QString listTime = Fmt::chatListTime(t, now);
    const QString chip = Fmt::dateChip(t, now);
    FUZZ_CHECK(matches(language.list, listTime));
    FUZZ_CHECK(matches(language.chip, chip));
    // The chat list and the chips agree on which day a moment fell on.
    FUZZ_CHECK((chip == language.today) == matches(hmPattern, listTime));
    FUZZ_CHECK((chip == language.yesterday) == (listTime == language.yesterday));

    const QString seen = Fmt::lastSeen(t, now);
    FUZZ_CHECK(seen.startsWith(language.seenStart) && seen.endsWith(language.seenEnd));
    const int64_t ago = now.toMSecsSinceEpoch() - t.toMSecsSinceEpoch();
    if (ago >= 0 && ago < 60000)
        FUZZ_CHECK(seen == language.justNow);
    else if (ago >= 60000 && ago < 3600000)
        FUZZ_CHECK(seen == language.minutesAgo(ago / 60000));

    const QString text = in.rest(in.byte());
    const QString phone = Fmt::phone(text);
    FUZZ_CHECK(phone.startsWith(u'+'));
    FUZZ_CHECK(asciiDigits(phone) == asciiDigits(text));
    return 0;
}

// The time words of the chat list, date chips and last-seen line, for any
// pair of moments in any kind of zone, and the phone display.
#include "core/utils/fmt.h"
#include "fuzz_input.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <array>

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
    // The anchors wrap the pattern as a whole, so they hold for each alternative of a pattern with
    // "|" and matches() can't succeed on a mere part of the text.
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}
} // namespace

// libFuzzer calls this once before the first input, so the zone is set before any moment is made.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The local zone has clock changes, so LocalTime moments meet them too.
    setenv("TZ", "Europe/Berlin", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const QDateTime t = moment(in);
    // Two independent moments are rarely near each other, so the other choice keeps now less than
    // four days from t, before or after it, where the words for today and yesterday apply.
    const QDateTime now = (in.byte() & 1) ? moment(in) : t.addMSecs(in.int64() % (4LL * 86400000));
    FUZZ_CHECK(t.isValid() && now.isValid());

    static const QString hmText = QStringLiteral("([01][0-9]|2[0-3]):[0-5][0-9]");
    static const QRegularExpression hmPattern = anchored(hmText);
    // Checks the shape only, not the calendar: 39.19.00 would match too.
    static const QRegularExpression listPattern =
        anchored(hmText + QStringLiteral("|Kecha|[0-3][0-9]\\.[01][0-9]\\.[0-9][0-9]"));
    static const QRegularExpression chipPattern =
        anchored(QStringLiteral("Bugun|Kecha|[1-9][0-9]? (yanvar|fevral|mart|aprel|may|iyun|iyul|avgust|"
                                "sentabr|oktabr|noyabr|dekabr)( [0-9]{4})?"));
    FUZZ_CHECK(matches(hmPattern, Fmt::hm(t)));

    const QString listTime = Fmt::chatListTime(t, now);
    const QString chip = Fmt::dateChip(t, now);
    FUZZ_CHECK(matches(listPattern, listTime));
    FUZZ_CHECK(matches(chipPattern, chip));
    // The chat list and the chips agree on which day a moment fell on.
    FUZZ_CHECK((chip == QLatin1String("Bugun")) == matches(hmPattern, listTime));
    FUZZ_CHECK((chip == QLatin1String("Kecha")) == (listTime == QLatin1String("Kecha")));

    const QString seen = Fmt::lastSeen(t, now);
    FUZZ_CHECK(seen.endsWith(QLatin1String(" onlayn edi")));
    // Counted between instants, so the two zones don't matter. A negative gap, or one of an hour
    // or more, is held only to the ending checked above.
    const int64_t ago = now.toMSecsSinceEpoch() - t.toMSecsSinceEpoch();
    if (ago >= 0 && ago < 60000)
        FUZZ_CHECK(seen == QLatin1String("hozirgina onlayn edi"));
    else if (ago >= 60000 && ago < 3600000)
        FUZZ_CHECK(seen == QString::number(ago / 60000) + QLatin1String(" daqiqa oldin onlayn edi"));

    const QString text = in.rest(in.byte());
    const QString phone = Fmt::phone(text);
    FUZZ_CHECK(phone.startsWith(u'+'));
    // Digits must survive in number and order whatever else the text held; a text with none still
    // has to give the leading plus.
    FUZZ_CHECK(asciiDigits(phone) == asciiDigits(text));
    return 0;
}

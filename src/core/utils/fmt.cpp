#include "core/utils/fmt.h"

#include "platform/clock.h"

#include <QLocale>
#include <QTimeZone>
#include <array>

namespace {
const QLocale &enUs()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

const std::array<const char *, 12> monthNames = {
    "yanvar", "fevral", "mart", "aprel", "may", "iyun", "iyul", "avgust", "sentabr", "oktabr", "noyabr", "dekabr",
};

// Calendar questions are asked in the zone of `now`, whatever zone `t` was
// built in.
QDateTime inZoneOf(const QDateTime &t, const QDateTime &now)
{
    switch (now.timeSpec()) {
    case Qt::LocalTime:
        return t.toLocalTime();
    case Qt::UTC:
        return t.toUTC();
    case Qt::OffsetFromUTC:
        return t.toOffsetFromUtc(now.offsetFromUtc());
    case Qt::TimeZone:
        return t.toTimeZone(now.timeZone());
    }
    return t;
}

// Whether `t` falls on the calendar date before today's, both read in the
// zone of `now`. Counting back 24 hours instead would miss the previous date
// in the first hour after a 23-hour day and reach two dates back in the last
// hour of a 25-hour one.
bool isYesterday(const QDateTime &t, const QDateTime &now)
{
    return t.date() == now.date().addDays(-1);
}
} // namespace

bool Fmt::_sameDay(const QDateTime &a, const QDateTime &b)
{
    return a.date() == b.date();
}

QString Fmt::hm(const QDateTime &t)
{
    return enUs().toString(t, QStringLiteral("HH:mm"));
}

QString Fmt::chatListTime(const QDateTime &time, const QDateTime &now)
{
    const QDateTime t = inZoneOf(time, now);
    if (_sameDay(t, now))
        return hm(t);
    if (isYesterday(t, now))
        return QStringLiteral("Kecha");
    return enUs().toString(t, QStringLiteral("dd.MM.yy"));
}

QString Fmt::chatListTime(const QDateTime &t, const Clock &clock)
{
    return chatListTime(t, clock.now());
}

QString Fmt::dateChip(const QDateTime &time, const QDateTime &now)
{
    const QDateTime t = inZoneOf(time, now);
    if (_sameDay(t, now))
        return QStringLiteral("Bugun");
    if (isYesterday(t, now))
        return QStringLiteral("Kecha");
    const QDate d = t.date();
    QString out = QString::number(d.day()) + QLatin1Char(' ') + QLatin1String(monthNames[size_t(d.month() - 1)]);
    if (d.year() != now.date().year())
        out += QLatin1Char(' ') + QString::number(d.year());
    return out;
}

QString Fmt::dateChip(const QDateTime &t, const Clock &clock)
{
    return dateChip(t, clock.now());
}

QString Fmt::lastSeen(const std::optional<QDateTime> &time, const QDateTime &now)
{
    if (!time || !time->isValid())
        return QStringLiteral("yaqinda onlayn edi");
    const QDateTime t = inZoneOf(*time, now);
    // Integer division truncates toward zero, so a future time gives 0 or less.
    const qint64 minutes = (now.toMSecsSinceEpoch() - t.toMSecsSinceEpoch()) / 60000;
    if (minutes < 1)
        return QStringLiteral("hozirgina onlayn edi");
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral(" daqiqa oldin onlayn edi");
    if (_sameDay(t, now))
        return QStringLiteral("bugun ") + hm(t) + QStringLiteral(" da onlayn edi");
    if (isYesterday(t, now))
        return QStringLiteral("kecha ") + hm(t) + QStringLiteral(" da onlayn edi");
    return QStringLiteral("yaqinda onlayn edi");
}

QString Fmt::lastSeen(const std::optional<QDateTime> &t, const Clock &clock)
{
    return lastSeen(t, clock.now());
}

QString Fmt::phone(const QString &s)
{
    QString digits;
    digits.reserve(s.size());
    for (const QChar c : s) {
        // ASCII digits only: other scripts' digits are dropped like any other character.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    if (digits.size() == 12 && digits.startsWith(QLatin1String("998"))) {
        return QStringLiteral("+998 %1 %2 %3 %4")
            .arg(digits.mid(3, 2), digits.mid(5, 3), digits.mid(8, 2), digits.mid(10, 2));
    }
    return QLatin1Char('+') + digits;
}

#include "core/utils/fmt.h"

#include "platform/clock.h"

#include <QLocale>
#include <QTimeZone>

namespace {
const QLocale &enUs()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

QLocale &current()
{
    static QLocale locale(QLocale::Uzbek, QLocale::LatinScript, QLocale::Uzbekistan);
    return locale;
}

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

void Fmt::setLocale(const QLocale &locale)
{
    current() = locale;
}

const QLocale &Fmt::locale()
{
    return current();
}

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
        return tr("Kecha", "the day before today");
    //: Date of a chat's last message older than yesterday (QDateTime format).
    return enUs().toString(t, tr("dd.MM.yy"));
}

QString Fmt::chatListTime(const QDateTime &t, const Clock &clock)
{
    return chatListTime(t, clock.now());
}

QString Fmt::dateChip(const QDateTime &time, const QDateTime &now)
{
    const QDateTime t = inZoneOf(time, now);
    if (_sameDay(t, now))
        return tr("Bugun", "date chip: today");
    if (isYesterday(t, now))
        return tr("Kecha", "the day before today");
    const QDate d = t.date();
    if (d.year() != now.date().year()) {
        //: Date chip of another year (QDate format: the month's name in the
        //: form that follows a day number).
        return locale().toString(d, tr("d MMMM yyyy"));
    }
    //: Date chip of this year (QDate format: the month's name in the form
    //: that follows a day number).
    return locale().toString(d, tr("d MMMM"));
}

QString Fmt::dateChip(const QDateTime &t, const Clock &clock)
{
    return dateChip(t, clock.now());
}

QString Fmt::lastSeen(const std::optional<QDateTime> &time, const QDateTime &now)
{
    if (!time || !time->isValid())
        return tr("yaqinda onlayn edi", "last seen");
    const QDateTime t = inZoneOf(*time, now);
    // Integer division truncates toward zero, so a future time gives 0 or less.
    const qint64 minutes = (now.toMSecsSinceEpoch() - t.toMSecsSinceEpoch()) / 60000;
    if (minutes < 1)
        return tr("hozirgina onlayn edi", "last seen");
    if (minutes < 60)
        return tr("%n daqiqa oldin onlayn edi", "last seen", int(minutes));
    //: Last seen today; %1 is the time (14:05).
    if (_sameDay(t, now))
        return tr("bugun %1 da onlayn edi").arg(hm(t));
    //: Last seen yesterday; %1 is the time (14:05).
    if (isYesterday(t, now))
        return tr("kecha %1 da onlayn edi").arg(hm(t));
    return tr("yaqinda onlayn edi", "last seen");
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

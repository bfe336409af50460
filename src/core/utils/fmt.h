#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

class Clock;

// The words and shapes in which the product shows times and phone numbers.
// Every function that depends on the current moment takes it as `now`; the
// overloads taking a Clock read it once and forward.
class Fmt
{
public:
    Fmt() = delete;

    // "HH:mm", 24-hour clock.
    static QString hm(const QDateTime &t);

    // Today: the time; the day the moment 24 hours ago fell on: "Kecha"; else "dd.MM.yy".
    static QString chatListTime(const QDateTime &t, const QDateTime &now);
    static QString chatListTime(const QDateTime &t, const Clock &clock);

    // "Bugun", "Kecha" or "7 mart", with the year when it is not the current one.
    static QString dateChip(const QDateTime &t, const QDateTime &now);
    static QString dateChip(const QDateTime &t, const Clock &clock);

    static QString lastSeen(const std::optional<QDateTime> &t, const QDateTime &now);
    static QString lastSeen(const std::optional<QDateTime> &t, const Clock &clock);

    // Uzbek numbers (998 and nine more digits) grouped as "+998 90 123 45 67";
    // anything else as "+" and its digits.
    static QString phone(const QString &s);

private:
    static bool _sameDay(const QDateTime &a, const QDateTime &b);
};

#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

class Clock;

// The words and shapes in which the product shows times and phone numbers.
// Every function that depends on the current moment takes it as `now`; the
// overloads taking a Clock read it once and forward. The words are those of
// the translation in force, the month names those of `locale()`.
class Fmt
{
    Q_DECLARE_TR_FUNCTIONS(Fmt)

public:
    Fmt() = delete;

    // The locale of the language shown (Uzbek until told otherwise); set on
    // the UI thread only, when the language changes.
    static void setLocale(const QLocale &locale);
    static const QLocale &locale();

    // "HH:mm", 24-hour clock.
    static QString hm(const QDateTime &t);

    // Today: the time; the calendar day before: "Kecha"; else "dd.MM.yy".
    static QString chatListTime(const QDateTime &t, const QDateTime &now);
    static QString chatListTime(const QDateTime &t, const Clock &clock);

    // "Bugun", "Kecha" or "7 mart", with the year when it is not the current one.
    // Uzbek (Latin) month names come from the locale: they are the same words.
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

/*
 * Holds the country table and the pure functions that turn typed or pasted text into a grouped
 * national number. Input has its country code removed where one is recognised, then goes through
 * the same grouping as any other text. Validity and the full number are worked out from that
 * grouped text, so no digits are stored separately.
 */
#include "features/auth/phone_format.h"

#include <QCoreApplication>
#include <algorithm>

namespace {
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
} // namespace

const QList<PhoneCountry> &PhoneFormat::countries()
{
    // A row's groups must add up to its digit count (2+3+2+2 = 9): format() stops after the last
    // group, so digits beyond the sum would be lost. Two rows share "+7", so a code alone does not
    // identify a country.
    const QList<int> uz{2, 3, 2, 2};
    const QList<int> ru{3, 3, 2, 2};
    static const QList<PhoneCountry> table = {
        {QStringLiteral("🇺🇿"), QT_TRANSLATE_NOOP("PhoneFormat", "O'zbekiston"), QStringLiteral("+998"), 9, uz,
         QStringLiteral("90 123 45 67")},
        {QStringLiteral("🇷🇺"), QT_TRANSLATE_NOOP("PhoneFormat", "Rossiya"), QStringLiteral("+7"), 10, ru,
         QStringLiteral("912 345 67 89")},
        {QStringLiteral("🇰🇿"), QT_TRANSLATE_NOOP("PhoneFormat", "Qozog'iston"), QStringLiteral("+7"), 10, ru,
         QStringLiteral("912 345 67 89")},
        {QStringLiteral("🇰🇬"), QT_TRANSLATE_NOOP("PhoneFormat", "Qirg'iziston"), QStringLiteral("+996"), 9, uz,
         QStringLiteral("90 123 45 67")},
        {QStringLiteral("🇹🇯"), QT_TRANSLATE_NOOP("PhoneFormat", "Tojikiston"), QStringLiteral("+992"), 9, uz,
         QStringLiteral("90 123 45 67")},
        {QStringLiteral("🇹🇲"),
         QT_TRANSLATE_NOOP("PhoneFormat", "Turkmaniston"),
         QStringLiteral("+993"),
         8,
         {2, 2, 2, 2},
         QStringLiteral("61 23 45 67")},
        {QStringLiteral("🇹🇷"), QT_TRANSLATE_NOOP("PhoneFormat", "Turkiya"), QStringLiteral("+90"), 10, ru,
         QStringLiteral("912 345 67 89")},
        {QStringLiteral("🇺🇸"),
         QT_TRANSLATE_NOOP("PhoneFormat", "AQSH"),
         QStringLiteral("+1"),
         10,
         {3, 3, 4},
         QStringLiteral("201 555 0123")},
    };
    return table;
}

QString PhoneFormat::countryName(const PhoneCountry &country)
{
    // The table keeps the source text as the lookup key; translating on each call lets the name
    // follow a language change.
    return QCoreApplication::translate("PhoneFormat", country.name.toUtf8().constData());
}

QString PhoneFormat::format(const QString &text, const PhoneCountry &country)
{
    QString digits;
    for (QChar c : text) {
        if (isAsciiDigit(c) && digits.size() < country.digits)
            digits += c;
    }
    QString out;
    qsizetype at = 0;
    for (int group : country.groups) {
        if (at >= digits.size())
            break;
        // The space goes in only before a further group, so "90123" gives "90 123" and "90" gives
        // no trailing space.
        if (!out.isEmpty())
            out += u' ';
        out += digits.mid(at, group);
        at += group;
    }
    return out;
}

QString PhoneFormat::fromInput(const QString &text, const PhoneCountry &country)
{
    QString digits;
    for (QChar c : text) {
        if (isAsciiDigit(c))
            digits += c;
    }
    // Typing never gets past the national length, and the field refuses "+",
    // so only a paste shows the code: after a "+", or as surplus digits.
    const QString code = country.code.mid(1);
    // Without a "+", a number starting with the code's digits may still be national: "99812" stays
    // whole, while "998901234567" has twelve digits against nine and loses its "998".
    const bool international = text.trimmed().startsWith(u'+');
    if (digits.startsWith(code) && (international || digits.size() > country.digits))
        digits.remove(0, code.size());
    return format(digits, country);
}

int PhoneFormat::digitCount(const QString &text)
{
    return int(std::count_if(text.begin(), text.end(), isAsciiDigit));
}

bool PhoneFormat::isValid(const QString &text, const PhoneCountry &country)
{
    return digitCount(text) >= country.digits;
}

QString PhoneFormat::fullNumber(const QString &text, const PhoneCountry &country)
{
    // Trimming matters for an empty number, which gives "+998" with no space after it.
    return (country.code + u' ' + text).trimmed();
}

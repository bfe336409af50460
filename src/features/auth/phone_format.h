#pragma once

#include <QList>
#include <QString>

// A country the phone screen offers, with how its national number is grouped.
struct PhoneCountry
{
    QString flag;
    QString name; // as written: `countryName` is the one to show
    QString code;
    int digits = 0;
    // Digits per group, separated by one space when shown.
    QList<int> groups;
    QString hint;
};

// The phone screen's number rules: the country table, the live grouping of
// the national number and the full number handed to the code step.
namespace PhoneFormat {
// The countries in the order the sheet lists them; O'zbekiston first.
const QList<PhoneCountry> &countries();
// The country's name in the language shown.
QString countryName(const PhoneCountry &country);
// Keeps the ASCII digits of `text`, at most the country's count, grouped
// by the country's groups; never ends with a space.
QString format(const QString &text, const PhoneCountry &country);
// What the field shows after an edit: like `format`, except that a number
// pasted with the country's code ("+998 (90) 123-45-67", "998901234567")
// lands as the national number instead of being cut after its first digits.
QString fromInput(const QString &text, const PhoneCountry &country);
int digitCount(const QString &text);
bool isValid(const QString &text, const PhoneCountry &country);
// The code, one space and the shown number, trimmed: "+998 90 123 45 67".
QString fullNumber(const QString &text, const PhoneCountry &country);
} // namespace PhoneFormat

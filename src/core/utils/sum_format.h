#pragma once

#include <QString>

// Digits of |n| in groups of three from the right, separated by spaces, with
// no sign: 1234567 -> "1 234 567", -25000 -> "25 000". Exact for every
// 64-bit value, the most negative included.
QString formatSum(qint64 n);
// The same with the currency, in the language shown: "25 000 so'm".
QString formatSom(qint64 n);

/*
 * Drops what is not an ASCII digit, then decides what an over-long edit leaves.
 */
#include "features/auth/code_input.h"

QString CodeInput::filter(const QString &before, const QString &typed)
{
    QString digits;
    for (QChar c : typed) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    if (digits.size() <= length)
        return digits;
    // Holding "12345", a sixth digit changes nothing; pasting "1234567" over "12" gives "12345".
    return before.size() == length ? before : digits.left(length);
}

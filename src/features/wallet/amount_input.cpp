#include "features/wallet/amount_input.h"

#include "core/utils/sum_format.h"

namespace {
// Only ASCII digits: other scripts' digits are not read as amounts.
QString asciiDigits(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    return digits;
}
} // namespace

std::optional<QString> AmountInput::format(const QString &input)
{
    const QString digits = asciiDigits(input);
    if (digits.isEmpty())
        return QString();
    // Leading zeros vanish from the grouped text, so they do not count.
    qsizetype first = 0;
    while (first < digits.size() - 1 && digits.at(first) == QLatin1Char('0'))
        ++first;
    if (digits.size() - first > maxDigits)
        return std::nullopt;
    return formatSum(digits.mid(first).toLongLong());
}

qint64 AmountInput::amountOf(const QString &text)
{
    bool ok = false;
    const qint64 value = asciiDigits(text).toLongLong(&ok);
    return ok ? value : 0;
}

// The wallet amount field's filter and the thousands grouping it shows.
#include "core/utils/sum_format.h"
#include "features/wallet/amount_input.h"
#include "fuzz_input.h"

#include <QStringList>

namespace {
// Groups of three from the right; the first group has one to three digits.
bool groupedByThousands(const QString &s)
{
    // isGroupedDigits() accepts an empty text, hence the second test. It also rules out leading,
    // trailing and double spaces, so the split below yields no empty group.
    if (!isGroupedDigits(s) || s.isEmpty())
        return false;
    const QStringList groups = s.split(u' ');
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const qsizetype n = groups.at(i).size();
        if (i == 0 ? (n < 1 || n > 3) : n != 3)
            return false;
    }
    return true;
}

QString withoutLeadingZeros(const QString &digits)
{
    qsizetype first = 0;
    // Stopping before the last digit keeps one zero: "000" becomes "0" and "007" becomes "7". For
    // an empty text the bound is -1, so it stays empty.
    while (first < digits.size() - 1 && digits.at(first) == u'0')
        ++first;
    return digits.mid(first);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);

    const int64_t n = in.int64();
    const QString sum = formatSum(n);
    // A minus sign would fail here, so a negative sum has to come out as its bare magnitude.
    FUZZ_CHECK(groupedByThousands(sum));
    // Negating as unsigned avoids signed overflow for the lowest int64, whose magnitude
    // 9223372036854775808 fits only in the unsigned type.
    const uint64_t magnitude = n < 0 ? uint64_t(0) - uint64_t(n) : uint64_t(n);
    FUZZ_CHECK(asciiDigits(sum) == QString::number(magnitude));

    const QString input = in.rest(in.byte());
    const std::optional<QString> shown = AmountInput::format(input);
    const QString digits = withoutLeadingZeros(asciiDigits(input));
    if (!shown) {
        // Refusal is accepted only for too many digits, and leading zeros don't count towards the
        // limit.
        FUZZ_CHECK(digits.size() > AmountInput::maxDigits);
        return 0;
    }
    if (digits.isEmpty()) {
        FUZZ_CHECK(shown->isEmpty());
        FUZZ_CHECK(AmountInput::amountOf(input) == 0);
        return 0;
    }
    FUZZ_CHECK(groupedByThousands(*shown));
    FUZZ_CHECK(asciiDigits(*shown) == digits);
    FUZZ_CHECK(AmountInput::amountOf(*shown) == digits.toLongLong());
    FUZZ_CHECK(AmountInput::amountOf(*shown) >= 0);
    // Formatting text that is already grouped must change nothing, since the field's own output
    // can come back as its input.
    FUZZ_CHECK(AmountInput::format(*shown) == *shown);
    return 0;
}

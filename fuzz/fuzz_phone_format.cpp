// The phone screen's grouping and paste handling, and the number the rest of
// the app shows for what was typed there.
#include "core/utils/fmt.h"
#include "features/auth/phone_format.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const auto &countries = PhoneFormat::countries();
    const uint8_t pick = in.byte();
    const PhoneCountry &country = countries.at(qsizetype(pick % countries.size()));
    const QString text = in.rest(pick / uint8_t(countries.size()));
    const QString typedDigits = asciiDigits(text);

    const QString grouped = PhoneFormat::format(text, country);
    FUZZ_CHECK(isGroupedDigits(grouped));
    FUZZ_CHECK(asciiDigits(grouped) == typedDigits.left(country.digits));
    FUZZ_CHECK(PhoneFormat::format(grouped, country) == grouped);

    const QString shown = PhoneFormat::fromInput(text, country);
    FUZZ_CHECK(isGroupedDigits(shown));
    const QString shownDigits = asciiDigits(shown);
    FUZZ_CHECK(shownDigits.size() <= country.digits);
    // Either the first digits as typed, or those after a pasted country code.
    const QString code = country.code.mid(1);
    FUZZ_CHECK(typedDigits.startsWith(shownDigits) ||
               (typedDigits.startsWith(code) && typedDigits.mid(code.size()).startsWith(shownDigits)));
    // Editing a shown number without adding anything leaves it as it is.
    FUZZ_CHECK(PhoneFormat::fromInput(shown, country) == shown);
    FUZZ_CHECK(PhoneFormat::digitCount(shown) == shownDigits.size());
    FUZZ_CHECK(PhoneFormat::isValid(shown, country) == (shownDigits.size() == country.digits));

    // The full number, as stored at sign-in and shown by the profile.
    const QString full = PhoneFormat::fullNumber(shown, country);
    FUZZ_CHECK(full.startsWith(country.code));
    const QString displayed = Fmt::phone(full);
    FUZZ_CHECK(displayed.startsWith(u'+'));
    FUZZ_CHECK(asciiDigits(displayed) == code + shownDigits);
    if (country.code == QLatin1String("+998") && PhoneFormat::isValid(shown, country))
        FUZZ_CHECK(displayed == full);
    return 0;
}

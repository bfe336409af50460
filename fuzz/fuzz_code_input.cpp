// The code step's field filter, over a sequence of edits.
#include "features/auth/code_input.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    QString code;
    // Each part is the field's whole text after one edit.
    for (int edit = 0; edit < 16 && edit * 1 <= int(size); ++edit) {
        const QString typed = in.part();
        const QString before = code;
        code = CodeInput::filter(before, typed);
        FUZZ_CHECK(code.size() <= CodeInput::length);
        FUZZ_CHECK(asciiDigits(code) == code);
        FUZZ_CHECK(CodeInput::filter(code, code) == code);
        const QString digits = asciiDigits(typed);
        if (digits.size() <= CodeInput::length)
            FUZZ_CHECK(code == digits);
        else
            FUZZ_CHECK(code == (before.size() == CodeInput::length ? before : digits.left(CodeInput::length)));
        if (typed.isEmpty())
            break;
    }
    return 0;
}

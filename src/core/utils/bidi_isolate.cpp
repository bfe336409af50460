/*
 * Scans the text once, counting the isolates it has open, so that each closer can be matched,
 * dropped or supplied at the end.
 */
#include "core/utils/bidi_isolate.h"

namespace {
constexpr char16_t leftToRightIsolate = u'\u2066';
constexpr char16_t rightToLeftIsolate = u'\u2067';

bool opensIsolate(QChar c)
{
    return c == leftToRightIsolate || c == rightToLeftIsolate || c == BidiIsolate::firstStrongIsolate;
}
} // namespace

QString BidiIsolate::wrap(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += firstStrongIsolate;
    int open = 0;
    for (const QChar c : text) {
        if (opensIsolate(c)) {
            ++open;
        } else if (c == popDirectionalIsolate) {
            if (open == 0)
                continue;
            --open;
        } else if (c.direction() == QChar::DirB) {
            // One closer for the outer isolate plus one for each still open inside it: with two
            // open, three go before the break.
            out += QString(open + 1, popDirectionalIsolate);
            out += c;
            out += firstStrongIsolate;
            open = 0;
            continue;
        }
        out += c;
    }
    out += QString(open + 1, popDirectionalIsolate);
    return out;
}

#pragma once

#include <QString>

// Outside text (a name, a message) inside a composed line must not reorder
// the words around it: a right-to-left override in a name would otherwise
// run on into " arxivlandi". Each piece goes between FIRST STRONG ISOLATE
// and POP DIRECTIONAL ISOLATE, so it takes its own direction and stays one
// neutral block for the line around it.
namespace BidiIsolate {
constexpr char16_t firstStrongIsolate = u'\u2068';
constexpr char16_t popDirectionalIsolate = u'\u2069';

// `text` between the isolate pair. A stray closing isolate in `text` is
// dropped and isolates it leaves open are closed, so the pair always
// matches; at a paragraph break the pair is closed and opened again, since
// no isolate outlives its paragraph.
QString wrap(const QString &text);
} // namespace BidiIsolate

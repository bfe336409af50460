#pragma once

#include <QString>

// The code step's hidden field: what it takes.
namespace CodeInput {
constexpr int length = 5;
// What the field holds after an edit: digits only, at most five; typing
// past five leaves a full code as it was.
QString filter(const QString &before, const QString &typed);
} // namespace CodeInput

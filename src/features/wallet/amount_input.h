#pragma once

#include <QString>
#include <optional>

// The wallet's amount field: which characters it takes and how it groups them.
namespace AmountInput {
// 999 999 999 999 999 so'm: a typed amount stays an exact integer in QML
// and can be added to any balance short of the 64-bit edge.
constexpr int maxDigits = 15;
// The field's text after an edit that left `input` in it: its digits
// grouped, or empty; nothing when the digits are more than the field takes.
std::optional<QString> format(const QString &input);
// The amount a shown text stands for; 0 when it holds no digits.
qint64 amountOf(const QString &text);
} // namespace AmountInput

#pragma once

// The longest text a message may carry, in UTF-16 units: the limit people
// know from other messengers, and small enough that a message lays out,
// stores and is read aloud in a moment.
namespace MessageLimits {
constexpr int maxTextLength = 4096;
} // namespace MessageLimits

// Reading numbers and truth values from texts typed by people: switch values
// and settings-file values. Anything that is not exactly one of the accepted
// forms is "no number", and the caller keeps its default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kolvareno {

// A whole number: optional leading blanks, then either decimal digits with an
// optional sign, within the signed 32-bit range, or one to eight hexadecimal
// digits after "$", "x", "X", "0x" or "0X" (no sign), taken as a 32-bit
// pattern so that $FFFFFFFF is -1. Nothing may follow the digits.
std::optional<std::int32_t> ReadWholeNumber(const std::string& text);

// A truth value: a decimal number, whole or with a fraction after
// `decimalSeparator` (optional leading blanks and sign, nothing after the
// digits), is true when it is not zero; otherwise "True" or "False" in any
// case of letters. Anything else gives no value.
std::optional<bool> ReadTruthValue(const std::string& text, char decimalSeparator);

}  // namespace kolvareno

#pragma once
// The one way numbers become text and typed text becomes numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestro {

/// Default text form of a 32-bit float: at most 7 significant digits, no
/// trailing zeros, no decimal point for whole values, exponent form (1E+07,
/// 1.2E-05) when the decimal exponent is 7 or more or below -4; -0 is "0".
std::string formatNumber(float value);
/// The same for a 64-bit float, with 15 significant digits (exponent from 15 on).
std::string formatNumber(double value);
/// Integers are written as their decimal digits.
std::string formatNumber(long long value);
inline std::string formatNumber(int value) { return formatNumber(static_cast<long long>(value)); }
inline std::string formatNumber(std::int16_t value) { return formatNumber(static_cast<long long>(value)); }

/// Blanks trimmed from both ends.
std::string_view trimBlanks(std::string_view text);

/// A decimal number (sign, digits, point, exponent); blanks around it are
/// ignored. Empty, non-numeric or out-of-range text gives no value.
std::optional<double> parseNumber(std::string_view text);
/// Whole-number targets: rounded half to even, and no value outside the range.
std::optional<std::int16_t> toInt16(double value);
std::optional<std::int32_t> toInt32(double value);
/// No value when the magnitude exceeds the largest 32-bit float.
std::optional<float> toFloat(double value);

std::optional<std::int16_t> parseInt16(std::string_view text);
std::optional<float> parseFloat(std::string_view text);

} // namespace kestro

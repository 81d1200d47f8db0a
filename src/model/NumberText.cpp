#include "model/NumberText.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace kestro {
namespace {

std::string stripZeros(std::string digits)
{
    if (digits.find('.') == std::string::npos) return digits;
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (!digits.empty() && digits.back() == '.') digits.pop_back();
    return digits;
}

std::string formatSignificant(double value, int significant)
{
    if (value == 0) return "0";
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

    // The exponent is taken after rounding to the significant digits, so that
    // 9999999.6 becomes 1E+07 and not 10000000.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, value);
    const std::string scientific = buffer;
    const auto e = scientific.find('e');
    const int exponent = std::atoi(scientific.c_str() + e + 1);

    if (exponent >= significant || exponent < -4) {
        std::string mantissa = stripZeros(scientific.substr(0, e));
        char tail[16];
        std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return mantissa + tail;
    }
    std::snprintf(buffer, sizeof buffer, "%.*f", significant - 1 - exponent, value);
    std::string fixed = stripZeros(buffer);
    return fixed == "-0" ? "0" : fixed;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

template <class Int>
std::optional<Int> toWhole(double value)
{
    if (!std::isfinite(value)) return std::nullopt;
    const double rounded = std::nearbyint(value); // the default rounding mode is half to even
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(rounded);
}

} // namespace

std::string formatNumber(float value) { return formatSignificant(static_cast<double>(value), 7); }
std::string formatNumber(double value) { return formatSignificant(value, 15); }
std::string formatNumber(long long value) { return std::to_string(value); }

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<double> parseNumber(std::string_view text)
{
    text = trimBlanks(text);
    // Only plain decimal forms: no hexadecimal, no "inf" or "nan".
    std::size_t i = 0, digits = 0;
    auto digitRun = [&] {
        std::size_t n = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++n;
        return n;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    digits += digitRun();
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits += digitRun();
    }
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digitRun() == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;

    const std::string copy(text);
    const double value = std::strtod(copy.c_str(), nullptr);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::int16_t> toInt16(double value) { return toWhole<std::int16_t>(value); }
std::optional<std::int32_t> toInt32(double value) { return toWhole<std::int32_t>(value); }

std::optional<float> toFloat(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(FLT_MAX)) return std::nullopt;
    return static_cast<float>(value);
}

std::optional<std::int16_t> parseInt16(std::string_view text)
{
    const auto v = parseNumber(text);
    return v ? toInt16(*v) : std::nullopt;
}

std::optional<float> parseFloat(std::string_view text)
{
    const auto v = parseNumber(text);
    return v ? toFloat(*v) : std::nullopt;
}

} // namespace kestro

#pragma once
// Numbers of bars or legs for a steel area, exact for every area a 32-bit
// float can hold, so that no area is left without its text.
#include "model/NumberText.h"

#include <string>

namespace kestro {

/// Wide enough for the whole millimetres of the largest float area.
using BarCount = unsigned __int128;

/// The whole part of an area that is not negative.
inline BarCount wholeMillimetres(float area) { return static_cast<BarCount>(area); }

/// The count in decimal digits, built from 18-digit groups.
inline std::string formatBarCount(BarCount count)
{
    constexpr long long group = 1000000000000000000LL;
    if (count < static_cast<BarCount>(group)) return formatNumber(static_cast<long long>(count));
    const std::string low = formatNumber(static_cast<long long>(count % group));
    return formatBarCount(count / group) + std::string(18 - low.size(), '0') + low;
}

} // namespace kestro

#pragma once
#include <string>

namespace kestro {

/// One catalogue position of the steel section table.
struct SteelSection {
    std::string name;      ///< designation as stored (may be empty)
    float area = 0;        ///< mm^2
    float depth = 0;       ///< mm
    float width = 0;       ///< mm
    float modulus = 0;     ///< elastic section modulus, mm^3
    float thickness = 0;   ///< mm
    float radius = 0;      ///< radius of gyration, mm
    float inertia = 0;     ///< second moment of area, mm^4
};

/// Options 1..3 and items 1..25 are used; the table keeps the spare rows 0..4 x 0..27.
constexpr int SteelOptionBound = 4;
constexpr int SteelItemBound = 27;
constexpr int SteelOptionsUsed = 3;
constexpr int SteelItemsUsed = 25;

} // namespace kestro

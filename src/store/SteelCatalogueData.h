#pragma once
// Built-in steel sections that seed a new job's catalogue, so a job can be
// designed before the engineer has entered any sections of their own.
#include <array>

namespace kestro {

/// One row of the built-in steel section catalogue (real published properties).
struct CatalogueRow {
    int opt;             ///< catalogue option 1..3 (section family)
    int ite;             ///< item within the option 1..25; larger item = stronger section
    const char* name;    ///< designation, e.g. "ub 305x165x40"
    float area;          ///< cross-section area, mm^2
    float depth;         ///< section depth, mm
    float width;         ///< section width, mm
    float modulus;       ///< elastic section modulus about the major (x-x) axis, mm^3
    float thickness;     ///< flange thickness (wall thickness for hollow sections), mm
    float radius;        ///< least radius of gyration (minor axis y-y for ub/uc), mm
    float inertia;       ///< second moment of area about the major axis, mm^4
};

/// All 75 positions: option 1 items 1..25, option 2 items 1..25, option 3 items 1..25.
const std::array<CatalogueRow, 75>& builtInSteelCatalogue();

}  // namespace kestro

#pragma once
// What the calculation sheet states before its input: the materials, the
// design's own values and the method, the members' section properties, and
// the moments of the loads and of the reactions about the origin.
#include "report/CalcSheet.h"

namespace kestro {

class FrameJob;

/// "Design basis": materials, cover, links, moduli, the steel allowables with
/// their slenderness steps, the loading and the analysis.
SheetSection designBasisSection(const FrameJob& job);
/// A, I and Z of every member as the analysis and the design take them.
SheetTable sectionPropertiesTable(const FrameJob& job);
/// "Moment about the origin (anticlockwise positive) of the factored loads: …
/// kNm; of the reactions: … kNm." for the active set of loads.
std::string momentBalanceLine(const FrameJob& job);

} // namespace kestro

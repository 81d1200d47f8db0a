#pragma once
// The steel catalogue in memory: the lookups of the steel work over the
// positions (option 1..3, item 1..25) the loader filled.
#include "model/SteelSection.h"

#include <string>
#include <utility>
#include <vector>

namespace kestro {

class FrameJob;

/// True for the positions the catalogue uses: options 1..3, items 1..25.
bool usedSteelPosition(long option, long item);
/// The section at a position; zeros and an empty name where nothing was loaded.
SteelSection sectionAt(const FrameJob& job, int option, int item);
/// Copies the section at (OPT(m), ITE(m)) into the member's section and AREM(m);
/// members outside options 1..3 / items 1..25 are left as they are.
void copySectionToMember(FrameJob& job, int m);
/// The last position, options 1..3 then items 1..25, whose name equals the text.
std::pair<int, int> findSectionByName(const FrameJob& job, const std::string& name);
/// The 75 names, option-major, including the empty names of unfilled positions.
std::vector<std::string> sectionNames(const FrameJob& job);

} // namespace kestro

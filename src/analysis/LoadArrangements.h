#pragma once
// The sets of loads a job is analysed for: one for each combination of its
// load cases, and for a patterned combination one for each arrangement of the
// imposed load on the spans of its continuous beam lines.
#include "model/LoadSet.h"

#include <vector>

namespace kestro {

class FrameJob;

/// The spans of the frame: (member) the span's number in its beam line,
/// counted from the left, or 0 for a member that is no span. A span is a level
/// member of a beam line: level members joined end to end at one height.
std::vector<int> spanNumbers(const FrameJob& job);

/// The job's sets of loads, in the order of its combinations (the default one
/// for a job without cases of its own); a patterned combination gives one set
/// for each arrangement, named "ULS 1 [spans 1, 3]".
std::vector<LoadSet> loadSetsOf(const FrameJob& job);

} // namespace kestro

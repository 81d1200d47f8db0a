#pragma once
// The results document of a job with several sets of loads: the design that
// governs each member, the largest displacements, the cases, every
// combination's own members and joints, and the envelope.
#include "model/JsonStreamWriter.h"

namespace kestro {

class FrameJob;

/// "members" (the governing design, with "GoverningCombination"), "joints"
/// (the largest displacements), "loadCases", "combinations" and "envelope".
void writeCombinedResults(JsonStreamWriter& out, const FrameJob& job);

} // namespace kestro

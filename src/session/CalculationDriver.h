#pragma once
#include "analysis/exact/ExactCheck.h"
#include "session/RunMode.h"

namespace kestro {

/// The fixed sequence of analysis and design stages of one calculation, then
/// the exact check of its results, which it returns.
ExactCheck runAnalysis(RunContext& run);

} // namespace kestro

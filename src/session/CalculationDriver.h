#pragma once
#include "session/RunMode.h"

namespace kestro {

/// The fixed sequence of analysis and design stages of one calculation.
void runAnalysis(RunContext& run);

} // namespace kestro

#pragma once
#include "core/RunMode.h"

namespace kestro {

/// The fixed sequence of analysis and design stages of one calculation.
void runAnalysis(RunContext& run);

} // namespace kestro

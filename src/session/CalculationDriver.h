#pragma once
#include "analysis/exact/ExactCheck.h"
#include "session/RunMode.h"

#include <functional>

namespace kestro {

class ReportText;

class EarlyStiffness;

/// The fixed sequence of analysis and design stages of one calculation, then
/// the exact check of its results, which it returns (not ran when the job could
/// not be calculated).
ExactCheck runAnalysis(RunContext& run);
/// The calculation of runAnalysis without its exact check, which finishExactCheck
/// adds: the check only reads the job, so it may run beside whatever else only reads it.
/// With early given, the check's stiffness is started as the calculation starts.
/// False when the job could not be calculated (an exact run of a mechanism).
bool runCalculation(RunContext& run, EarlyStiffness* early = nullptr);
void finishExactCheck(ReportText& report, const ExactCheck& check);

} // namespace kestro

#pragma once
#include "analysis/exact/ExactCheck.h"
#include "session/RunMode.h"

namespace kestro {

class ReportText;

/// The fixed sequence of analysis and design stages of one calculation, then
/// the exact check of its results, which it returns.
ExactCheck runAnalysis(RunContext& run);
/// The calculation of runAnalysis without its exact check, which finishExactCheck
/// adds: the check only reads the job, so it may run beside whatever else only reads it.
void runCalculation(RunContext& run);
void finishExactCheck(ReportText& report, const ExactCheck& check);

} // namespace kestro

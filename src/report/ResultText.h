#pragma once
// The RESULT text: the last calculation's results of a member range, the steel
// and concrete design reports and, on request, the support reactions.
#include "report/ResultRequest.h"

#include <string>
#include <vector>

namespace kestro {

class FrameJob;
class ReportText;

/// What an exact run's design rounds came to: "number of design rounds2", or
/// the line saying the design did not settle and which members still change.
/// Empty for a moment-distribution run.
std::vector<std::string> designRoundLines(const FrameJob& job);

/// Appends the RESULT text of the job as the request asks it: of a job with
/// several sets of loads, the active set's (the caller makes the set asked
/// for active) or the envelope.
void writeResults(const FrameJob& job, const ResultRequest& request, ReportText& report);

} // namespace kestro

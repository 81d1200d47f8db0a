#pragma once
// The RESULT text: the last calculation's results of a member range, the steel
// and concrete design reports and, on request, the support reactions.
#include "report/ResultRequest.h"

namespace kestro {

class FrameJob;
class ReportText;

/// Appends the RESULT text of the job as the request asks it.
void writeResults(const FrameJob& job, const ResultRequest& request, ReportText& report);

} // namespace kestro

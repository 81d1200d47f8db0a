#pragma once
// The steel design report: the section of every member in a chosen range
// (with the adequacy verdict for checked sections), then the design notes.
#include "report/ResultRequest.h"

#include <vector>

namespace kestro {

class FrameJob;
struct MemberGoverning;
class ReportText;

/// Appends the report lines of the members in range; concrete jobs get nothing.
/// With the governing design, the verdict over every set and the set of the largest stress ratio.
void writeSteelReport(const FrameJob& job, MemberSpan members, ReportText& report,
                      const std::vector<MemberGoverning>* governing = nullptr);

} // namespace kestro

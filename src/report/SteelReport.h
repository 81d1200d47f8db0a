#pragma once
// The steel design report: the section of every member in a chosen range
// (with the adequacy verdict for checked sections), then the design notes.
#include "report/ResultRequest.h"

namespace kestro {

class FrameJob;
class ReportText;

/// Appends the report lines of the members in range; concrete jobs get nothing.
void writeSteelReport(const FrameJob& job, MemberSpan members, ReportText& report);

} // namespace kestro

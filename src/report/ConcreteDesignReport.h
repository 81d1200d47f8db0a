#pragma once
// The concrete design of the last calculation as report lines: for the members
// the engineer asks for, their section and bar texts (or a request to resize),
// then the notes on materials and detailing.
#include "report/ResultRequest.h"

#include <vector>

namespace kestro {

class FrameJob;
struct MemberGoverning;
class ReportText;

/// Appends the report lines of the members in range; steel jobs get nothing.
/// With the governing design, each value is the governing set's, named.
void writeConcreteDesignReport(const FrameJob& job, MemberSpan members, ReportText& report,
                               const std::vector<MemberGoverning>* governing = nullptr);

} // namespace kestro

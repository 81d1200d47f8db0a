#pragma once
// The support reactions in the report.
namespace kestro {

class FrameJob;
class ReportText;

/// Five report lines per support.
void listReactions(const FrameJob& job, ReportText& report);

} // namespace kestro

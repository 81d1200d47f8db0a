#pragma once
// The steel design report: the section of every member in a chosen range
// (with the adequacy verdict for checked sections), then the design notes.
namespace kestro {

class FrameJob;
class UserDialogs;

/// Asks the member range, keeps it in FirstReportMember / LastReportMember and
/// appends the report lines; concrete jobs get nothing.
void printSteelReport(FrameJob& job, UserDialogs& dialogs);

} // namespace kestro

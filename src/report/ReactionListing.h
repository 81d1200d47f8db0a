#pragma once
// The support reactions in the report.
namespace kestro {

class FrameJob;
class UserDialogs;

/// Five report lines per support when the reactions were asked for (ShowReactions = 6).
void listReactions(const FrameJob& job, UserDialogs& dialogs);

} // namespace kestro

#pragma once
// The RESULT command: the last calculation's results of a member range, the
// steel and concrete design reports and, on request, the support reactions.
namespace kestro {

class FrameJob;
class UserDialogs;

void showResults(FrameJob& job, UserDialogs& dialogs);


} // namespace kestro

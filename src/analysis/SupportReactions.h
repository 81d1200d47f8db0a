#pragma once
// Support reactions summed from the member end forces, and their listing.
namespace kestro {

class FrameJob;
class UserDialogs;

/// Sums the end forces at every joint; words for the supports; kN at the members' joints.
void sumReactions(FrameJob& job);
/// Five report lines per support when the reactions were asked for (ShowReactions = 6).
void listReactions(const FrameJob& job, UserDialogs& dialogs);

} // namespace kestro

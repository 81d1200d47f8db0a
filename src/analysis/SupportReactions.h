#pragma once
// Support reactions summed from the member end forces.
namespace kestro {

class FrameJob;

/// Sums the end forces at every joint; words for the supports; kN at the members' joints.
void sumReactions(FrameJob& job);

} // namespace kestro

#pragma once
// Support reactions summed from the member end forces.
namespace kestro {

class FrameJob;

/// Sums the end forces at every joint; words for the supports; kN at the members' joints.
void sumReactions(FrameJob& job);
/// ReactionM of every support: the end moments of its members there where it
/// holds the rotation, 0 where the rotation is free.
void sumMomentReactions(FrameJob& job);

} // namespace kestro

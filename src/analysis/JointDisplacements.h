#pragma once
// Joint displacements by propagation from the fully held supports: each
// member with one known end is solved for the other end's three displacements.
namespace kestro {

class FrameJob;

/// Section refresh (concrete modulus 40000), support conditions, max(1, NM - 1)
/// sweeps, support conditions again.
/// With allowEarlyEnd the sweeps stop after one that solved no member or changed
/// nothing: every later sweep would leave the job exactly as it is.
/// Returns the number of sweeps run.
int computeDisplacements(FrameJob& job, bool allowEarlyEnd = true);
/// Every joint unknown; the held components of the supports set to zero in
/// both load sets; fully held supports known.
void applySupportConditions(FrameJob& job);
/// TotalDispX/Y and TotalRotation of joint j: the two load sets added, zero at
/// the held components of a support.
void combineDisplacements(FrameJob& job, int j);

} // namespace kestro

#pragma once
// Member end forces and axial forces by propagating the support forces
// through the frame joint by joint (2 * NM iterations).
namespace kestro {

class FrameJob;

/// With allowEarlyEnd the iterations visit only the members whose state can
/// still change and stop after one that changed nothing (every later one would
/// repeat it); without it every member goes through every step of all 2 * NM
/// iterations. Both leave the same values.
void propagateEndForces(FrameJob& job, bool allowEarlyEnd = true);

} // namespace kestro

#pragma once
// Member end forces and axial forces by propagating the support forces
// through the frame joint by joint (2 * NM iterations).
namespace kestro {

class FrameJob;

void propagateEndForces(FrameJob& job);

} // namespace kestro

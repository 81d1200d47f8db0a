#pragma once
// First estimate of the forces the supports take: statics on support lines,
// with the lever rule, an overturning correction and stiffness-proportional shares.
namespace kestro {

class FrameJob;

/// The X list of supports holding vertically and the Y list of those holding horizontally.
void listHoldingSupports(FrameJob& job);
void estimateSupportForces(FrameJob& job);
void correctOverturning(FrameJob& job);

} // namespace kestro

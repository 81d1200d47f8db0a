#pragma once
// First estimate of the forces the supports take: statics on support lines,
// with the lever rule, an overturning correction and stiffness-proportional shares.
namespace kestro {

class FrameJob;

/// The X list of supports holding vertically and the Y list of those holding horizontally.
void listHoldingSupports(FrameJob& job);
/// Support lines, line loads by the lever rule, the overturning correction,
/// member and joint stiffness sums, and each support's share of its lines'
/// loads (SupportForceV/H, JointForceV/H).
void estimateSupportForces(FrameJob& job);
/// With one support level and several X lines (or one X line and several
/// levels), the moment of the loads about the reference coordinate, spread
/// over the lines in proportion to their distance from it (OverturnV/H).
void correctOverturning(FrameJob& job);

} // namespace kestro

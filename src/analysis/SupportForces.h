#pragma once
// First estimate of the forces the supports take: statics on support lines,
// with the lever rule, an overturning correction and stiffness-proportional shares.
namespace kestro {

class FrameJob;

/// The force that end `end` (1 for LJ, 2 for RJ) of member m puts on its joint,
/// N, load factor included: the load term, plus, for a member that is not a
/// cantilever, the force of its end moments across the member
/// (q = -S/L at J1 and +S/L at J2, S the sum of its end moments).
double endTermV(const FrameJob& job, int m, int end);
double endTermH(const FrameJob& job, int m, int end);

/// Supports that only the cantilever conversion made (joints reached by a
/// member, not yet listed) join the support list after the loader's; then the
/// X list of supports holding vertically and the Y list of those holding horizontally.
void listHoldingSupports(FrameJob& job);
/// Support lines, line loads by the lever rule, the overturning correction,
/// member and joint stiffness sums, and each holding support's share of its
/// lines' loads (SupportForceV/H, JointForceV/H).
void estimateSupportForces(FrameJob& job);
/// With one support level and several X lines (or one X line and several
/// levels), the moment that gathering onto the single line left out, spread
/// linearly over the lines of the other direction about their mean (OverturnV/H).
void correctOverturning(FrameJob& job);

} // namespace kestro

#pragma once
// Member loads as the end actions of fixed-ended members (factored by the
// run's load factor), the frame's connectivity, and the cantilever conversion.
namespace kestro {

class FrameJob;

/// Uniform-load terms and connectivity of member m (called in member order by the loader).
void formMemberLoads(FrameJob& job, int m);
/// Terms of point load p of member m (called for p = 1..NP(m) after formMemberLoads).
void formPointLoadTerms(FrameJob& job, int m, int p);
/// InitialFixedEndMoment := FixedEndMoment at both ends of member m (the loader's first pass).
void copyFixedEndMoments(FrameJob& job, int m);
/// After the member loop: single-member joints become supports, cantilever members
/// carry their whole load at the held end.
void convertCantilevers(FrameJob& job);

} // namespace kestro

#pragma once
// The analysis steps that sit inside the loader's member loop: working values,
// uniform and point-load terms, connectivity, the first pass's fixed-end
// moments and the cantilever conversion after the loop.
namespace kestro {

class FrameJob;

/// Clears the analysis working values at member m and its two joints.
void clearMemberWorkingValues(FrameJob& job, int m);
/// Clears the analysis's per-member marks of member m.
void clearMemberMarks(FrameJob& job, int m);
/// Uniform-load terms and connectivity of member m.
void formMemberLoads(FrameJob& job, int m);
/// Terms of point load p of member m.
void formPointLoadTerms(FrameJob& job, int m, int p);
/// The member's fixed-end moments, kept from the first pass.
void copyFixedEndMoments(FrameJob& job, int m);
/// Members ending at a cantilever's free joint.
void convertCantilevers(FrameJob& job);
/// Clears the analysis working values of the joints before a calculation.
void clearJointWorkingValues(FrameJob& job);

} // namespace kestro

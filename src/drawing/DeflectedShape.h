#pragma once
// The deflected shape of the frame (plot type 7): the members bent through the
// joints' displacements and rotations of the last calculation, exaggerated so
// that the largest movement shows as a tenth of the frame's size; and its
// buckled shape (plot type 8) drawn the same way.
#include <vector>

namespace kestro {

class FrameJob;
class FrameResults;

/// Whose joints' movements are drawn: a set's deflections (mm, rad) or its buckled shape
/// (its largest translation 1, taken as a millimetre).
struct JointMovements {
    const FrameResults& results;
    bool buckled = false;
};
/// The deflections of the set of loads the job has active.
JointMovements deflectionsOf(const FrameJob& job);

/// The largest movement along members first..last (at their joints or
/// between them, as the members bend) and the factor that draws it.
struct DeflectionScale {
    int member = 0;         ///< the member where it is; 0 when nothing moves
    double largestMm = 0;   ///< the movement, mm
    double x = 0, y = 0;    ///< where it is, moved, in metres of the frame as drawn
    double factor = 0;      ///< drawn movement over true movement
};

/// The share of the frame's size the largest movement is drawn as.
constexpr double DrawnMovementShare = 0.1;

DeflectionScale deflectionScale(const FrameJob& job, int first, int last);
DeflectionScale deflectionScale(const FrameJob& job, int first, int last, const JointMovements& movements);

/// Points of member m bent by the scaled movements of its ends, in metres of
/// the frame: from its left joint to its right, `segments` + 1 points.
struct FramePoint {
    double x = 0, y = 0;
};
std::vector<FramePoint> deflectedMember(const FrameJob& job, int m, double factor, int segments = 16);
std::vector<FramePoint> deflectedMember(const FrameJob& job, int m, double factor, const JointMovements& movements,
                                        int segments = 16);

} // namespace kestro

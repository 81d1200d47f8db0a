#pragma once
// The second-order analysis: the exact analysis with each member carrying the
// axial force of the solve before, its stiffness and its loads' held-end
// forces those of a beam-column, solved again until the end moments settle.
// Sway (P-Delta) and each member's own bow (P-delta) are both in it, with one
// member per column.
#include "analysis/exact/ExactAnalysis.h"

#include <memory>

namespace kestro {

class FrameJob;

/// End moments have settled when no one changed by more than this part of the largest.
constexpr double SecondOrderSettled = 1e-6;
/// A frame that has not settled after this many solves is taken as unstable.
constexpr int SecondOrderMostSolves = 30;

struct SecondOrderAnalysis {
    ExactAnalysis result;     ///< the last solve; not solved when the frame did not settle
    ExactAnalysis firstOrder; ///< the first solve, without axial forces
    int solves = 0;           ///< solves made, the first-order one included
    bool settled = false;
};

/// The second-order analysis of the frame as the calculation leaves it.
/// `factor` is the exact analysis's factor, lent and left as analyseExactly leaves it.
SecondOrderAnalysis analyseSecondOrder(const FrameJob& job, std::shared_ptr<const ExactStiffness>& factor,
                                       int threads = 1);

} // namespace kestro

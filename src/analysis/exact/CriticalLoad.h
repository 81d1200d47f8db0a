#pragma once
// The elastic critical load factor α_cr: the smallest factor on the factored
// loads' axial forces at which the frame's stiffness, each member's from the
// stability functions, becomes singular; with its buckled shape. Found by
// Newton's method on the smallest eigenvalue of the stiffness (by inverse
// iteration on its sparse factor), kept inside a bracket that the factor's
// pivots give: the count of negative pivots is the count of critical loads
// passed. Each member's own buckling held at both ends (4π²EI/L²) bounds it.
#include "analysis/exact/ExactAnalysis.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kestro {

class FrameJob;

struct CriticalLoad {
    bool found = false;  ///< false when no member is in compression, or the search failed (failure)
    double alpha = 0;    ///< the elastic critical load factor
    /// The joints' movements in the buckled shape, the largest translation +1 (rotations in the same
    /// measure, rad per mm of it); every joint still where a member alone buckles between its joints.
    std::vector<ExactJoint> shape;
    int member = 0;      ///< the member whose own buckling gives α_cr, or 0
    int factorisations = 0;
    std::string failure;
};

/// α_cr of the frame as the calculation leaves it, under the axial forces of
/// its first-order exact solve. `near`, that of another set of loads on the same
/// frame, is where the search starts: the result is the same, found sooner.
CriticalLoad criticalLoadFactor(const FrameJob& job, const ExactAnalysis& firstOrder,
                                const CriticalLoad* near = nullptr);

/// Of the calculated job, the set of loads with the smallest factor; nullopt when the run
/// sought none (moment distribution) or found none.
std::optional<std::size_t> governingCriticalLoad(const FrameJob& job);

/// The factor to two decimals ("33.02"); a frame hardly in compression in three figures ("4.12e+06").
std::string criticalLoadValue(double alpha);

/// The remark on α_cr: at least 10 "first-order analysis suffices"; 3 to 10
/// "second-order effects must be taken into account"; below 3 "a second-order analysis is required".
const char* criticalLoadRemark(double alpha);

} // namespace kestro

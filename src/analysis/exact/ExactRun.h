#pragma once
// The stages of an exact run: where the calculation distributes moments and
// forms support and end forces, and wherever it forms joint displacements, the
// frame is solved by direct stiffness as it then stands and the solution is
// written into the same fields, in the calculation's conventions.
#include "analysis/exact/ExactAnalysis.h"

#include <memory>
#include <string>

namespace kestro {

class FrameJob;

class ExactRun {
public:
    /// A factor gathered as the calculation started serves the first solve when the frame is the same.
    explicit ExactRun(std::shared_ptr<const ExactStiffness> early = nullptr) : factor_(std::move(early)) {}

    /// End moments, end shears, member end forces, axial forces and support forces
    /// of the frame as it stands. False when the frame cannot be solved (failure()).
    bool formForces(FrameJob& job);
    /// The displacement stage's section refresh, then the joint displacements and rotations.
    bool formDisplacements(FrameJob& job);
    /// The elastic critical load factor of each set of loads as the run leaves it, and its buckled
    /// shape, under the axial forces of a first-order solve; the first set active after.
    void formCriticalLoads(FrameJob& job);
    /// Why the frame could not be solved: a mechanism names its joint and direction.
    const std::string& failure() const { return failure_; }
    /// The factor of the last solve; the exact check of the finished run takes it.
    std::shared_ptr<const ExactStiffness> factor() const { return factor_; }

private:
    bool solve(const FrameJob& job, ExactAnalysis& out);

    std::shared_ptr<const ExactStiffness> factor_;
    std::string failure_;
};

} // namespace kestro

#pragma once
// The first stage of the exact analysis: the frame's members, joints and
// supports as the job stands, gathered into a copy of their own, and their
// stiffness matrix factorised. Only the gathering reads the job, so the
// factorising may run beside a calculation that goes on changing it; the
// analysis takes such a factor when the frame it was made from is the same,
// value for value, as the frame of the finished calculation.
#include "analysis/exact/ExactAnalysis.h"
#include "analysis/exact/StiffnessFactor.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace kestro {
namespace exact {

using Vector6 = std::array<double, 6>;
using Matrix6 = std::array<std::array<double, 6>, 6>;

struct Member {
    int m = 0, j1 = 0, j2 = 0;
    double dx = 0, dy = 0;           ///< mm, from J1 to J2
    double length = 0, c = 0, s = 0; ///< mm; direction cosines from J1 to J2
    double ea = 0, ei = 0;           ///< N, N*mm^2
    /// Solved with the axial force it carries (second order): its stiffness from the stability functions.
    bool underAxialForce = false;
    double compression = 0; ///< N, a tension negative; where underAxialForce
};

/// The member's stiffness in the frame's axes: T^T k T.
Matrix6 globalStiffness(const Member& e);
/// Global to local for one end: x along the member, y across it.
void toLocal(const Member& e, const double* g, double* l);
void toGlobal(const Member& e, const double* l, double* g);

} // namespace exact

/// How the failure of a frame that can move freely begins.
constexpr const char* MechanismFailure = "the frame is a mechanism";

struct ExactStiffness {
    // What the gathering reads of the job.
    std::vector<exact::Member> members;          ///< members with a length and two joints, in order
    std::vector<char> reached;                   ///< by joint: some member reaches it
    std::vector<int> dof;                        ///< by 3*joint+direction: its unknown, -1 where held
    std::vector<std::pair<int, int>> dofJoint;   ///< by unknown: (joint, direction)
    std::string noSection;                       ///< the first member without a section, if any

    // What the factorising adds.
    bool factorised = false;
    exact::StiffnessFactor solver;
    std::string failure;                         ///< a mechanism, or a factor that failed

    int unknowns() const { return static_cast<int>(dofJoint.size()); }
    /// The same frame, bit for bit, as far as the stiffness goes.
    bool sameFrame(const ExactStiffness& other) const;
};

/// The lower triangle of the gathered frame's stiffness, by unknown, as it is factorised.
Eigen::SparseMatrix<double> assembleStiffness(const ExactStiffness& frame);

} // namespace kestro

#include "analysis/exact/ExactAnalysis.h"

#include "analysis/exact/BeamColumn.h"
#include "analysis/exact/ExactStiffness.h"
#include "model/FrameJob.h"
#include "model/MemberLoadWalk.h"

#include <algorithm>
#include <cmath>

namespace kestro {
namespace {

using exact::Matrix6;
using exact::Member;
using exact::Vector6;

/// Equivalent end loads of a global force (fx, fy) at a from J1, and of a
/// uniform global load (qx, qy) per mm of the member: those of a member held at both ends.
void addPointLoad(const Member& e, Vector6& q, double fx, double fy, double a)
{
    const double l = e.length, px = e.c * fx + e.s * fy, py = -e.s * fx + e.c * fy;
    a = std::clamp(a, 0.0, l);
    const double b = l - a;
    q[0] += px * b / l;
    q[1] += py * b * b * (3 * a + b) / (l * l * l);
    q[2] += py * a * b * b / (l * l);
    q[3] += px * a / l;
    q[4] += py * a * a * (a + 3 * b) / (l * l * l);
    q[5] -= py * a * a * b / (l * l);
}

void addUniformLoad(const Member& e, Vector6& q, double qx, double qy)
{
    const double l = e.length, px = e.c * qx + e.s * qy, py = -e.s * qx + e.c * qy;
    q[0] += px * l / 2;
    q[1] += py * l / 2;
    q[2] += py * l * l / 12;
    q[3] += px * l / 2;
    q[4] += py * l / 2;
    q[5] -= py * l * l / 12;
}

/// K·u formed member by member, by unknown: the matrix itself is not kept.
Eigen::VectorXd stiffnessTimes(const std::vector<Member>& members, const std::vector<int>& dof,
                               const Eigen::VectorXd& u)
{
    Eigen::VectorXd out = Eigen::VectorXd::Zero(u.size());
    for (const Member& e : members) {
        const Matrix6 g = exact::globalStiffness(e);
        int index[6];
        double d[6];
        for (int end = 0; end < 2; ++end)
            for (int q = 0; q < 3; ++q) {
                index[3 * end + q] = dof[3 * (end == 0 ? e.j1 : e.j2) + q];
                d[3 * end + q] = index[3 * end + q] < 0 ? 0.0 : u[index[3 * end + q]];
            }
        for (int r = 0; r < 6; ++r) {
            if (index[r] < 0) continue;
            double sum = 0;
            for (int c = 0; c < 6; ++c) sum += g[r][c] * d[c];
            out[index[r]] += sum;
        }
    }
    return out;
}

/// The largest unbalanced force (kN) or moment (kNm) of a residual, per kN of the total load.
double relativeResidual(const Eigen::VectorXd& r, const std::vector<std::pair<int, int>>& dofJoint, double totalLoad)
{
    double largest = 0;
    for (Eigen::Index k = 0; k < r.size(); ++k)
        largest = std::max(largest, std::fabs(r[k]) / (dofJoint[static_cast<std::size_t>(k)].second == 2 ? 1e6 : 1000));
    return totalLoad > 0 ? largest / totalLoad : largest;
}

/// A frame whose members' stiffnesses lie far apart (a very short member among
/// very long ones) leaves round-off in its solution: it is refined with its own
/// residual while that lies above 1e-10 of the load and grows smaller. A frame
/// solved well is left as it was.
void refineSolution(const std::vector<Member>& members, const std::vector<int>& dof, const Eigen::VectorXd& load,
                    double totalLoad, const ExactStiffness& factor, Eigen::VectorXd& displacement)
{
    constexpr double Refined = 1e-10;
    constexpr int MostSteps = 4;
    Eigen::VectorXd residual = load - stiffnessTimes(members, dof, displacement);
    double size = relativeResidual(residual, factor.dofJoint, totalLoad);
    for (int step = 0; step < MostSteps && size > Refined; ++step) {
        const Eigen::VectorXd better = displacement + factor.solver.solve(residual);
        if (!better.allFinite()) return;
        const Eigen::VectorXd left = load - stiffnessTimes(members, dof, better);
        const double smaller = relativeResidual(left, factor.dofJoint, totalLoad);
        if (!(smaller < size)) return;
        displacement = better;
        residual = left;
        size = smaller;
    }
}

} // namespace

namespace {

/// `mayTakeOver`: `earlier` is the only holder of its frame, whose factor's storage may serve the new one.
ExactAnalysis analyse(const FrameJob& job, std::shared_ptr<const ExactStiffness>& earlier, bool mayTakeOver, int threads,
                      const std::vector<double>* compression = nullptr,
                      const std::vector<double>* leverShear = nullptr)
{
    ExactAnalysis out;
    const int nm = job.NM, nj = job.NJ;
    out.members.resize(static_cast<std::size_t>(std::max(nm, 0)));
    for (int m = 1; m <= nm; ++m) out.members[m - 1].m = m;

    const std::shared_ptr<ExactStiffness> gathered = gatherStiffness(job);
    if (!gathered->noSection.empty()) {
        out.failure = gathered->noSection;
        return out;
    }
    if (compression)
        for (Member& e : gathered->members) {
            e.underAxialForce = true;
            const auto at = static_cast<std::size_t>(e.m - 1);
            e.compression = at < compression->size() ? (*compression)[at] : 0.0;
        }
    // A factor made earlier serves when the frame has not changed since.
    const bool earlyServes = earlier && earlier->factorised && earlier->sameFrame(*gathered);
    if (!earlyServes) {
        if (mayTakeOver && earlier && earlier.use_count() == 1)
            // Made as a frame of its own and held nowhere else: its factor may be taken apart.
            factoriseStiffness(*gathered, std::move(*std::const_pointer_cast<ExactStiffness>(earlier)), threads);
        else
            factoriseStiffness(*gathered, earlier.get(), threads);
        earlier = gathered;
    }
    const ExactStiffness& factor = *earlier;
    const std::vector<Member>& members = gathered->members;
    const std::vector<char>& reached = gathered->reached;
    const std::vector<int>& dof = gathered->dof;
    const int n = gathered->unknowns();

    // Local end loads of each member's loads (x, y, anticlockwise moment), as for a member held at both ends.
    std::vector<Vector6> equivalents(members.size(), Vector6{});
    // Under axial force: the moment of each member's loads across it about its first end, N*mm.
    std::vector<double> loadsMoments(compression ? members.size() : 0, 0.0);
    double loadH = 0, loadV = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const Member& e = members[i];
        Vector6& equivalent = equivalents[i];
        const int m = e.m;
        out.members[m - 1].analysed = true;
        const double dx = e.dx, dy = e.dy;
        forEachLoad(job, m, [&](const MemberLoad& l) {
            if (l.direction != 1 && l.direction != 2) return;
            if (l.uniform) {
                // A uniform load is given per length of the member's projection across its direction.
                const double w = l.factor * l.value;
                if (l.direction == 1) {
                    addUniformLoad(e, equivalent, 0, -w * std::fabs(dx) / e.length);
                    loadV -= w * std::fabs(dx);
                    out.totalLoad += std::fabs(w * dx) / 1000;
                } else {
                    addUniformLoad(e, equivalent, w * std::fabs(dy) / e.length, 0);
                    loadH += w * std::fabs(dy);
                    out.totalLoad += std::fabs(w * dy) / 1000;
                }
                return;
            }
            const double force = l.factor * l.value * 1000;
            if (l.direction == 1) {
                addPointLoad(e, equivalent, 0, -force, l.distance);
                loadV -= force;
            } else {
                addPointLoad(e, equivalent, force, 0, l.distance);
                loadH += force;
            }
            out.totalLoad += std::fabs(force) / 1000;
        });
        // Under axial force the loads across the member bend it further: their held ends' forces are the beam-column's.
        if (e.underAxialForce) {
            const exact::LoadsAcross across = exact::loadsAcross(job, m, e.dx, e.dy);
            const Vector6 held = exact::fixedEndForces(e.ei, e.length, e.compression, across.uniform, across.points);
            for (const int k : {1, 2, 4, 5}) equivalent[k] = -held[k];
            loadsMoments[i] = across.uniform * e.length * e.length / 2;
            for (const exact::LoadAcross& p : across.points) loadsMoments[i] += p.force * p.a;
            // The shear that turns the end forces' moment to the member's length as moved.
            const auto at = static_cast<std::size_t>(m - 1);
            if (leverShear && at < leverShear->size()) {
                equivalent[1] += (*leverShear)[at];
                equivalent[4] -= (*leverShear)[at];
            }
        }
    }

    Eigen::VectorXd load = Eigen::VectorXd::Zero(n);
    for (std::size_t i = 0; i < members.size(); ++i) {
        const Member& e = members[i];
        const int joints[2] = {e.j1, e.j2};
        for (int end = 0; end < 2; ++end) {
            double global[3];
            exact::toGlobal(e, &equivalents[i][3 * end], global);
            for (int q = 0; q < 3; ++q) {
                const int k = dof[3 * joints[end] + q];
                if (k >= 0) load[k] += global[q];
            }
        }
    }

    Eigen::VectorXd displacement = Eigen::VectorXd::Zero(n);
    if (n > 0) {
        if (!factor.failure.empty()) {
            out.failure = factor.failure;
            return out;
        }
        displacement = factor.solver.solve(load);
        if (factor.solver.info() != Eigen::Success || !displacement.allFinite()) {
            out.failure = "the stiffness equations of the frame could not be solved";
            return out;
        }
        refineSolution(members, dof, load, out.totalLoad, factor, displacement);
    }
    const auto jointMove = [&](int j, int d) {
        const int k = dof[3 * j + d];
        return k < 0 ? 0.0 : displacement[k];
    };

    // End forces of the joints on the members; their sums are what each joint holds.
    std::vector<std::array<double, 3>> held(static_cast<std::size_t>(nj + 1), {0, 0, 0});
    for (std::size_t i = 0; i < members.size(); ++i) {
        const Member& e = members[i];
        // Formed again rather than kept: one matrix per member is more than the factor saves.
        const Matrix6 g = exact::globalStiffness(e);
        double d[6], global[6] = {};
        Vector6 endForces{}; // local forces of the joints on the member's ends
        for (int end = 0; end < 2; ++end)
            for (int q = 0; q < 3; ++q) d[3 * end + q] = jointMove(end == 0 ? e.j1 : e.j2, q);
        for (int r = 0; r < 6; ++r)
            for (int col = 0; col < 6; ++col) global[r] += g[r][col] * d[col];
        for (int end = 0; end < 2; ++end) {
            double equivalent[3];
            exact::toGlobal(e, &equivalents[i][3 * end], equivalent);
            for (int q = 0; q < 3; ++q) global[3 * end + q] -= equivalent[q];
            exact::toLocal(e, &global[3 * end], &endForces[3 * end]);
            const int j = end == 0 ? e.j1 : e.j2;
            for (int q = 0; q < 3; ++q) held[j][q] += global[3 * end + q];
        }

        // The end shear is taken across the member's slope as the calculation forms it.
        const double dxSign = e.c, dySign = e.s;
        const double slope = std::fabs(dxSign) > 0 ? std::atan(dySign / dxSign) : std::acos(-1.0) / 2;
        const double nx = -std::sin(slope), ny = std::cos(slope);
        ExactMember& r = out.members[static_cast<std::size_t>(e.m - 1)];
        r.endMomentKNm = {-endForces[2] / 1e6, -endForces[5] / 1e6};
        r.endShearKN = {(nx * global[0] + ny * global[1]) / 1000, (nx * global[3] + ny * global[4]) / 1000};
        r.axialKN = {-endForces[0] / 1000, endForces[3] / 1000};
        r.forceXKN = {-global[0] / 1000, -global[3] / 1000};
        r.forceYKN = {-global[1] / 1000, -global[4] / 1000};
        const double elongation = e.c * (d[3] - d[0]) + e.s * (d[4] - d[1]);
        r.meanAxialKN = e.ea * elongation / e.length / 1000;
        if (e.underAxialForce) {
            r.underAxialForce = true;
            r.compression = e.compression;
            r.ei = e.ei;
            r.ends = {-e.s * d[0] + e.c * d[1], d[2], -e.s * d[3] + e.c * d[4], d[5]};
            // In the moved shape the second end's force across the member, and the loads across it,
            // act further along by the elongation: the moment that adds, spread as a pair across it.
            r.leverShear = -elongation * (endForces[4] + loadsMoments[i] / e.length) / e.length;
        }

        // The part of the end moments that the drift of one end across the member makes.
        const double drift = -e.s * (jointMove(e.j2, 0) - jointMove(e.j1, 0)) + e.c * (jointMove(e.j2, 1) - jointMove(e.j1, 1));
        out.largestChordMomentKNm =
            std::max(out.largestChordMomentKNm, std::fabs(6 * e.ei * drift / (e.length * e.length)) / 1e6);
    }

    double unbalanced = 0, reactionX = 0, reactionY = 0;
    for (int j = 1; j <= nj; ++j) {
        if (!reached[j]) continue;
        ExactJoint joint{j, jointMove(j, 0), jointMove(j, 1), -jointMove(j, 2)};
        out.joints.push_back(joint);
        const double move = std::hypot(joint.dispX, joint.dispY);
        if (move > out.largestMoveMm) {
            out.largestMoveMm = move;
            out.largestMoveJoint = j;
        }
        const auto& h = held[static_cast<std::size_t>(j)];
        if (job.SC[j] == 1) {
            // A released direction takes nothing.
            const auto taken = [&](int q, double unit) { return dof[3 * j + q] < 0 ? -h[q] / unit : 0.0; };
            out.supports.push_back({j, taken(0, 1000), taken(1, 1000), taken(2, 1e6)});
            reactionX += dof[3 * j] < 0 ? h[0] : 0;
            reactionY += dof[3 * j + 1] < 0 ? h[1] : 0;
        }
        // A free direction holds nothing: what is left there is the solution's error.
        for (int q = 0; q < 3; ++q)
            if (dof[3 * j + q] >= 0) unbalanced = std::max(unbalanced, std::fabs(h[q]) / (q == 2 ? 1e6 : 1000));
    }
    out.sumH = (reactionX + loadH) / 1000;
    out.sumV = (reactionY + loadV) / 1000;
    const double largest = std::max({std::fabs(out.sumH), std::fabs(out.sumV), unbalanced});
    out.residual = out.totalLoad > 0 ? largest / out.totalLoad : largest;
    out.solved = true;
    return out;
}

} // namespace

ExactAnalysis analyseExactly(const FrameJob& job, const ExactStiffness* early)
{
    std::shared_ptr<const ExactStiffness> factor(early, [](const ExactStiffness*) {});
    return analyse(job, factor, false, 1);
}

ExactAnalysis analyseExactly(const FrameJob& job, std::shared_ptr<const ExactStiffness>& earlier, int threads)
{
    return analyse(job, earlier, true, threads);
}

ExactAnalysis analyseUnderAxialForces(const FrameJob& job, const std::vector<double>& compression,
                                      std::shared_ptr<const ExactStiffness>& earlier, int threads,
                                      const std::vector<double>* leverShear)
{
    return analyse(job, earlier, true, threads, &compression, leverShear);
}

} // namespace kestro

#include "analysis/exact/ExactAnalysis.h"

#include "model/FrameJob.h"

#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>

#include <algorithm>
#include <cmath>

namespace kestro {
namespace {

constexpr double SteelE = 200000;    ///< N/mm^2
constexpr double ConcreteE = 13300;  ///< N/mm^2, as the section properties take it
/// A pivot this small beside its diagonal term means the frame can move freely there.
constexpr double MechanismPivot = 1e-9;

using Vector6 = std::array<double, 6>;
using Matrix6 = std::array<std::array<double, 6>, 6>;

struct Member {
    int m = 0, j1 = 0, j2 = 0;
    double length = 0, c = 0, s = 0; ///< mm; direction cosines from J1 to J2
    double ea = 0, ei = 0;           ///< N, N*mm^2
    Vector6 equivalent{};            ///< local end loads of the member's loads (x, y, anticlockwise moment)
    Vector6 endForces{};             ///< local forces of the joints on the member's ends
};

/// Second moment of area and area of a flanged concrete section about mid-depth.
std::pair<double, double> concreteSection(const FrameJob& job, int m)
{
    const double h = job.HCDA[m], b = job.BRDA[m], bt = job.TFWDA[m], ht = job.TFDDA[m], bb = job.BFWDA[m],
                 hb = job.BFDDA[m];
    const double yt = h / 2 - ht / 2, yb = h / 2 - hb / 2;
    const double top = b * h * h * h / 12 + (bt - b) * ht * ht * ht / 12 + (bt - b) * ht * yt * yt;
    const double bottom = (bb - b) * hb * hb * hb / 12 + (bb - b) * hb * yb * yb;
    return {top + bottom, h * b + (bt - b) * ht + (bb - b) * hb};
}

Matrix6 localStiffness(const Member& e)
{
    const double l = e.length, a = e.ea / l, k12 = 12 * e.ei / (l * l * l), k6 = 6 * e.ei / (l * l),
                 k4 = 4 * e.ei / l, k2 = 2 * e.ei / l;
    return {{{a, 0, 0, -a, 0, 0},
             {0, k12, k6, 0, -k12, k6},
             {0, k6, k4, 0, -k6, k2},
             {-a, 0, 0, a, 0, 0},
             {0, -k12, -k6, 0, k12, -k6},
             {0, k6, k2, 0, -k6, k4}}};
}

/// Global to local for one end: x along the member, y across it.
void toLocal(const Member& e, const double* g, double* l)
{
    l[0] = e.c * g[0] + e.s * g[1];
    l[1] = -e.s * g[0] + e.c * g[1];
    l[2] = g[2];
}

void toGlobal(const Member& e, const double* l, double* g)
{
    g[0] = e.c * l[0] - e.s * l[1];
    g[1] = e.s * l[0] + e.c * l[1];
    g[2] = l[2];
}

/// Equivalent end loads of a global force (fx, fy) at a from J1, and of a
/// uniform global load (qx, qy) per mm of the member: those of a member held at both ends.
void addPointLoad(Member& e, double fx, double fy, double a)
{
    const double l = e.length, px = e.c * fx + e.s * fy, py = -e.s * fx + e.c * fy;
    a = std::clamp(a, 0.0, l);
    const double b = l - a;
    Vector6& q = e.equivalent;
    q[0] += px * b / l;
    q[1] += py * b * b * (3 * a + b) / (l * l * l);
    q[2] += py * a * b * b / (l * l);
    q[3] += px * a / l;
    q[4] += py * a * a * (a + 3 * b) / (l * l * l);
    q[5] -= py * a * a * b / (l * l);
}

void addUniformLoad(Member& e, double qx, double qy)
{
    const double l = e.length, px = e.c * qx + e.s * qy, py = -e.s * qx + e.c * qy;
    Vector6& q = e.equivalent;
    q[0] += px * l / 2;
    q[1] += py * l / 2;
    q[2] += py * l * l / 12;
    q[3] += px * l / 2;
    q[4] += py * l / 2;
    q[5] -= py * l * l / 12;
}

const char* directionName(int d) { return d == 0 ? "horizontally" : d == 1 ? "vertically" : "in rotation"; }

/// The member's stiffness in the frame's axes: T^T k T, one end block at a time.
Matrix6 globalStiffness(const Member& e)
{
    const Matrix6 k = localStiffness(e);
    Matrix6 kt{}, g{};
    for (int r = 0; r < 6; ++r)
        for (int end = 0; end < 2; ++end) {
            double local[3] = {}, global[3] = {};
            for (int q = 0; q < 3; ++q) local[q] = k[r][3 * end + q];
            // Row r times T: columns of one end transform as a global vector.
            toGlobal(e, local, global);
            for (int q = 0; q < 3; ++q) kt[r][3 * end + q] = global[q];
        }
    for (int col = 0; col < 6; ++col)
        for (int end = 0; end < 2; ++end) {
            double local[3], global[3];
            for (int q = 0; q < 3; ++q) local[q] = kt[3 * end + q][col];
            toGlobal(e, local, global);
            for (int q = 0; q < 3; ++q) g[3 * end + q][col] = global[q];
        }
    return g;
}

} // namespace

ExactAnalysis analyseExactly(const FrameJob& job)
{
    ExactAnalysis out;
    const int nm = job.NM, nj = job.NJ;
    const double f = job.LoadFactor;
    out.members.resize(static_cast<std::size_t>(std::max(nm, 0)));

    // Members with a length and two joints; the others carry nothing.
    std::vector<Member> members;
    members.reserve(static_cast<std::size_t>(std::max(nm, 0)));
    std::vector<char> reached(static_cast<std::size_t>(std::max(nj, 0) + 1), 0);
    double loadH = 0, loadV = 0;
    for (int m = 1; m <= nm; ++m) {
        out.members[m - 1].m = m;
        Member e;
        e.m = m;
        e.j1 = job.LJ[m];
        e.j2 = job.RJ[m];
        if (e.j1 < 1 || e.j1 > nj || e.j2 < 1 || e.j2 > nj || e.j1 == e.j2) continue;
        const double dx = (static_cast<double>(job.X[e.j2]) - job.X[e.j1]) * 1000;
        const double dy = (static_cast<double>(job.Y[e.j2]) - job.Y[e.j1]) * 1000;
        e.length = std::hypot(dx, dy);
        if (!(e.length > 0) || !std::isfinite(e.length)) continue;
        e.c = dx / e.length;
        e.s = dy / e.length;
        double inertia = 0, area = 0, modulus = SteelE;
        if (job.CONCD == 1) {
            std::tie(inertia, area) = concreteSection(job, m);
            modulus = ConcreteE;
        } else {
            inertia = job.SectionInertia[m];
            area = job.AREM[m];
        }
        if (!(inertia > 0) || !(area > 0) || !std::isfinite(inertia) || !std::isfinite(area)) {
            out.failure = "member " + std::to_string(m) + " has no section (area or second moment of area is not positive)";
            return out;
        }
        e.ea = modulus * area;
        e.ei = modulus * inertia;

        // A uniform load is given per length of the member's projection across its direction.
        const double w = f * job.W[m];
        if (job.DLW[m] == 1) {
            addUniformLoad(e, 0, -w * std::fabs(dx) / e.length);
            loadV -= w * std::fabs(dx);
            out.totalLoad += std::fabs(w * dx) / 1000;
        } else if (job.DLW[m] == 2) {
            addUniformLoad(e, w * std::fabs(dy) / e.length, 0);
            loadH += w * std::fabs(dy);
            out.totalLoad += std::fabs(w * dy) / 1000;
        }
        for (int p = 1; p <= pointLoadCount(job, m); ++p) {
            const double force = f * job.LX(m, p) * 1000;
            const int direction = job.DLP(m, p);
            if (direction != 1 && direction != 2) continue;
            if (direction == 1) {
                addPointLoad(e, 0, -force, job.C50(m, p));
                loadV -= force;
            } else {
                addPointLoad(e, force, 0, job.C50(m, p));
                loadH += force;
            }
            out.totalLoad += std::fabs(force) / 1000;
        }
        reached[e.j1] = reached[e.j2] = 1;
        members.push_back(e);
        out.members[m - 1].analysed = true;
    }

    // Free degrees of freedom: every direction of a joint unless a support holds it.
    std::vector<int> dof(static_cast<std::size_t>(3 * (nj + 1)), -1);
    std::vector<std::pair<int, int>> dofJoint; // (joint, direction)
    for (int j = 1; j <= nj; ++j) {
        if (!reached[j]) continue;
        const bool support = job.SC[j] == 1;
        const bool held[3] = {support && job.RH[j] == 0, support && job.RV[j] == 0, support && job.RR[j] == 0};
        for (int d = 0; d < 3; ++d)
            if (!held[d]) {
                dof[3 * j + d] = static_cast<int>(dofJoint.size());
                dofJoint.emplace_back(j, d);
            }
    }
    const int n = static_cast<int>(dofJoint.size());

    std::vector<Eigen::Triplet<double>> entries;
    // The factorisation reads the lower triangle only, so only that is assembled.
    entries.reserve(members.size() * 21);
    Eigen::VectorXd load = Eigen::VectorXd::Zero(n);
    for (std::size_t i = 0; i < members.size(); ++i) {
        const Member& e = members[i];
        const Matrix6 g = globalStiffness(e);
        const int joints[2] = {e.j1, e.j2};
        int index[6];
        for (int end = 0; end < 2; ++end)
            for (int q = 0; q < 3; ++q) index[3 * end + q] = dof[3 * joints[end] + q];
        for (int r = 0; r < 6; ++r) {
            if (index[r] < 0) continue;
            for (int col = 0; col < 6; ++col)
                if (index[col] >= 0 && index[col] <= index[r]) entries.emplace_back(index[r], index[col], g[r][col]);
        }
        for (int end = 0; end < 2; ++end) {
            double global[3];
            toGlobal(e, &e.equivalent[3 * end], global);
            for (int q = 0; q < 3; ++q)
                if (index[3 * end + q] >= 0) load[index[3 * end + q]] += global[q];
        }
    }

    Eigen::VectorXd displacement = Eigen::VectorXd::Zero(n);
    if (n > 0) {
        Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> solver;
        Eigen::VectorXd stiffnessDiagonal;
        {
            // The entries and the matrix go as soon as they are used: the factor is the larger part.
            Eigen::SparseMatrix<double> stiffness(n, n);
            stiffness.setFromTriplets(entries.begin(), entries.end());
            std::vector<Eigen::Triplet<double>>().swap(entries);
            stiffnessDiagonal = stiffness.diagonal();
            solver.compute(stiffness);
        }
        // The pivot that vanishes names the joint and direction left free.
        int free = -1;
        if (solver.info() == Eigen::Success) {
            const Eigen::VectorXd pivots = solver.vectorD();
            const auto& order = solver.permutationP().indices();
            std::vector<int> original(static_cast<std::size_t>(n));
            for (int k = 0; k < n; ++k) original[static_cast<std::size_t>(order[k])] = k;
            for (int i = 0; i < n && free < 0; ++i) {
                const int k = original[static_cast<std::size_t>(i)];
                const double diagonal = std::fabs(stiffnessDiagonal[k]);
                if (!(pivots[i] > MechanismPivot * diagonal)) free = k;
            }
        } else {
            free = 0;
        }
        if (free >= 0) {
            const auto [j, d] = dofJoint[static_cast<std::size_t>(free)];
            out.failure = "the frame is a mechanism: joint " + std::to_string(j) + " is free to move " +
                          directionName(d);
            return out;
        }
        displacement = solver.solve(load);
        if (solver.info() != Eigen::Success || !displacement.allFinite()) {
            out.failure = "the stiffness equations of the frame could not be solved";
            return out;
        }
    }
    const auto jointMove = [&](int j, int d) {
        const int k = dof[3 * j + d];
        return k < 0 ? 0.0 : displacement[k];
    };

    // End forces of the joints on the members; their sums are what each joint holds.
    std::vector<std::array<double, 3>> held(static_cast<std::size_t>(nj + 1), {0, 0, 0});
    for (std::size_t i = 0; i < members.size(); ++i) {
        Member& e = members[i];
        // Formed again rather than kept: one matrix per member is more than the factor saves.
        const Matrix6 g = globalStiffness(e);
        double d[6], global[6] = {};
        for (int end = 0; end < 2; ++end)
            for (int q = 0; q < 3; ++q) d[3 * end + q] = jointMove(end == 0 ? e.j1 : e.j2, q);
        for (int r = 0; r < 6; ++r)
            for (int col = 0; col < 6; ++col) global[r] += g[r][col] * d[col];
        for (int end = 0; end < 2; ++end) {
            double equivalent[3];
            toGlobal(e, &e.equivalent[3 * end], equivalent);
            for (int q = 0; q < 3; ++q) global[3 * end + q] -= equivalent[q];
            toLocal(e, &global[3 * end], &e.endForces[3 * end]);
            const int j = end == 0 ? e.j1 : e.j2;
            for (int q = 0; q < 3; ++q) held[j][q] += global[3 * end + q];
        }

        // The end shear is taken across the member's slope as the calculation forms it.
        const double dxSign = e.c, dySign = e.s;
        const double slope = std::fabs(dxSign) > 0 ? std::atan(dySign / dxSign) : std::acos(-1.0) / 2;
        const double nx = -std::sin(slope), ny = std::cos(slope);
        ExactMember& r = out.members[static_cast<std::size_t>(e.m - 1)];
        r.endMomentKNm = {-e.endForces[2] / 1e6, -e.endForces[5] / 1e6};
        r.endShearKN = {(nx * global[0] + ny * global[1]) / 1000, (nx * global[3] + ny * global[4]) / 1000};
        r.axialKN = (-e.endForces[0] + e.endForces[3]) / 2 / 1000;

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

} // namespace kestro

#include "analysis/exact/ExactStiffness.h"

#include "analysis/exact/BeamColumn.h"
#include "model/FrameJob.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace kestro {
namespace exact {
namespace {

constexpr double SteelE = 200000;    ///< N/mm^2
constexpr double ConcreteE = 13300;  ///< N/mm^2, as the section properties take it
/// A pivot this small beside its diagonal term (the stiffness of the joint's own
/// members in that direction) is round-off: the frame can move freely there. A
/// larger one is stiffness, however small beside its members': a very short
/// member between very long ones leaves pivots of 1e-12 of its diagonal, and a
/// mechanism leaves a few hundred times the round-off of one operation (2.2e-16).
constexpr double MechanismPivot = 1e-13;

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

const char* directionName(int d) { return d == 0 ? "horizontally" : d == 1 ? "vertically" : "in rotation"; }

bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

} // namespace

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

Matrix6 globalStiffness(const Member& e)
{
    const Matrix6 k = e.underAxialForce ? beamColumnStiffness(e.ea, e.ei, e.length, e.compression) : localStiffness(e);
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

} // namespace exact

using exact::Member;

std::shared_ptr<ExactStiffness> gatherStiffness(const FrameJob& job)
{
    auto out = std::make_shared<ExactStiffness>();
    const int nm = job.NM, nj = job.NJ;
    out->members.reserve(static_cast<std::size_t>(std::max(nm, 0)));
    out->reached.assign(static_cast<std::size_t>(std::max(nj, 0) + 1), 0);
    // Members with a length and two joints; the others carry nothing.
    for (int m = 1; m <= nm; ++m) {
        Member e;
        e.m = m;
        e.j1 = job.LJ[m];
        e.j2 = job.RJ[m];
        if (e.j1 < 1 || e.j1 > nj || e.j2 < 1 || e.j2 > nj || e.j1 == e.j2) continue;
        e.dx = (static_cast<double>(job.X[e.j2]) - job.X[e.j1]) * 1000;
        e.dy = (static_cast<double>(job.Y[e.j2]) - job.Y[e.j1]) * 1000;
        e.length = std::hypot(e.dx, e.dy);
        if (!(e.length > 0) || !std::isfinite(e.length)) continue;
        e.c = e.dx / e.length;
        e.s = e.dy / e.length;
        double inertia = 0, area = 0, modulus = exact::SteelE;
        if (job.designOption() == DesignOption::Concrete) {
            std::tie(inertia, area) = exact::concreteSection(job, m);
            modulus = exact::ConcreteE;
        } else {
            inertia = job.SectionInertia[m];
            area = job.AREM[m];
        }
        if (!(inertia > 0) || !(area > 0) || !std::isfinite(inertia) || !std::isfinite(area)) {
            out->noSection =
                "member " + std::to_string(m) + " has no section (area or second moment of area is not positive)";
            return out;
        }
        e.ea = modulus * area;
        e.ei = modulus * inertia;
        out->reached[e.j1] = out->reached[e.j2] = 1;
        out->members.push_back(e);
    }

    // Free degrees of freedom: every direction of a joint unless a support holds it.
    out->dof.assign(static_cast<std::size_t>(3 * (nj + 1)), -1);
    for (int j = 1; j <= nj; ++j) {
        if (!out->reached[j]) continue;
        const bool support = job.SC[j] == 1;
        const bool held[3] = {support && job.RH[j] == 0, support && job.RV[j] == 0, support && job.RR[j] == 0};
        for (int d = 0; d < 3; ++d)
            if (!held[d]) {
                out->dof[3 * j + d] = static_cast<int>(out->dofJoint.size());
                out->dofJoint.emplace_back(j, d);
            }
    }
    return out;
}

Eigen::SparseMatrix<double> assembleStiffness(const ExactStiffness& frame)
{
    const int n = frame.unknowns();
    // The factorisation reads the lower triangle only, so only that is assembled;
    // the entries go as soon as they are summed.
    std::vector<Eigen::Triplet<double>> entries;
    entries.reserve(frame.members.size() * 21);
    for (const Member& e : frame.members) {
        const exact::Matrix6 g = exact::globalStiffness(e);
        const int joints[2] = {e.j1, e.j2};
        int index[6];
        for (int end = 0; end < 2; ++end)
            for (int q = 0; q < 3; ++q) index[3 * end + q] = frame.dof[3 * joints[end] + q];
        for (int r = 0; r < 6; ++r) {
            if (index[r] < 0) continue;
            for (int col = 0; col < 6; ++col)
                if (index[col] >= 0 && index[col] <= index[r]) entries.emplace_back(index[r], index[col], g[r][col]);
        }
    }
    Eigen::SparseMatrix<double> stiffness(n, n);
    stiffness.setFromTriplets(entries.begin(), entries.end());
    return stiffness;
}

namespace {

template <class Factorise>
void factoriseWith(ExactStiffness& frame, Factorise factorise)
{
    if (frame.factorised) return;
    frame.factorised = true;
    const int n = frame.unknowns();
    if (!frame.noSection.empty() || n == 0) return;

    Eigen::VectorXd stiffnessDiagonal;
    {
        // The matrix goes as soon as it is factorised: the factor is the larger part.
        const Eigen::SparseMatrix<double> stiffness = assembleStiffness(frame);
        stiffnessDiagonal = stiffness.diagonal();
        factorise(stiffness);
    }
    // The pivot that vanishes names the joint and direction left free.
    int free = -1;
    if (frame.solver.info() == Eigen::Success) {
        const Eigen::VectorXd pivots = frame.solver.vectorD();
        const auto& order = frame.solver.permutationP().indices();
        std::vector<int> original(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) original[static_cast<std::size_t>(order[k])] = k;
        for (int i = 0; i < n && free < 0; ++i) {
            const int k = original[static_cast<std::size_t>(i)];
            const double diagonal = std::fabs(stiffnessDiagonal[k]);
            if (!(pivots[i] > exact::MechanismPivot * diagonal)) free = k;
        }
    } else {
        free = 0;
    }
    if (free >= 0) {
        const auto [j, d] = frame.dofJoint[static_cast<std::size_t>(free)];
        frame.failure =
            MechanismFailure + std::string(": joint ") + std::to_string(j) + " is free to move " + exact::directionName(d);
    }
}

} // namespace

void factoriseStiffness(ExactStiffness& frame, const ExactStiffness* earlier, int threads)
{
    const exact::StiffnessFactor* factor = earlier && earlier->factorised ? &earlier->solver : nullptr;
    factoriseWith(frame, [&](const Eigen::SparseMatrix<double>& stiffness) { frame.solver.factorise(stiffness, factor, threads); });
}

void factoriseStiffness(ExactStiffness& frame, ExactStiffness&& earlier, int threads)
{
    if (!earlier.factorised) return factoriseStiffness(frame, nullptr, threads);
    factoriseWith(frame, [&](const Eigen::SparseMatrix<double>& stiffness) {
        frame.solver.factorise(stiffness, std::move(earlier.solver), threads);
    });
    earlier.factorised = false;
    earlier.failure.clear();
}

bool ExactStiffness::sameFrame(const ExactStiffness& other) const
{
    if (noSection != other.noSection || reached != other.reached || dof != other.dof || dofJoint != other.dofJoint ||
        members.size() != other.members.size())
        return false;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const Member &a = members[i], &b = other.members[i];
        if (a.m != b.m || a.j1 != b.j1 || a.j2 != b.j2 || !exact::sameBits(a.dx, b.dx) ||
            !exact::sameBits(a.dy, b.dy) || !exact::sameBits(a.length, b.length) ||
            !exact::sameBits(a.c, b.c) || !exact::sameBits(a.s, b.s) || !exact::sameBits(a.ea, b.ea) ||
            !exact::sameBits(a.ei, b.ei) || a.underAxialForce != b.underAxialForce ||
            !exact::sameBits(a.compression, b.compression))
            return false;
    }
    return true;
}

} // namespace kestro

#include "analysis/exact/CriticalLoad.h"

#include "analysis/exact/BeamColumn.h"
#include "analysis/exact/ExactStiffness.h"
#include "model/FrameJob.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kestro {
namespace {

using exact::Member;

/// α_cr is found to this part of itself: far finer than any code's limits on it.
constexpr double Settled = 1e-7;

/// The frame's stiffness under α times the members' compressions.
class ScaledFrame {
public:
    ScaledFrame(ExactStiffness& frame, std::vector<double> compression)
        : frame_(frame), compression_(std::move(compression))
    {
    }

    void set(double alpha)
    {
        for (Member& e : frame_.members) {
            e.underAxialForce = true;
            e.compression = alpha * compression_[static_cast<std::size_t>(e.m - 1)];
        }
    }
    /// K(α)·x, member by member.
    Eigen::VectorXd times(const Eigen::VectorXd& x) const
    {
        Eigen::VectorXd out = Eigen::VectorXd::Zero(x.size());
        for (const Member& e : frame_.members) {
            const exact::Matrix6 g = exact::globalStiffness(e);
            int index[6];
            for (int end = 0; end < 2; ++end)
                for (int q = 0; q < 3; ++q) index[3 * end + q] = frame_.dof[3 * (end == 0 ? e.j1 : e.j2) + q];
            for (int r = 0; r < 6; ++r) {
                if (index[r] < 0) continue;
                double sum = 0;
                for (int c = 0; c < 6; ++c)
                    if (index[c] >= 0) sum += g[r][c] * x[index[c]];
                out[index[r]] += sum;
            }
        }
        return out;
    }

private:
    ExactStiffness& frame_;
    std::vector<double> compression_;
};

} // namespace

const char* criticalLoadRemark(double alpha)
{
    if (alpha >= 10) return "first-order analysis suffices";
    if (alpha >= 3) return "second-order effects must be taken into account";
    return "a second-order analysis is required";
}

CriticalLoad criticalLoadFactor(const FrameJob& job, const ExactAnalysis& firstOrder, const CriticalLoad* near)
{
    CriticalLoad out;
    if (!firstOrder.solved) {
        out.failure = "the frame has no first-order solution";
        return out;
    }
    const std::shared_ptr<ExactStiffness> gathered = gatherStiffness(job);
    ExactStiffness& frame = *gathered;
    if (!frame.noSection.empty()) {
        out.failure = frame.noSection;
        return out;
    }
    std::vector<double> compression(firstOrder.members.size(), 0.0);
    // Each member's own buckling between its held ends bounds the frame's.
    double bound = std::numeric_limits<double>::infinity();
    for (const Member& e : frame.members) {
        const auto i = static_cast<std::size_t>(e.m - 1);
        if (i >= compression.size()) continue;
        compression[i] = -firstOrder.members[i].meanAxialKN * 1000;
        if (compression[i] > 0) {
            const double own = exact::clampedBucklingLoad(e.ei, e.length) / compression[i];
            if (own < bound) {
                bound = own;
                out.member = e.m;
            }
        }
    }
    if (!std::isfinite(bound)) {
        out.failure = "no member is in compression";
        return out;
    }
    const int n = frame.unknowns();
    ScaledFrame scaled(frame, compression);
    // Two factors in turn: each lends the next its ordering, as K(α) keeps its pattern.
    std::array<exact::StiffnessFactor, 2> factors;
    exact::StiffnessFactor* last = nullptr;
    // Factorises K(α): the count of its negative pivots, or -1 when it could not be formed.
    const auto factorise = [&](double alpha) {
        scaled.set(alpha);
        const Eigen::SparseMatrix<double> lower = assembleStiffness(frame);
        exact::StiffnessFactor& next = last == &factors[0] ? factors[1] : factors[0];
        next.factorise(lower, last);
        ++out.factorisations;
        if (next.info() != Eigen::Success) return -1;
        last = &next;
        const exact::StiffnessFactor& factor = next;
        const Eigen::VectorXd pivots = factor.vectorD();
        if (!pivots.allFinite()) return -1;
        return static_cast<int>((pivots.array() < 0).count());
    };

    Eigen::VectorXd mode = Eigen::VectorXd::Ones(n);
    // The eigenvalues are taken against the unloaded stiffness's diagonal (K·x = μ·D·x), so that
    // rotations and translations weigh alike and a stiff axial movement is not the smallest.
    scaled.set(0);
    Eigen::VectorXd diagonal = assembleStiffness(frame).diagonal().cwiseAbs();
    for (int k = 0; k < n; ++k)
        if (!(diagonal[k] > 0)) diagonal[k] = 1;
    double low = 0, high = bound * (1 - 1e-9);
    // Held only by members that buckle alone first: the frame's stiffness stays positive to their bound.
    if (n == 0 || factorise(high) == 0) {
        out.found = true;
        out.alpha = bound;
        for (const ExactJoint& j : firstOrder.joints) out.shape.push_back({j.j, 0, 0, 0});
        return out;
    }
    out.member = 0;
    double alpha = std::min(1.0, high / 2);
    // The search starts from the factor and shape of a set of loads like this one (the combination
    // before) where there is one.
    if (near && near->found && near->alpha > 0 && near->alpha < high && !near->shape.empty()) {
        Eigen::VectorXd shape = Eigen::VectorXd::Zero(n);
        for (const ExactJoint& j : near->shape) {
            const double move[3] = {j.dispX, j.dispY, -j.rotation};
            for (int d = 0; d < 3; ++d)
                if (const int k = frame.dof[3 * j.j + d]; k >= 0) shape[k] = move[d];
        }
        if (shape.allFinite() && shape.squaredNorm() > 0) {
            alpha = near->alpha;
            mode = shape;
        }
    }
    for (int step = 0; step < 60; ++step) {
        const int negative = factorise(alpha);
        if (negative < 0) {
            out.failure = "the stiffness of the frame under its axial forces could not be factorised";
            return out;
        }
        (negative == 0 ? low : high) = alpha;
        // The eigenvector of K(α) nearest nought, by inverse iteration from the last one.
        double mu = 0;
        const auto weight = [&](const Eigen::VectorXd& x) { return x.dot(diagonal.cwiseProduct(x)); };
        // More steps from the first guess; after it, a few from the last mode.
        for (int k = 0; k < (step == 0 ? 8 : 3); ++k) {
            const Eigen::VectorXd next = last->solve(diagonal.cwiseProduct(mode));
            if (!next.allFinite() || !(weight(next) > 0)) break;
            mode = next / std::sqrt(weight(next));
        }
        mu = mode.dot(scaled.times(mode));
        // dμ/dα from K at α either side.
        const double h = 1e-6 * std::max(alpha, 1e-6);
        scaled.set(alpha + h);
        const double up = mode.dot(scaled.times(mode));
        scaled.set(alpha - h);
        const double down = mode.dot(scaled.times(mode));
        const double slope = (up - down) / (2 * h);
        // Beyond a critical load the vector found must be the first mode's (its eigenvalue negative);
        // else the step would make for another root.
        double next = slope < 0 && (negative == 0 || (negative == 1 && mu < 0)) ? alpha - mu / slope : (low + high) / 2;
        if ((high - low) <= Settled * high) break;
        // Where Newton's steps have settled on a root, it is the first only if the
        // stiffness just below it is still positive; else the bracket closes below it.
        if (std::fabs(next - alpha) <= Settled * alpha) {
            const double below = std::clamp(next, low, high) * (1 - 2 * Settled);
            const int under = below > low ? factorise(below) : 0;
            if (under < 0) {
                out.failure = "the stiffness of the frame under its axial forces could not be factorised";
                return out;
            }
            if (under == 0) {
                alpha = std::clamp(next, low, high);
                break;
            }
            high = below;
            next = (low + high) / 2;
        }
        // Newton's step where it stays inside the bracket, else the bracket halved.
        if (!(next > low && next < high)) next = (low + high) / 2;
        alpha = next;
    }
    out.found = true;
    out.alpha = alpha;
    // The mode as the joints' movements, its largest translation +1 (the first of equals), so that
    // a run gives the same shape each time.
    double largest = 0;
    for (int k = 0; k < n; ++k)
        if (frame.dofJoint[static_cast<std::size_t>(k)].second != 2 && std::fabs(mode[k]) > std::fabs(largest) * (1 + 1e-9))
            largest = mode[k];
    if (!(std::fabs(largest) > 0)) largest = std::max(mode.cwiseAbs().maxCoeff(), 1e-300);
    for (const ExactJoint& j : firstOrder.joints) {
        const auto move = [&](int d) {
            const int k = frame.dof[3 * j.j + d];
            return k < 0 ? 0.0 : mode[k] / largest;
        };
        out.shape.push_back({j.j, move(0), move(1), 0.0 - move(2)});
    }
    return out;
}

std::optional<std::size_t> governingCriticalLoad(const FrameJob& job)
{
    std::optional<std::size_t> out;
    const std::size_t sets = std::max<std::size_t>(job.loadSetCount(), 1);
    for (std::size_t i = 0; i < sets; ++i) {
        const FrameResults& r = job.resultsOf(i);
        if (r.CriticalLoad != FrameResults::CriticalLoadState::Found) continue;
        if (!out || r.CriticalLoadFactor < job.resultsOf(*out).CriticalLoadFactor) out = i;
    }
    return out;
}

std::string criticalLoadValue(double alpha)
{
    char text[48];
    std::snprintf(text, sizeof text, std::fabs(alpha) < 1e5 ? "%.2f" : "%.3g", alpha);
    return text;
}

} // namespace kestro

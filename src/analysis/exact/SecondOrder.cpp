#include "analysis/exact/SecondOrder.h"

#include "analysis/exact/ExactStiffness.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kestro {
namespace {

/// Each member's axial compression (N; a tension negative), its mean along the member:
/// a load along it at one end is that joint's, and does not halve it.
std::vector<double> compressionOf(const ExactAnalysis& solved)
{
    std::vector<double> out(solved.members.size(), 0.0);
    for (std::size_t i = 0; i < solved.members.size(); ++i) {
        const ExactMember& m = solved.members[i];
        if (m.analysed) out[i] = -m.meanAxialKN * 1000;
    }
    return out;
}

/// Each member's forces across it for its length as moved (ExactMember::leverShear), N.
std::vector<double> leverShearOf(const ExactAnalysis& solved)
{
    std::vector<double> out(solved.members.size(), 0.0);
    for (std::size_t i = 0; i < solved.members.size(); ++i) out[i] = solved.members[i].leverShear;
    return out;
}

/// The largest end moment, and the largest change of one from the solve before, kNm.
std::pair<double, double> endMomentChange(const ExactAnalysis& now, const ExactAnalysis& before)
{
    double largest = 0, change = 0;
    for (std::size_t i = 0; i < now.members.size() && i < before.members.size(); ++i)
        for (int end = 0; end < 2; ++end) {
            largest = std::max(largest, std::fabs(now.members[i].endMomentKNm[end]));
            change = std::max(change, std::fabs(now.members[i].endMomentKNm[end] - before.members[i].endMomentKNm[end]));
        }
    return {largest, change};
}

} // namespace

SecondOrderAnalysis analyseSecondOrder(const FrameJob& job, std::shared_ptr<const ExactStiffness>& factor, int threads)
{
    SecondOrderAnalysis out;
    out.firstOrder = analyseExactly(job, factor, threads);
    out.solves = 1;
    if (!out.firstOrder.solved) {
        out.result = out.firstOrder;
        return out;
    }
    // The solves under axial force keep a factor of their own: the first-order one stays the exact analysis's.
    std::shared_ptr<const ExactStiffness> underForce;
    ExactAnalysis before = out.firstOrder;
    while (out.solves < SecondOrderMostSolves) {
        const std::vector<double> lever = leverShearOf(before);
        ExactAnalysis now = analyseUnderAxialForces(job, compressionOf(before), underForce, threads, &lever);
        ++out.solves;
        if (!now.solved) {
            // A stiffness no longer positive: the axial forces are at or beyond the frame's critical load.
            out.result = now;
            out.result.failure = "the frame is unstable under its factored loads";
            return out;
        }
        const auto [largest, change] = endMomentChange(now, before);
        before = std::move(now);
        if (change <= SecondOrderSettled * largest) {
            out.settled = true;
            out.result = std::move(before);
            return out;
        }
    }
    out.result = before;
    out.result.solved = false;
    out.result.failure = "the frame is unstable under its factored loads";
    return out;
}

} // namespace kestro

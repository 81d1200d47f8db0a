/*
 * Sets the calculation's stored results beside an exact analysis of the same frame. checkExactly
 * solves the frame with analyseExactly and rescales concrete displacements. For each result kind,
 * pairsOf lines up the method's and the exact values and compare turns them into the largest
 * percentage difference. A second-order job also gets amplificationOf, and two flags point to
 * likely causes: sway, and sections changed after the distribution.
 */
#include "analysis/exact/ExactCheck.h"

#include "analysis/DisplacementPlan.h"
#include "analysis/SectionProperties.h"
#include "model/FrameJob.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kestro {
namespace {

/// Catalogue position every member of a job with sections chosen by the program starts from.
constexpr int StartOption = 1, StartItem = 7;

// One compared value: the member is 0 for reactions, and the joint is 0 for axial forces.
struct Pair {
    double method, exact;
    int member, joint;
};

/// Every value of one kind, the calculation's beside the exact.
std::vector<Pair> pairsOf(const FrameJob& job, const ExactAnalysis& exact, ResultKind kind)
{
    std::vector<Pair> out;
    // Each support gives two pairs, horizontal and vertical, both under member 0.
    if (kind == ResultKind::Reaction) {
        for (const ExactSupport& s : exact.supports) {
            out.push_back({job.results().ReactionH[s.j], s.reactionH, 0, s.j});
            out.push_back({job.results().ReactionV[s.j], s.reactionV, 0, s.j});
        }
        return out;
    }
    for (const ExactMember& e : exact.members) {
        if (!e.analysed) continue;
        const int joints[2] = {job.LJ[e.m], job.RJ[e.m]};
        // One pair per member, with the exact force taken at the end the calculation reports.
        if (kind == ResultKind::Axial) {
            out.push_back({methodValue(job, kind, e.m, 0), exactAxialAtAxialEnd(job, e), e.m, 0});
            continue;
        }
        for (int end = 0; end < 2; ++end) {
            const double exactValue = kind == ResultKind::Moment ? e.endMomentKNm[end] : e.endShearKN[end];
            out.push_back({methodValue(job, kind, e.m, joints[end]), exactValue, e.m, joints[end]});
        }
    }
    return out;
}

KindDifference compare(const std::vector<Pair>& pairs, double totalLoad)
{
    double largestExact = 0, largestMethod = 0;
    for (const Pair& p : pairs) {
        largestExact = std::max(largestExact, std::fabs(p.exact));
        if (std::isfinite(p.method)) largestMethod = std::max(largestMethod, std::fabs(p.method));
    }
    // A kind the exact analysis finds no value of (an unloaded frame, a beam's
    // axial forces) is measured against the method's own largest value.
    double scale = largestExact;
    // The negated test also takes a NaN scale to the fallback. For example, with a total load of
    // 200 kN and a largest exact value of 1e-10, the threshold is 2e-7, so the method's largest
    // value sets the scale.
    if (!(scale > 1e-9 * std::max(totalLoad, 1.0))) scale = largestMethod;
    KindDifference out;
    // With no scale at all, the difference stays at 0 per cent and member 0.
    if (!(scale > 0)) return out;
    for (const Pair& p : pairs) {
        // A non-finite method value counts as 1e9 per cent, so it always wins. For example, method
        // 52, exact 50 and scale 100 give 2 per cent.
        const double difference = std::isfinite(p.method) ? std::fabs(p.method - p.exact) / scale * 100 : 1e9;
        if (difference > out.percent) out = {difference, p.member, p.joint};
    }
    return out;
}

Amplification amplificationOf(const FrameJob& job, const ExactAnalysis& firstOrder)
{
    double largest = 0;
    for (const ExactMember& e : firstOrder.members)
        if (e.analysed) largest = std::max({largest, std::fabs(e.endMomentKNm[0]), std::fabs(e.endMomentKNm[1])});
    Amplification out;
    if (!(largest > 0)) return out;
    for (const ExactMember& e : firstOrder.members) {
        if (!e.analysed) continue;
        const int joints[2] = {job.LJ[e.m], job.RJ[e.m]};
        for (int end = 0; end < 2; ++end) {
            const double first = std::fabs(e.endMomentKNm[end]);
            // With a largest first-order moment of 80 kNm, ends below 4 kNm are skipped.
            if (first < AmplifiedPercent / 100 * largest) continue;
            // The job's own second-order end moment over the first-order exact one.
            const double ratio = std::fabs(job.results().EndMomentKNm(e.m, joints[end])) / first;
            if (ratio > out.ratio) out = {ratio, e.m, joints[end]};
        }
    }
    return out;
}

} // namespace

bool ExactCheck::warns() const
{
    // A job calculated by the exact analysis itself is compared with its own solve, so it never
    // warns.
    return ran && exact.solved && !calculatedExactly &&
           std::any_of(largest.begin(), largest.end(), [](const KindDifference& d) { return d.percent > WarningPercent; });
}

double methodValue(const FrameJob& job, ResultKind kind, int m, int j)
{
    switch (kind) {
    case ResultKind::Moment:
        return job.results().EndMomentKNm(m, j);
    case ResultKind::Shear:
        return job.results().EndShear(m, j);
    case ResultKind::Axial:
        // A note "COMPRESSION IF POSITIVE" gives tension as a negative value.
        return job.results().AxialSignNote[m] == "COMPRESSION IF POSITIVE" ? -job.results().AxialForceKN[m]
                                                                           : job.results().AxialForceKN[m];
    case ResultKind::Reaction:
        return job.results().ReactionV[j];
    }
    return 0;
}

double exactAxialAtAxialEnd(const FrameJob& job, const ExactMember& e)
{
    // A member whose two ends are the same joint always reads end 0.
    return e.axialKN[job.results().AxialEnd[e.m] == job.RJ[e.m] && job.LJ[e.m] != job.RJ[e.m] ? 1 : 0];
}

ExactCheck checkExactly(const FrameJob& job, const ExactStiffness* early)
{
    ExactCheck check;
    check.ran = true;
    // For these jobs the differences are still formed, but warns stays false.
    check.calculatedExactly = byStiffness(job.Analysis);
    check.secondOrder = job.Analysis == AnalysisKind::SecondOrder;
    if (job.severalLoadSets() && job.activeLoadSet()) check.loadSet = job.activeLoadSet()->name;
    check.exact = analyseExactly(job, early);
    // A failed solve keeps ran true with every difference at zero; exact.failure says why.
    if (!check.exact.solved) return check;
    // The solve takes concrete at its section modulus; its displacements are
    // given at the deflections' modulus, as the report's are.
    if (job.designOption() == DesignOption::Concrete) {
        // The ratio of the section modulus to the deflection modulus, applied to every joint and
        // to the largest move alike.
        const double scale = SectionConcreteModulus / sweeps::DisplacementConcreteModulus;
        for (ExactJoint& joint : check.exact.joints) {
            joint.dispX *= scale;
            joint.dispY *= scale;
            joint.rotation *= scale;
        }
        check.exact.largestMoveMm *= scale;
    }
    for (ResultKind kind : AllResultKinds)
        check.largest[static_cast<std::size_t>(kind)] = compare(pairsOf(job, check.exact, kind), check.exact.totalLoad);
    if (check.secondOrder) check.amplification = amplificationOf(job, check.exact);

    double largestMoment = 0;
    for (const ExactMember& e : check.exact.members)
        largestMoment = std::max({largestMoment, std::fabs(e.endMomentKNm[0]), std::fabs(e.endMomentKNm[1])});
    // The distribution holds every joint still: end moments from the drift of a
    // member's ends across it are what it leaves out.
    check.sways = check.exact.largestMoveJoint != 0 &&
                  check.exact.largestChordMomentKNm > WarningPercent / 100 * largestMoment;
    // A steel job is flagged when any member has left the catalogue position it starts from.
    if (job.designOption() == DesignOption::SteelChosen)
        for (int m = 1; m <= job.NM; ++m)
            if (job.OPT[m] != StartOption || job.ITE[m] != StartItem) check.sectionsChanged = true;
    return check;
}

} // namespace kestro

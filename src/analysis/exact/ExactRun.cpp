#include "analysis/exact/ExactRun.h"

#include "analysis/DisplacementPlan.h"
#include "analysis/SectionProperties.h"
#include "analysis/exact/CriticalLoad.h"
#include "analysis/exact/SecondOrder.h"
#include "model/FrameJob.h"
#include "model/Guards.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <future>
#include <vector>

namespace kestro {
namespace {

constexpr const char* DeflectionNote = "NEGATIVE MEANS DOWNWARDS";
constexpr const char* RotationNote = "+VE MEANS CLOCKWISE";

/// The directions of a joint that a support holds: x, y, rotation.
std::array<bool, 3> heldAt(const FrameJob& job, int j)
{
    const bool support = job.SC[j] == 1;
    return {support && job.RH[j] == 0, support && job.RV[j] == 0, support && job.RR[j] == 0};
}

/// One member end of the solve, in kN and kNm.
struct EndValues {
    double moment, shear, axial, forceX, forceY;
};

/// In a free direction of a joint that only one member reaches the member's end
/// value is nil; the solve leaves round-off there (1e-14 kNm) that must reach no design.
EndValues endValues(const FrameJob& job, const ExactMember& e, int end, const std::vector<int>& membersAt)
{
    const int j = end == 0 ? job.LJ[e.m] : job.RJ[e.m];
    EndValues v{e.endMomentKNm[end], e.endShearKN[end], e.axialKN[end], e.forceXKN[end], e.forceYKN[end]};
    if (membersAt[static_cast<std::size_t>(j)] != 1) return v;
    const auto held = heldAt(job, j);
    if (!held[2]) v.moment = 0;
    if (held[0] && held[1]) return v;
    if (!held[0]) v.forceX = 0;
    if (!held[1]) v.forceY = 0;
    // Shear and axial force again from the cleaned forces, as the solve forms them.
    const double dx = (static_cast<double>(job.X[job.RJ[e.m]]) - job.X[job.LJ[e.m]]) * 1000;
    const double dy = (static_cast<double>(job.Y[job.RJ[e.m]]) - job.Y[job.LJ[e.m]]) * 1000;
    const double length = std::hypot(dx, dy), c = dx / length, s = dy / length;
    const double slope = std::fabs(c) > 0 ? std::atan(s / c) : std::acos(-1.0) / 2;
    v.shear = std::sin(slope) * v.forceX - std::cos(slope) * v.forceY;
    const double along = c * v.forceX + s * v.forceY;
    v.axial = end == 0 ? along : -along;
    return v;
}

/// The factor and buckled shape with the active set's results.
void keepCriticalLoad(FrameJob& job, const CriticalLoad& critical)
{
    FrameResults& r = job.results();
    r.CriticalLoad = critical.found ? FrameResults::CriticalLoadState::Found : FrameResults::CriticalLoadState::None;
    r.CriticalLoadFactor = critical.found ? critical.alpha : 0;
    r.CriticalLoadMember = critical.found ? critical.member : 0;
    r.CriticalLoadNote = critical.failure;
    for (int j = 1; j <= job.NJ; ++j) {
        r.BucklingX.set(j, 0);
        r.BucklingY.set(j, 0);
        r.BucklingRotation.set(j, 0);
    }
    for (const ExactJoint& joint : critical.shape) {
        r.BucklingX.set(joint.j, joint.dispX);
        r.BucklingY.set(joint.j, joint.dispY);
        r.BucklingRotation.set(joint.j, joint.rotation);
    }
}

} // namespace

bool ExactRun::solve(const FrameJob& job, ExactAnalysis& out)
{
    // The run waits for each solve: a second thread may help factorise.
    if (job.Analysis != AnalysisKind::SecondOrder) {
        out = analyseExactly(job, factor_, 2);
        if (out.solved) return true;
        failure_ = out.failure;
        return false;
    }
    SecondOrderAnalysis second = analyseSecondOrder(job, factor_, 2);
    out = std::move(second.result);
    if (out.solved) return true;
    failure_ = out.failure;
    // An unstable frame is told how far its loads lie beyond its critical load.
    if (second.firstOrder.solved && !second.settled) {
        const CriticalLoad critical = criticalLoadFactor(job, second.firstOrder);
        if (critical.found) {
            char alpha[64];
            std::snprintf(alpha, sizeof alpha, " (\u03b1_cr = %.2f)", critical.alpha);
            failure_ += alpha;
        }
    }
    return false;
}

bool ExactRun::formForces(FrameJob& job)
{
    ExactAnalysis exact;
    if (!solve(job, exact)) return false;
    std::vector<int> membersAt(static_cast<std::size_t>(std::max<int>(job.NJ, 0) + 1), 0);
    for (const ExactMember& e : exact.members)
        if (e.analysed) {
            ++membersAt[static_cast<std::size_t>(job.LJ[e.m])];
            ++membersAt[static_cast<std::size_t>(job.RJ[e.m])];
        }

    for (const ExactMember& e : exact.members) {
        const int m = e.m, j1 = job.LJ[m], j2 = job.RJ[m];
        if (!e.analysed) {
            // A member of no length carries nothing.
            for (int j : {j1, j2}) {
                job.results().MemberEndMoment.set(m, j, 0);
                job.results().EndMomentKNm.set(m, j, 0);
                job.results().EndForceH.set(m, j, 0);
                job.results().EndForceV.set(m, j, 0);
                job.results().FinalEndForceH.set(m, j, 0);
                job.results().FinalEndForceV.set(m, j, 0);
                job.results().SolvedEndShear.set(m, j, 0);
            }
            job.results().AxialForceN.set(m, 0);
            job.results().AxialForceKN.set(m, 0);
            continue;
        }
        // A second-order solve leaves the member's bow for its stations.
        job.results().BowCompression.set(m, e.underAxialForce ? e.compression : 0.0);
        job.results().BowStiffness.set(m, e.underAxialForce ? e.ei : 0.0);
        job.results().BowStartAcross.set(m, e.ends[0]);
        job.results().BowStartTurn.set(m, e.ends[1]);
        job.results().BowEndAcross.set(m, e.ends[2]);
        job.results().BowEndTurn.set(m, e.ends[3]);
        const EndValues ends[2] = {endValues(job, e, 0, membersAt), endValues(job, e, 1, membersAt)};
        for (int end = 0; end < 2; ++end) {
            const int j = end == 0 ? j1 : j2;
            const EndValues& v = ends[end];
            put(job.results().MemberEndMoment, m, j, v.moment * 1e6);
            put(job.results().EndMomentKNm, m, j, job.results().MemberEndMoment(m, j) / 1e6);
            put(job.results().EndForceH, m, j, v.forceX * 1000);
            put(job.results().EndForceV, m, j, v.forceY * 1000);
            job.results().FinalEndForceH.set(m, j, job.results().EndForceH(m, j));
            job.results().FinalEndForceV.set(m, j, job.results().EndForceV(m, j));
            put(job.results().SolvedEndShear, m, j, v.shear);
        }
        // The axial force at the end where it is larger, written as the sign note
        // reads it: compression negative, or positive for a member sloping downwards.
        const int end = std::fabs(ends[1].axial) > std::fabs(ends[0].axial) ? 1 : 0;
        job.results().AxialEnd.set(m, static_cast<std::int16_t>(end == 0 ? j1 : j2));
        const double tension = ends[end].axial;
        put(job.results().AxialForceN, m, (job.AMS[m] < 0 ? -tension : tension) * 1000);
        put(job.results().AxialForceKN, m, job.results().AxialForceN[m] / 1000.0);
    }
    for (const ExactSupport& support : exact.supports) {
        const auto held = heldAt(job, support.j);
        put(job.results().JointForceH, support.j, held[0] ? support.reactionH * 1000 : 0.0);
        put(job.results().JointForceV, support.j, held[1] ? support.reactionV * 1000 : 0.0);
    }
    return true;
}

void ExactRun::formCriticalLoads(FrameJob& job)
{
    const std::size_t sets = std::max<std::size_t>(job.loadSetCount(), 1);
    // Two chains, the even sets and the odd, the second on a thread of its own: each search
    // starts from its chain's set before. The axial forces are first order, a second-order
    // run's too, as the factor is defined on them.
    std::array<std::optional<CriticalLoad>, 2> chain;
    for (std::size_t i = 0; i < sets; i += 2) {
        const std::size_t pair = std::min<std::size_t>(2, sets - i);
        std::array<ExactAnalysis, 2> firstOrder;
        for (std::size_t k = 0; k < pair; ++k) {
            job.selectLoadSet(i + k);
            firstOrder[k] = analyseExactly(job, factor_, 2);
        }
        const auto search = [&](std::size_t k) {
            return criticalLoadFactor(job, firstOrder[k], chain[k] ? &*chain[k] : nullptr);
        };
        std::future<CriticalLoad> second;
        if (pair == 2) second = std::async(std::launch::async, search, 1);
        chain[0] = search(0);
        if (pair == 2) chain[1] = second.get();
        for (std::size_t k = 0; k < pair; ++k) {
            job.selectLoadSet(i + k);
            keepCriticalLoad(job, *chain[k]);
        }
    }
    job.selectLoadSet(0);
}

bool ExactRun::formDisplacements(FrameJob& job)
{
    // The displacement stage's sections: concrete with its modulus for deflections.
    for (int m = 1; m <= job.NM; ++m) {
        formSectionProperties(job, m, sweeps::DisplacementConcreteModulus);
        job.results().MomentMarked.set(m, 0);
        job.results().ShareMarked.set(m, 0);
    }
    ExactAnalysis exact;
    if (!solve(job, exact)) return false;
    // The solve takes concrete at the section modulus; the stiffer modulus of the
    // deflections scales every displacement down alike.
    const double scale = job.designOption() == DesignOption::Concrete ? SectionConcreteModulus / sweeps::DisplacementConcreteModulus : 1.0;
    for (const ExactJoint& joint : exact.joints) {
        const int j = joint.j;
        put(job.results().MomentDispX, j, joint.dispX * scale);
        put(job.results().MomentDispY, j, joint.dispY * scale);
        put(job.results().MomentRotation, j, joint.rotation * scale);
        job.results().ShareDispX.set(j, 0);
        job.results().ShareDispY.set(j, 0);
        job.results().ShareRotation.set(j, 0);
        job.results().TotalDispX.set(j, job.results().MomentDispX[j]);
        job.results().TotalDispY.set(j, job.results().MomentDispY[j]);
        job.results().TotalRotation.set(j, job.results().MomentRotation[j]);
        job.results().DeflectionSignNote.set(j, DeflectionNote);
        job.results().RotationSignNote.set(j, RotationNote);
    }
    return true;
}

} // namespace kestro

#include "analysis/JointDisplacements.h"

#include "analysis/DisplacementPlan.h"
#include "analysis/LevelSweeps.h"
#include "analysis/MemberByMember.h"
#include "analysis/SectionProperties.h"
#include "analysis/SettlingSweeps.h"
#include "analysis/SweepState.h"
#include "model/FrameJob.h"
#include "model/Guards.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace kestro {

using namespace sweeps;

int computeDisplacements(FrameJob& job, Sweeps how)
{
    const bool allowEarlyEnd = how != Sweeps::All;
    const int nm = job.NM;
    for (int m = 1; m <= nm; ++m) {
        formSectionProperties(job, m, DisplacementConcreteModulus);
        job.results().MomentMarked.set(m, 0);
        job.results().ShareMarked.set(m, 0);
    }
    applySupportConditions(job);

    // A plan is exact only when no statement of any member fails; otherwise
    // every member is visited statement by statement.
    std::vector<MemberEnds> ends;
    std::vector<MemberPlan> plans;
    SweepArrays arrays{};
    const bool planned = planMembers(job, ends, plans, arrays);
    CarriedValues carried;
    const Matrix3 startInverse = inverseOf(job.results().SolveInverse);
    SweepProgress progress{&startInverse};
    const int maxSweeps = std::max(1, nm - 1);

    int sweeps = 0;
    const auto byLevels = planned && how == Sweeps::ByLevels
                              ? sweepByLevels(ends, plans, arrays, maxSweeps, startInverse)
                              : std::nullopt;
    const auto byLevelsMemberByMember = !planned && how == Sweeps::ByLevels
                                            ? sweepByLevelsMemberByMember(job, maxSweeps, carried)
                                            : std::nullopt;
    if (byLevels) {
        sweeps = byLevels->sweeps;
        progress = {byLevels->inverse, byLevels->lastSolved, byLevels->lastBlockJ2};
    } else if (byLevelsMemberByMember) {
        sweeps = *byLevelsMemberByMember;
    } else {
        sweeps = settlingSweeps(job, {planned, &ends, &plans, &arrays}, allowEarlyEnd, progress, carried);
    }

    if (planned && nm >= 1) {
        // The work matrices as the last member filled them and the last solves set them.
        FillTerms t;
        fillCoefficients(job, nm, t, job.results().EndCoefficients);
        if (progress.lastSolved != 0) {
            Coefficients e{};
            fillCoefficients(job, progress.lastSolved, t, e);
            takeBlock(job.results().SolveBlock, e, progress.lastBlockJ2);
        }
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                job.results().SolveInverse[i + 1][j + 1] = static_cast<float>((*progress.inverse)[i][j]);
    }
    applySupportConditions(job);
    return sweeps;
}

void applySupportConditions(FrameJob& job)
{
    for (int j = 1; j <= job.NJ; ++j) {
        job.results().MomentKnown.set(j, 0);
        job.results().ShareKnown.set(j, 0);
    }
    for (int j = 1; j <= job.NJ; ++j) {
        if (job.SC[j] != 1) continue;
        if (job.RH[j] == 0) {
            job.results().MomentDispX.set(j, 0);
            job.results().ShareDispX.set(j, 0);
        }
        if (job.RV[j] == 0) {
            job.results().MomentDispY.set(j, 0);
            job.results().ShareDispY.set(j, 0);
        }
        // A fixed support shared by two members is balanced like a free joint and may turn.
        if (job.RR[j] == 0 && job.MembersAtJoint[j] == 1) {
            job.results().MomentRotation.set(j, 0);
            job.results().ShareRotation.set(j, 0);
        }
        // Only fully held supports start as known.
        if (job.RH[j] == 0 && job.RV[j] == 0 && job.RR[j] == 0) {
            job.results().MomentKnown.set(j, 1);
            job.results().ShareKnown.set(j, 1);
        }
    }
}

void combineDisplacements(FrameJob& job, int j)
{
    if (!job.results().TotalDispX.has(j)) return;
    // A sum beyond a float fails like any statement: the total keeps its value.
    put(job.results().TotalDispX, j, static_cast<double>(job.results().MomentDispX[j]) + job.results().ShareDispX[j]);
    put(job.results().TotalDispY, j, static_cast<double>(job.results().MomentDispY[j]) + job.results().ShareDispY[j]);
    put(job.results().TotalRotation, j,
        static_cast<double>(job.results().MomentRotation[j]) + job.results().ShareRotation[j]);
    if (job.SC[j] != 1) return;
    if (job.RH[j] == 0) job.results().TotalDispX.set(j, 0);
    if (job.RV[j] == 0) job.results().TotalDispY.set(j, 0);
    if (job.RR[j] == 0 && job.MembersAtJoint[j] == 1) job.results().TotalRotation.set(j, 0);
}

} // namespace kestro

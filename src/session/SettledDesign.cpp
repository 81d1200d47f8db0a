#include "session/SettledDesign.h"

#include "analysis/exact/ExactRun.h"
#include "analysis/FinalForceDiagrams.h"
#include "analysis/ForceDiagrams.h"
#include "design/concrete/ConcreteDesign.h"
#include "design/DesignActions.h"
#include "design/RefreshSections.h"
#include "design/steel/SteelDesign.h"
#include "model/EachLoadSet.h"
#include "model/FrameJob.h"
#include "model/SteelSectionTable.h"

#include <cstdint>
#include <vector>

namespace kestro {
namespace {

void setSignNotes(FrameJob& job)
{
    for (int m = 1; m <= job.NM; ++m) {
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        const int end = job.results().AxialEnd[m];
        const float slope = job.AMS[m];
        // Four tests in this order, each overwriting; a level member gets no note.
        if (end == j1 && slope > 0) job.results().AxialSignNote.set(m, "COMPRESSION IF NEGATIVE");
        if (end == j2 && slope < 0) job.results().AxialSignNote.set(m, "COMPRESSION IF POSITIVE");
        if (end == j1 && slope < 0) job.results().AxialSignNote.set(m, "COMPRESSION IF POSITIVE");
        if (end == j2 && slope > 0) job.results().AxialSignNote.set(m, "COMPRESSION IF NEGATIVE");
        job.results().LeftMomentSignNote.set(m, "HOGGING   if negative                  ");
        job.results().RightMomentSignNote.set(m, "HOGGING  if positive                ");
    }
}

/// What a member's stiffness is formed from: its concrete dimensions or its
/// place in the steel catalogue.
struct MemberSection {
    float depth, rib, topFlangeWidth, topFlangeDepth, bottomFlangeWidth, bottomFlangeDepth;
    std::int16_t option, item;
    bool operator==(const MemberSection&) const = default;
};
using FrameSections = std::vector<MemberSection>;

FrameSections sectionsOf(const FrameJob& job)
{
    FrameSections out(static_cast<std::size_t>(job.NM) + 1);
    for (int m = 1; m <= job.NM; ++m)
        out[static_cast<std::size_t>(m)] = {job.HCDA[m],  job.BRDA[m],  job.TFWDA[m], job.TFDDA[m],
                                            job.BFWDA[m], job.BFDDA[m], job.OPT[m],   job.ITE[m]};
    return out;
}

bool changed(const FrameSections& a, const FrameSections& b, int m)
{
    return !(a[static_cast<std::size_t>(m)] == b[static_cast<std::size_t>(m)]);
}

/// The stronger in bending of two catalogue places (the larger area on a tie).
bool stronger(const FrameJob& job, const MemberSection& a, const MemberSection& b)
{
    const SteelSection x = sectionAt(job, a.option, a.item), y = sectionAt(job, b.option, b.item);
    return x.modulus != y.modulus ? x.modulus > y.modulus : x.area > y.area;
}

/// Gives each member that changed within the cycle of `rounds` the stronger of
/// the places it took there.
void holdStrongerSections(FrameJob& job, const std::vector<FrameSections>& rounds)
{
    for (int m = 1; m <= job.NM; ++m) {
        MemberSection best = rounds.front()[static_cast<std::size_t>(m)];
        for (const auto& sections : rounds)
            if (stronger(job, sections[static_cast<std::size_t>(m)], best)) best = sections[static_cast<std::size_t>(m)];
        job.OPT.set(m, best.option);
        job.ITE.set(m, best.item);
    }
}

/// The forces of the frame with its sections as they now stand, for every set of loads.
bool solveAsDesigned(FrameJob& job, ExactRun& exact)
{
    refreshSections(job);
    return forEachLoadSet(job, [&] { return exact.formForces(job); });
}

void formFinalDiagrams(FrameJob& job)
{
    buildFinalForceDiagrams(job);
    findFinalSpanMoments(job);
    formEndShears(job);
    setSignNotes(job);
    buildForceDiagrams(job);
    chooseDesignActions(job);
    refreshSections(job);
}

} // namespace

void runSteelStage(FrameJob& job)
{
    if (job.designOption() == DesignOption::SteelChosen) selectSteelSections(job);
    if (job.designOption() == DesignOption::SteelChecked) checkSteelSections(job);
}

void designFromFinalForces(FrameJob& job)
{
    forEachLoadSet(job, [&] { formFinalDiagrams(job); });
    runSteelStage(job);
    designConcreteForEveryLoadSet(job);
}

bool settleExactDesign(FrameJob& job, ExactRun& exact)
{
    job.DesignRounds = 0;
    job.DesignSettled = true;
    std::vector<FrameSections> solved; // the sections of each round's solve
    for (;;) {
        solved.push_back(sectionsOf(job));
        if (!solveAsDesigned(job, exact)) return false;
        designFromFinalForces(job);
        ++job.DesignRounds;
        const FrameSections now = sectionsOf(job);
        if (now == solved.back()) return true;
        if (job.DesignRounds >= MaxDesignRounds) {
            job.DesignSettled = false;
            for (int m = 1; m <= job.NM; ++m)
                if (changed(now, solved.back(), m)) job.StillChanging.set(m, 1);
            return true;
        }
        // Sections met before: the selection goes round the rounds since then.
        for (std::size_t first = 0; first + 1 < solved.size(); ++first) {
            if (!(solved[first] == now)) continue;
            holdStrongerSections(job, {solved.begin() + static_cast<std::ptrdiff_t>(first), solved.end()});
            if (!solveAsDesigned(job, exact)) return false;
            forEachLoadSet(job, [&] {
                formFinalDiagrams(job);
                checkHeldSelections(job);
            });
            designConcreteForEveryLoadSet(job);
            ++job.DesignRounds;
            return true;
        }
    }
}

} // namespace kestro

// Permissible-stress design of steel members. Each member is evaluated with
// its current catalogue section: allowable axial and bending stresses from
// the slenderness L/r, the combined ratio N/(pa*A) + M/(Z*pb) and the mean
// shear stress V/A. Option 2 steps the member along the catalogue chain for
// 30 sweeps until the ratio lies in 0.7..1; option 3 only marks failures.
#include "design/steel/SteelDesign.h"

#include "model/EachLoadSet.h"
#include "model/FrameJob.h"
#include "model/Guards.h"
#include "model/SteelSectionTable.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace kestro {
namespace {

constexpr int SelectionSweeps = 30;
/// N/mm^2; a larger mean shear stress needs a stronger section.
constexpr float ShearStressLimit = 70;
// The limits are single-precision like the stored ratio, so that a ratio held
// as exactly 1 or 0.7 counts as inside the band and the member stays.
constexpr float RatioUpperLimit = 1.0f;
constexpr float RatioLowerLimit = 0.7f;

} // namespace

AllowableStresses allowableStresses(float slenderness)
{
    if (slenderness > 100) return {15, 36};
    if (slenderness > 50) return {70, 120};
    return {126, 120};
}

namespace {

/// The end value of larger magnitude with its sign; the left end's on a tie.
float largerEndValue(const MemberEndArray<float>& values, int m, int j1, int j2)
{
    const float left = values(m, j1), right = values(m, j2);
    return std::fabs(right) > std::fabs(left) ? right : left;
}

/// The combined ratio N/(pa·A) + M/(Z·pb) and the mean shear stress V/A of
/// member m's design actions on a section; none where a quotient fails.
struct Stresses {
    std::optional<double> ratio, shear;
};

Stresses stressesOf(const FrameJob& job, int m, float area, float modulus, const AllowableStresses& allowable)
{
    const auto axialPart = ratio(std::fabs(static_cast<double>(job.results().AxialForceKN[m])) * 1000.0,
                                 static_cast<double>(allowable.axial) * area);
    const auto bendingPart = ratio(std::fabs(static_cast<double>(job.results().DesignMoment[m])) * 1e6,
                                   static_cast<double>(modulus) * allowable.bending);
    Stresses out;
    if (axialPart && bendingPart) out.ratio = *axialPart + *bendingPart;
    out.shear = ratio(static_cast<double>(job.results().DesignShear[m]) * 1000.0, area);
    return out;
}

/// Design actions, allowable stresses, stress ratio and shear stress of member m
/// with the section at its current catalogue position. A position without
/// area, modulus or radius of gyration makes the quotient that needs it fail:
/// the ratio and shear stress then keep the member's previous values, and the
/// slenderness, held by the caller across members, keeps the last one found.
void evaluateMember(FrameJob& job, int m, float& slenderness)
{
    copySectionToMember(job, m);
    const int j1 = job.LJ[m], j2 = job.RJ[m];

    job.results().DesignShear.set(m, largerEndValue(job.results().EndShear, m, j1, j2));
    job.results().DesignMoment.set(m, largerEndValue(job.results().EndMomentKNm, m, j1, j2));
    if (std::fabs(job.results().SpanMoment[m]) > std::fabs(job.results().DesignMoment[m]))
        job.results().DesignMoment.set(m, job.results().SpanMoment[m]);

    if (const auto lambda = ratio(job.LENMM[m], job.SectionRadius[m])) put(slenderness, *lambda);
    const AllowableStresses allowable = allowableStresses(slenderness);
    job.results().AllowableAxialStress.set(m, allowable.axial);
    job.results().AllowableBendingStress.set(m, allowable.bending);

    const Stresses stresses = stressesOf(job, m, job.AREM[m], job.SectionModulus[m], allowable);
    put(job.results().StressRatio, m, stresses.ratio);
    put(job.results().ShearStress, m, stresses.shear);
}

/// One position up within the member's branch of the chain, when the test fails
/// and the branch has a stronger section.
void stepUpWithinBranch(FrameJob& job, int m, bool fails)
{
    const int option = job.OPT[m], item = job.ITE[m];
    const bool roomAbove = (option == 1 && item <= 16) || (option == 2 && item <= 20) || (option == 3 && item <= 24);
    if (fails && roomAbove) job.ITE.set(m, static_cast<std::int16_t>(item + 1));
}

/// What the selection rules judge a member by: the largest stress ratio and
/// shear stress over the sets of loads designed for, each with the axial
/// force of its own set.
struct Governing {
    float stressRatio = 0, ratioAxialForce = 0;
    float shearStress = 0, shearAxialForce = 0;
    bool any = false;
};

/// Takes in the active set's evaluation of member m.
void govern(Governing& g, const FrameJob& job, int m)
{
    const FrameResults& r = job.results();
    if (!g.any || r.StressRatio[m] > g.stressRatio) {
        g.stressRatio = r.StressRatio[m];
        g.ratioAxialForce = r.AxialForceKN[m];
    }
    if (!g.any || r.ShearStress[m] > g.shearStress) {
        g.shearStress = r.ShearStress[m];
        g.shearAxialForce = r.AxialForceKN[m];
    }
    g.any = true;
}

/// Sets of loads a member is designed for: the ultimate ones.
bool designedFor(const FrameJob& job)
{
    const LoadSet* set = job.activeLoadSet();
    return !set || set->limitState == LimitState::Ultimate;
}

/// The selection rules in their fixed order. Each sees the position left by
/// those before it, all use this evaluation's ratio and shear stress, so a
/// member can move two positions in one sweep: up while any set of loads
/// fails, down only while every one is below the band.
void applySelectionRules(FrameJob& job, int m, const Governing& g)
{
    const float stressRatio = g.stressRatio;
    const float shearStress = g.shearStress;
    const bool overstressed = stressRatio > RatioUpperLimit;
    const bool understressed = stressRatio < RatioLowerLimit;
    const bool overSheared = shearStress > ShearStressLimit;

    auto at = [&](int option, int item) { return job.OPT[m] == option && job.ITE[m] == item; };
    auto moveTo = [&](int option, int item) {
        job.OPT.set(m, static_cast<std::int16_t>(option));
        job.ITE.set(m, static_cast<std::int16_t>(item));
    };
    auto stepDown = [&] { job.ITE.set(m, static_cast<std::int16_t>(job.ITE[m] - 1)); };
    auto atChainEnd = [&] { return at(3, 25) || at(2, 21); };

    // Above (1, 17) the chain forks: members carrying axial force go on in
    // option 2, the others in option 3.
    stepUpWithinBranch(job, m, overstressed);
    if (overstressed && at(1, 17) && g.ratioAxialForce == 0) moveTo(3, 18);
    if (overstressed && at(1, 17) && std::fabs(g.ratioAxialForce) > 0) moveTo(2, 18);
    if (overstressed && atChainEnd()) job.LoadsBeyondScope = 1;

    // Down from the start of either upper branch goes back to the fork; the
    // fork (1, 17) and the first position never step down.
    if (understressed && job.OPT[m] >= 2 && job.ITE[m] == 18) moveTo(1, 17);
    if (understressed && job.OPT[m] >= 2 && job.ITE[m] >= 19) stepDown();
    if (understressed && job.OPT[m] == 1 && job.ITE[m] > 1 && job.ITE[m] < 17) stepDown();

    // The shear fork takes only a positive axial force into option 2, so a
    // member at (1, 17) with a negative axial force is not moved by shear.
    if (overSheared && at(1, 17) && g.shearAxialForce == 0) moveTo(3, 18);
    if (overSheared && at(1, 17) && g.shearAxialForce > 0) moveTo(2, 18);
    if (overSheared && atChainEnd()) job.LoadsBeyondScope = 1;
    stepUpWithinBranch(job, m, overSheared);
}

/// A member whose position names no usable section cannot be found adequate:
/// it is marked inadequate with the reason, whatever the ratios say.
bool markMissingSection(FrameJob& job, int m)
{
    const int option = job.OPT[m], item = job.ITE[m];
    bool usable = usedSteelPosition(option, item);
    if (usable) {
        const SteelSection section = sectionAt(job, option, item);
        usable = section.area > 0 && section.modulus > 0 && section.radius > 0;
    }
    if (usable) {
        job.results().MissingSection.set(m, "");
        return false;
    }
    job.results().MissingSection.set(m, "no section at option " + std::to_string(option) + ", item " +
                                            std::to_string(item) + " of the catalogue");
    job.results().Inadequate.set(m, 1);
    return true;
}

} // namespace

void selectSteelSections(FrameJob& job)
{
    if (job.designOption() != DesignOption::SteelChosen) return;
    float slenderness = 0;
    for (int sweep = 0; sweep < SelectionSweeps; ++sweep) {
        // The flag tells about the last sweep only.
        job.LoadsBeyondScope = 0;
        for (int m = 1; m <= job.NM; ++m) {
            Governing g;
            forEachLoadSet(job, [&] {
                if (!designedFor(job)) return;
                evaluateMember(job, m, slenderness);
                govern(g, job, m);
            });
            if (g.any) applySelectionRules(job, m, g);
        }
    }
    // The positions the selection ends at; a member needing a section the catalogue lacks is marked.
    forEachLoadSet(job, [&] {
        for (int m = 1; m <= job.NM; ++m) markMissingSection(job, m);
    });
}

void markFailingSelections(FrameJob& job)
{
    if (job.designOption() != DesignOption::SteelChosen) return;
    // The last sweep judged each member before its last step: the section it
    // ends at is checked here with the same forces, as option 3 checks one.
    float slenderness = 0;
    for (int m = 1; m <= job.NM; ++m) {
        if (!job.results().MissingSection[m].empty()) continue;
        const SteelSection section = sectionAt(job, job.OPT[m], job.ITE[m]);
        if (const auto lambda = ratio(job.LENMM[m], section.radius)) put(slenderness, *lambda);
        const Stresses stresses =
            stressesOf(job, m, section.area, section.modulus, allowableStresses(slenderness));
        // Rounded as the stored ratios are, so that the limits judge alike.
        float stressRatio = 0, shearStress = 0;
        if (stresses.ratio) put(stressRatio, *stresses.ratio);
        if (stresses.shear) put(shearStress, *stresses.shear);
        if (stressRatio > RatioUpperLimit || shearStress > ShearStressLimit) job.results().Inadequate.set(m, 1);
    }
}

namespace {

void checkEveryMember(FrameJob& job)
{
    float slenderness = 0;
    for (int m = 1; m <= job.NM; ++m) {
        evaluateMember(job, m, slenderness);
        markMissingSection(job, m);
        // Never cleared here: a member found inadequate stays marked for the calculation.
        if (job.results().StressRatio[m] > RatioUpperLimit) job.results().Inadequate.set(m, 1);
        if (job.results().ShearStress[m] > ShearStressLimit) job.results().Inadequate.set(m, 1);
    }
}

} // namespace

void checkSteelSections(FrameJob& job)
{
    if (job.designOption() == DesignOption::SteelChecked) forEachLoadSet(job, [&] { checkEveryMember(job); });
}

void checkHeldSelections(FrameJob& job)
{
    if (job.designOption() == DesignOption::SteelChosen) checkEveryMember(job);
}

} // namespace kestro

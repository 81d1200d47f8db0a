// Selection and check of steel sections. The catalogue of SteelJobFixture.h
// makes every ratio a hand calculation: at item s, |N|/(126 s) + |M|/(12 s)
// and a shear stress of V/s.
#include "design/steel/SteelDesign.h"
#include "dialogs/ScriptedDialogs.h"
#include "report/SteelReport.h"
#include "support/SteelJobFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace kestro;
using test::MemberForces;

namespace {

struct SelectionCase {
    const char* what;
    int startOption, startItem;
    MemberForces forces;
    int endOption, endItem;
    int evaluatedOption, evaluatedItem; ///< the section held by the member after the last sweep
    int beyondScope;
};

// Several cases put a stable position one step short of the expected one, so
// that a member moved only once per sweep, or rules applied out of order, ends
// elsewhere.
const SelectionCase selectionCases[] = {
    // (1,5): ratio 66/60 = 1.1 and shear 80 both fail; (1,6) would be stable (0.92, 66.7).
    {"ratio and shear each move one position in the same sweep", 1, 5, {0, 66, 0, 0, 400, 0}, 1, 7, 1, 7, 0},
    // (1,16): 200/192 fails; (1,17) at 0.98 would be stable; (3,18) at 0.93 is.
    {"over the fork in one sweep without axial force", 1, 16, {0, 200, 0, 0, 0, 0}, 3, 18, 3, 18, 0},
    {"over the fork with a positive axial force", 1, 16, {12.6f, 200, 0, 0, 0, 0}, 2, 18, 2, 18, 0},
    {"over the fork with a negative axial force", 1, 16, {-12.6f, 200, 0, 0, 0, 0}, 2, 18, 2, 18, 0},
    // (1,17): ratio 0.99 passes, shear 1225/17 = 72 fails; the fork rule and the
    // branch rule both fire, and (2,19) / (3,19) are stable (0.88, 64.5).
    {"shear at the fork, positive axial force", 1, 17, {12.6f, 200, 0, 0, 1225, 0}, 2, 19, 2, 19, 0},
    {"shear at the fork, no axial force", 1, 17, {0, 200, 0, 0, 1225, 0}, 3, 19, 3, 19, 0},
    {"shear at the fork, negative axial force stays", 1, 17, {-12.6f, 200, 0, 0, 1225, 0}, 1, 17, 1, 17, 0},
    // 1260/(126 s): 1.43, 1.25, 1.11, then exactly 1 at item 10.
    {"ratio exactly 1 stays", 1, 7, {1260, 0, 0, 0, 0, 0}, 1, 10, 1, 10, 0},
    // 882/(126 s): 0.58, 0.64, then exactly 0.7 at item 10.
    {"ratio exactly 0.7 stays", 1, 12, {882, 0, 0, 0, 0, 0}, 1, 10, 1, 10, 0},
    {"below 0.7 at (2,18) back to the fork and no further", 2, 18, {12.6f, 0, 0, 0, 0, 0}, 1, 17, 1, 17, 0},
    {"below 0.7 down to the first position and no further", 1, 3, {12.6f, 0, 0, 0, 0, 0}, 1, 1, 1, 1, 0},
    {"down from the end of option 3 to the fork", 3, 25, {0, 1, 0, 0, 0, 0}, 1, 17, 1, 17, 0},
    // 3780/(126*21) = 1.43 at the end of option 2.
    {"beyond the end of option 2", 1, 7, {3780, 0, 0, 0, 0, 0}, 2, 21, 2, 21, 1},
    // Shear 1846/25 = 73.8 at the end of option 3; the ratio never drops below 0.8.
    {"beyond the end of option 3 on shear", 1, 7, {0, 240, 0, 0, 1846, 0}, 3, 25, 3, 25, 1},
    // 24.6/24 = 1.03 at item 2, 24.6/36 = 0.68 at item 3: the member moves up in
    // odd sweeps and down in even ones, so the 30th sweep evaluates item 3 and
    // leaves the member at item 2.
    {"30 sweeps; the held section is the one evaluated last", 1, 2, {0, 24.6f, 0, 0, 0, 0}, 1, 2, 1, 3, 0},
};

bool allFinite(const Array1<float>& values)
{
    for (long i = 0; i < values.size(); ++i)
        if (!std::isfinite(values[i])) return false;
    return true;
}

void expectNothingNonFinite(const FrameJob& job)
{
    const std::vector<std::pair<const char*, const Array1<float>*>> arrays = {
        {"DesignShear", &job.results().DesignShear},
        {"DesignMoment", &job.results().DesignMoment},
        {"AllowableAxialStress", &job.results().AllowableAxialStress},
        {"AllowableBendingStress", &job.results().AllowableBendingStress},
        {"StressRatio", &job.results().StressRatio},
        {"ShearStress", &job.results().ShearStress},
        {"AREM", &job.AREM},
        {"SectionModulus", &job.SectionModulus},
        {"SectionRadius", &job.SectionRadius},
    };
    for (const auto& [name, values] : arrays) EXPECT_TRUE(allFinite(*values)) << name;
}

} // namespace

TEST(SteelSelection, RulesInOrderOverThirtySweeps)
{
    for (const auto& c : selectionCases) {
        SCOPED_TRACE(c.what);
        auto job = test::steelJob(1, 2);
        test::placeAt(*job, 1, c.startOption, c.startItem);
        test::applyForces(*job, 1, c.forces);
        job->LoadsBeyondScope = 1; // left by an earlier call; each sweep starts clear

        selectSteelSections(*job);

        EXPECT_EQ(job->OPT[1], c.endOption);
        EXPECT_EQ(job->ITE[1], c.endItem);
        EXPECT_EQ(job->LoadsBeyondScope, c.beyondScope);
        EXPECT_EQ(job->SectionName[1], "S" + std::to_string(c.evaluatedOption) + "-" + std::to_string(c.evaluatedItem));
        EXPECT_FLOAT_EQ(job->AREM[1], 1000.0f * static_cast<float>(c.evaluatedItem));
        EXPECT_FLOAT_EQ(job->results().AxialForceKN[1], c.forces.axialKN) << "forces are not recomputed";
    }
}

TEST(SteelSelection, MembersOfOneJobAreSelectedIndependently)
{
    const int count = static_cast<int>(std::size(selectionCases));
    auto job = test::steelJob(count, 2);
    for (int m = 1; m <= count; ++m) {
        test::placeAt(*job, m, selectionCases[m - 1].startOption, selectionCases[m - 1].startItem);
        test::applyForces(*job, m, selectionCases[m - 1].forces);
    }
    selectSteelSections(*job);
    for (int m = 1; m <= count; ++m) {
        SCOPED_TRACE(selectionCases[m - 1].what);
        EXPECT_EQ(job->OPT[m], selectionCases[m - 1].endOption);
        EXPECT_EQ(job->ITE[m], selectionCases[m - 1].endItem);
    }
    EXPECT_EQ(job->LoadsBeyondScope, 1);
}

// The selection ends where its last sweep left it, judged on the section before:
// the section it ends on is checked as option 3 checks one, with the same forces.
TEST(SteelSelection, EndingSectionIsCheckedAsOptionThreeChecksIt)
{
    for (const auto& c : selectionCases) {
        SCOPED_TRACE(c.what);
        auto chosen = test::steelJob(1, 2);
        test::placeAt(*chosen, 1, c.startOption, c.startItem);
        test::applyForces(*chosen, 1, c.forces);
        selectSteelSections(*chosen);
        markFailingSelections(*chosen);

        auto checked = test::steelJob(1, 3);
        test::placeAt(*checked, 1, chosen->OPT[1], chosen->ITE[1]);
        test::applyForces(*checked, 1, c.forces);
        checkSteelSections(*checked);
        EXPECT_EQ(chosen->results().Inadequate[1], checked->results().Inadequate[1]);
        // Off the end of the chain, stepping between 1.03 and 0.68 and ending on the
        // weaker, or held at the fork by a negative axial force with a shear stress of 72.
        const bool heldAtTheFork = std::string(c.what) == "shear at the fork, negative axial force stays";
        const bool fails = c.beyondScope == 1 || c.endItem != c.evaluatedItem || heldAtTheFork;
        EXPECT_EQ(chosen->results().Inadequate[1], fails ? 1 : 0);
        EXPECT_EQ(chosen->ITE[1], c.endItem) << "the selection itself is unchanged";

        ReportText report;
        chosen->LoadsBeyondScope = 0;
        writeSteelReport(*chosen, {1, 1}, report);
        EXPECT_EQ(report.text().find("member is inadequate, try another size") != std::string::npos, fails)
            << report.text();
    }
}

TEST(SteelSelection, PositionsWithoutAreaModulusOrRadius)
{
    auto job = test::steelJob(3, 2);
    job->Steel.cells[1][8].area = 0;
    job->Steel.cells[1][9].modulus = 0;
    job->Steel.cells[1][10].radius = 0;
    // Member 1 (1764/(126 s) = 14/s) climbs through all three to item 14, where
    // the ratio is exactly 1; on each bad position the quotient fails and the
    // member keeps the ratio it had, so it keeps climbing.
    test::applyForces(*job, 1, {1764, 0, 0, 0, 0, 0});
    // Member 2 (3/s) steps down as if nothing were wrong: 0.43, 0.5, 0.6, 0.75.
    test::applyForces(*job, 2, {378, 0, 0, 0, 0, 0});
    // Member 3 (12/s) starts on the zero-area position with no ratio yet, so it
    // first steps down, then climbs through the bad positions to item 12.
    test::placeAt(*job, 3, 1, 8);
    test::applyForces(*job, 3, {1512, 0, 0, 0, 0, 0});

    selectSteelSections(*job);

    EXPECT_EQ(job->ITE[1], 14);
    EXPECT_EQ(job->ITE[2], 4);
    EXPECT_EQ(job->ITE[3], 12);
    for (int m = 1; m <= 3; ++m) EXPECT_EQ(job->OPT[m], 1);
    EXPECT_EQ(job->LoadsBeyondScope, 0);
    expectNothingNonFinite(*job);

    // The check and the report on the bad positions themselves.
    job->CONCD = 3;
    for (int m = 1; m <= 3; ++m) test::placeAt(*job, m, 1, 7 + m);
    checkSteelSections(*job);
    expectNothingNonFinite(*job);
    ReportText report;
    writeSteelReport(*job, {1, 3}, report);
    EXPECT_EQ(report.text().find("NaN"), std::string::npos);
    EXPECT_EQ(report.text().find("Infinity"), std::string::npos);
}

TEST(SteelEvaluation, AllowableStressesAtSlendernessBoundaries)
{
    // At (1,7): 70 kN over 7000 mm^2 and 12 kNm over 7e5 mm^3, i.e. 10/pa + 17.142857/pb.
    const struct {
        float length; // radius of gyration 100 mm
        float axial, bending, ratio;
        int inadequate;
    } cases[] = {
        {12000, 15, 36, 8.0f / 7, 1},
        {10001, 15, 36, 8.0f / 7, 1},
        {10000, 70, 120, 2.0f / 7, 0}, // slenderness exactly 100
        {5001, 70, 120, 2.0f / 7, 0},
        {5000, 126, 120, 2.0f / 9, 0}, // exactly 50
        {1000, 126, 120, 2.0f / 9, 0},
    };
    const int count = static_cast<int>(std::size(cases));
    auto job = test::steelJob(count, 3);
    for (int m = 1; m <= count; ++m) {
        job->LENMM.set(m, cases[m - 1].length);
        test::applyForces(*job, m, {70, 12, 0, 0, 0, 0});
    }
    checkSteelSections(*job);
    for (int m = 1; m <= count; ++m) {
        SCOPED_TRACE(cases[m - 1].length);
        EXPECT_FLOAT_EQ(job->results().AllowableAxialStress[m], cases[m - 1].axial);
        EXPECT_FLOAT_EQ(job->results().AllowableBendingStress[m], cases[m - 1].bending);
        EXPECT_FLOAT_EQ(job->results().StressRatio[m], cases[m - 1].ratio);
        EXPECT_EQ(job->results().Inadequate[m], cases[m - 1].inadequate);
    }
}

TEST(SteelEvaluation, DesignActionsTakeTheLargerEndOrTheSpan)
{
    const struct {
        MemberForces forces;
        float moment, shear;
    } cases[] = {
        {{0, -40, 40, 55, 30, -45}, 55, -45},   // span larger than the ends
        {{0, -40, 40, 30, -45, 45}, -40, -45},  // equal ends: the left end's, with its sign
        {{0, 40, -40, 0, 45, -45}, 40, 45},
        {{0, 10, -25, 0, 20, 10}, -25, 20},
        {{0, 0, 0, 18, 0, 0}, 18, 0},           // simply supported: the span moment
        {{0, 0, 0, -18, 0, 0}, -18, 0},
    };
    const int count = static_cast<int>(std::size(cases));
    auto job = test::steelJob(count, 3);
    for (int m = 1; m <= count; ++m) test::applyForces(*job, m, cases[m - 1].forces);
    checkSteelSections(*job);
    for (int m = 1; m <= count; ++m) {
        SCOPED_TRACE(m);
        EXPECT_FLOAT_EQ(job->results().DesignMoment[m], cases[m - 1].moment);
        EXPECT_FLOAT_EQ(job->results().DesignShear[m], cases[m - 1].shear);
        EXPECT_FLOAT_EQ(job->results().ShearStress[m], cases[m - 1].shear / 7) << "kN over 7000 mm^2, signed";
    }
}

TEST(SteelCheck, MarksInadequateMembersAndChangesNoSection)
{
    auto job = test::steelJob(5, 3);
    test::applyForces(*job, 1, {1260, 0, 0, 0, 0, 0});  // ratio 10/7
    test::applyForces(*job, 2, {756, 0, 0, 0, 497, 0}); // ratio 6/7, shear 71
    test::applyForces(*job, 3, {882, 0, 0, 0, 490, 0}); // ratio exactly 1, shear exactly 70
    test::applyForces(*job, 4, {100, 0, 0, 0, 0, 0});
    job->results().Inadequate.set(4, 1); // found inadequate earlier in the calculation
    test::applyForces(*job, 5, {756, 0, 0, 0, -497, 0}); // shear stress -71: only a positive one fails
    job->LoadsBeyondScope = 1;

    checkSteelSections(*job);

    const std::int16_t expected[] = {1, 1, 0, 1, 0};
    for (int m = 1; m <= 5; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(job->results().Inadequate[m], expected[m - 1]);
        EXPECT_EQ(job->OPT[m], 1);
        EXPECT_EQ(job->ITE[m], 7);
        EXPECT_FLOAT_EQ(job->AREM[m], 7000);
    }
    EXPECT_EQ(job->LoadsBeyondScope, 1);
}

TEST(SteelDesign, ConcreteJobIsLeftUntouched)
{
    auto job = test::steelJob(1, 1);
    test::applyForces(*job, 1, {1260, 66, 0, 0, 400, 0});
    selectSteelSections(*job);
    checkSteelSections(*job);
    EXPECT_EQ(job->ITE[1], 7);
    EXPECT_FLOAT_EQ(job->AREM[1], 0);
    EXPECT_FLOAT_EQ(job->results().DesignMoment[1], 0);
    EXPECT_FLOAT_EQ(job->results().StressRatio[1], 0);
    EXPECT_EQ(job->results().Inadequate[1], 0);
}

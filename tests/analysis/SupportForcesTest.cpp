#include "analysis/SupportForces.h"
#include "AnalysisFixtures.h"
#include "ForceFrames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kestro;
using test::fixedSupportAt;
using test::jointAt;
using test::JointData;
using test::MemberData;

namespace {

std::vector<float> lines(const Array1<float>& values, float count)
{
    std::vector<float> out;
    for (long k = 1; k <= static_cast<long>(count); ++k) out.push_back(values[k]);
    return out;
}

} // namespace

TEST(SupportForces, HandExamples)
{
    for (const auto& example : test::handExamples()) {
        auto job = example.make();
        estimateSupportForces(*job);
        for (const auto& support : example.supports) {
            EXPECT_NEAR(job->results().JointForceV[support.joint], support.v, 0.1)
                << example.what << ", joint " << support.joint;
            EXPECT_NEAR(job->results().JointForceH[support.joint], support.h, 0.1)
                << example.what << ", joint " << support.joint;
        }
    }
}

TEST(SupportForces, PortalBasesTakeTheLoadOfTheirLines)
{
    // One support level and two X lines; with vertical terms only nothing is
    // left out by gathering onto the level, so there is no correction and each
    // base, alone on its line, takes the whole line load.
    const struct {
        const char* what;
        float leftBaseX, loadLeftTop, loadRightTop;
    } cases[] = {
        {"symmetric beam load", 0, -48000, -48000},
        {"unsymmetric beam load", 0, -30000, -18000},
        {"first line away from X = 0", 2, -48000, -48000},
    };
    for (const auto& c : cases) {
        auto job = test::portal(6, 4, c.leftBaseX);
        test::connectFrame(*job);
        job->results().EndLoadForceV.set(2, 2, c.loadLeftTop);
        job->results().EndLoadForceV.set(2, 3, c.loadRightTop);
        estimateSupportForces(*job);

        EXPECT_EQ(lines(job->SupportLineX, job->LineCountX), (std::vector<float>{c.leftBaseX, c.leftBaseX + 6}))
            << c.what;
        EXPECT_EQ(job->LineCountY, 1) << c.what;
        EXPECT_EQ(job->results().OverturnV[1], 0) << c.what;
        EXPECT_EQ(job->results().OverturnV[2], 0) << c.what;
        EXPECT_FLOAT_EQ(job->results().JointForceV[1], c.loadLeftTop) << c.what;
        EXPECT_FLOAT_EQ(job->results().JointForceV[4], c.loadRightTop) << c.what;
        EXPECT_EQ(job->results().JointForceV[2], 0) << c.what;
        EXPECT_EQ(job->results().JointForceH[1], 0) << c.what;
    }
}

TEST(SupportForces, SupportOrderDoesNotChangeTheLines)
{
    auto ascending = test::portal();
    auto descending = test::portal();
    for (auto* job : {ascending.get(), descending.get()}) {
        test::connectFrame(*job);
        job->results().EndLoadForceV.set(2, 2, -30000);
        job->results().EndLoadForceV.set(2, 3, -18000);
    }
    descending->SUPX.set(1, 6);
    descending->SUPX.set(2, 0);
    estimateSupportForces(*ascending);
    estimateSupportForces(*descending);

    EXPECT_EQ(descending->HoldingSupportX, (std::vector<float>{6, 0}));
    EXPECT_EQ(lines(descending->SupportLineX, descending->LineCountX), (std::vector<float>{0, 6}));
    for (const int j : {1, 4})
        EXPECT_FLOAT_EQ(descending->results().JointForceV[j], ascending->results().JointForceV[j]) << j;
    // The support-indexed shares follow the support list.
    EXPECT_FLOAT_EQ(descending->results().SupportForceV[1], ascending->results().SupportForceV[2]);
}

TEST(SupportForces, BasesOnOneLineShareByVerticalAxialStiffness)
{
    // Two supports at X = 0 (a base and a top support), a column of KS 1e6 below
    // and one of 3e6 above joint 3; the beam 3-4 puts 40000 N on each line.
    // The X = 0 line load splits 1 : 3; released vertically, the top support
    // takes none of it.
    const struct {
        float upperRv, base, top;
    } cases[] = {{0, -10000, -30000}, {1, -40000, 0}};
    for (const auto& [upperRv, base, top] : cases) {
        auto job = test::buildFrame(
            {fixedSupportAt(0, 0), {0, 8, 1, 0, upperRv}, jointAt(0, 4), jointAt(5, 4), fixedSupportAt(5, 0)},
            {{1, 3}, {3, 2}, {3, 4}, {5, 4}});
        test::connectFrame(*job);
        job->KS.set(2, 3e6f);
        job->results().EndLoadForceV.set(3, 3, -40000);
        job->results().EndLoadForceV.set(3, 4, -40000);
        estimateSupportForces(*job);

        EXPECT_EQ(job->LineCountX, 2) << upperRv;
        EXPECT_EQ(job->LineCountY, 2) << upperRv; // no overturning correction
        EXPECT_NEAR(job->results().JointForceV[1], base, 0.05) << upperRv;
        EXPECT_NEAR(job->results().JointForceV[2], top, 0.05) << upperRv;
        EXPECT_NEAR(job->results().JointForceV[5], -40000, 0.05) << upperRv;
    }
}

TEST(SupportForces, LeverRuleGathersEndTermsOnTheLines)
{
    // Rollers at X = 0 and 6 (no horizontal line, so no correction), overhangs to
    // X = -2 and 8 and an intermediate joint at X = 2. A term beyond a line is
    // split by the outermost pair as if between them (extrapolated):
    //   line 1: -100*8/6 - 200 - 300 - 600*4/6 - 1200*4/6 + 9600*2/6 = 1366.67
    //   line 2: 100*2/6 - 600*2/6 - 1200*2/6 - 2400 - 4800 - 9600*8/6 = -20566.67
    // together the -19200 of all the terms. Horizontal members have no vertical
    // axial stiffness: the area sums share.
    auto job = test::buildFrame({jointAt(-2, 0), {0, 0, 1, 1}, jointAt(2, 0), {6, 0, 1, 1}, jointAt(8, 0)},
                                {{1, 2}, {2, 3}, {3, 4}, {4, 5}});
    test::connectFrame(*job);
    const float terms[][2] = {{-100, -200}, {-300, -600}, {-1200, -2400}, {-4800, -9600}};
    for (int m = 1; m <= 4; ++m) test::setEndTermsV(*job, m, terms[m - 1][0], terms[m - 1][1]);
    estimateSupportForces(*job);

    EXPECT_EQ(job->LineCountY, 0);
    EXPECT_NEAR(job->results().LineLoadV[1], 1366.667, 0.01);
    EXPECT_NEAR(job->results().LineLoadV[2], -20566.667, 0.01);
    EXPECT_EQ(job->results().LineAxialV[1], 0);
    EXPECT_NEAR(job->results().JointForceV[2], 1366.667, 0.01);
    EXPECT_NEAR(job->results().JointForceV[4], -20566.667, 0.01);

    // A member between two held supports reaches its lines like any other.
    auto beam = test::buildFrame({fixedSupportAt(0, 0), fixedSupportAt(6, 0)}, {{1, 2}});
    test::connectFrame(*beam);
    test::loadMember(*beam, 1, 10);
    estimateSupportForces(*beam);
    EXPECT_EQ(beam->results().LineLoadV[1], -30000);
    EXPECT_EQ(beam->results().LineLoadV[2], -30000);
    EXPECT_EQ(beam->results().JointForceV[1], -30000);
}

TEST(SupportForces, OneSupportLevelTurnsHorizontalLoadsIntoAntisymmetricCorrections)
{
    // Bases at X = 0 and 6 on one level; the left column (4 m) loaded
    // horizontally, load factor 1.6 in the terms. The moment of the horizontal
    // terms about the level, T, over S = 2 * 3000^2 gives OverturnV = -/+3000 * T / S:
    //   10 kN at the top:    T = 16000 * 4000           -> 10666.67
    //   2 kN/m on the column: T = 6400 * 4000 + 6400 * 0 -> 4266.67
    // The windward base is pulled up, the leeward one pushed down.
    const struct {
        const char* what;
        float pointLoadKN, uniformKNm, overturnRight, lineLoadH;
    } cases[] = {
        {"point load at the top", 10, 0, 10666.667f, 16000},
        {"uniform load on the column", 0, 2, 4266.667f, 12800},
    };
    for (const auto& c : cases) {
        auto job = test::portal();
        test::connectFrame(*job);
        job->LoadFactor = 1.6f;
        if (c.pointLoadKN != 0) {
            job->NP.set(1, 1);
            job->DLP.set(1, 1, 2);
            job->LX.set(1, 1, c.pointLoadKN);
            job->C50.set(1, 1, 4000);
            job->results().EndLoadForceH.set(1, 2, c.pointLoadKN * 1000 * 1.6f);
        } else {
            job->W.set(1, c.uniformKNm);
            job->DLW.set(1, 2);
            test::loadMember(*job, 1, 0, c.uniformKNm * 1.6);
        }
        estimateSupportForces(*job);

        EXPECT_NEAR(job->results().OverturnV[2], c.overturnRight, 0.01) << c.what;
        EXPECT_FLOAT_EQ(job->results().OverturnV[1], -job->results().OverturnV[2]) << c.what;
        EXPECT_NEAR(job->results().JointForceV[1], c.overturnRight, 0.01) << c.what;
        EXPECT_NEAR(job->results().JointForceV[4], -c.overturnRight, 0.01) << c.what;
        // Equal columns share the horizontal line load equally.
        EXPECT_NEAR(job->results().LineLoadH[1], c.lineLoadH, 0.01) << c.what;
        EXPECT_NEAR(job->results().JointForceH[1], c.lineLoadH / 2, 0.01) << c.what;
        EXPECT_NEAR(job->results().JointForceH[4], c.lineLoadH / 2, 0.01) << c.what;
    }
}

TEST(SupportForces, EndMomentsAddTheirForceAcrossTheMember)
{
    // A 6 m beam rising 3 m (c = 2/sqrt5, s = 1/sqrt5, L = 6708 mm) with end
    // moments of sum 6e7 N*mm: q = 8944 N at the ends, across the member, so
    // the terms change by -q*c = -/+8000 vertically and +q*s = -/+4000
    // horizontally; the two ends' changes cancel.
    auto job = test::buildFrame({fixedSupportAt(0, 0), fixedSupportAt(6, 3)}, {{1, 2}});
    test::connectFrame(*job);
    test::setEndTermsV(*job, 1, -30000, -30000);
    test::setEndMoments(*job, 1, 2e7f, 4e7f);
    EXPECT_NEAR(endTermV(*job, 1, 1), -30000 + 8000, 5);
    EXPECT_NEAR(endTermV(*job, 1, 2), -30000 - 8000, 5);
    EXPECT_NEAR(endTermH(*job, 1, 1), -4000, 5);
    EXPECT_NEAR(endTermH(*job, 1, 2), 4000, 5);
    EXPECT_NEAR(endTermV(*job, 1, 1) + endTermV(*job, 1, 2), -60000, 1e-6);
    EXPECT_NEAR(endTermH(*job, 1, 1) + endTermH(*job, 1, 2), 0, 1e-6);

    // A cantilever's terms are its load terms: its end moments are those of the same loads.
    job->CantileverMember.set(1, 1);
    EXPECT_EQ(endTermV(*job, 1, 1), -30000);
    EXPECT_EQ(endTermH(*job, 1, 2), 0);
}

TEST(SupportForces, SupportsMadeByTheCantileverConversionJoinTheList)
{
    // The loader listed the supports at joints 3 and 1; joint 2, reached by one
    // member, was made a support after that. It joins the list after them,
    // once however often the lists are made.
    auto job = test::buildFrame({fixedSupportAt(0, 0), jointAt(9, 0), fixedSupportAt(4, 0)}, {{3, 1}, {3, 2}});
    test::connectFrame(*job);
    job->SC.set(2, 1);
    listHoldingSupports(*job);
    listHoldingSupports(*job);
    EXPECT_EQ(job->NSUPP, 3);
    EXPECT_EQ(job->SUPX[3], 9);
    EXPECT_EQ(job->HoldingSupportX, (std::vector<float>{4, 0, 9}));
    estimateSupportForces(*job);
    EXPECT_EQ(lines(job->SupportLineX, job->LineCountX), (std::vector<float>{0, 4, 9}));
}

TEST(SupportForces, SupportReleasedVerticallyMakesNoLine)
{
    auto job = test::portal();
    job->RV.set(4, 1);
    test::connectFrame(*job);
    job->results().EndLoadForceV.set(2, 2, -48000);
    job->results().EndLoadForceV.set(2, 3, -48000);

    listHoldingSupports(*job);
    EXPECT_EQ(job->HoldingSupportX, (std::vector<float>{0}));
    EXPECT_EQ(job->HoldingSupportY, (std::vector<float>{0, 0}));
    estimateSupportForces(*job);
    EXPECT_EQ(job->HoldingSupportX, (std::vector<float>{0}));

    // The right top lies beyond the only line and adds to it.
    EXPECT_EQ(job->LineCountX, 1);
    EXPECT_NEAR(job->results().LineLoadV[1], -96000, 0.01);
    EXPECT_NEAR(job->results().JointForceV[1], -96000, 0.01);
    EXPECT_EQ(job->results().SupportForceV[2], 0);
    EXPECT_EQ(job->results().JointForceV[4], 0);
}

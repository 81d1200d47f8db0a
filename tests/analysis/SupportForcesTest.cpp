#include "AnalysisFixtures.h"
#include "ForceFrames.h"
#include "analysis/SupportForces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kestro;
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

TEST(SupportForces, PortalBasesTakeTheLoadOfTheirLines)
{
    // One support level and two X lines: the correction removes the moment of
    // the gathered loads about cX = half the distance between the outer lines.
    //   0/6, 30000/18000: T = (-3)(-30000)e3 + 3(-18000)e3 = 36e6, S = 2 * 3 * 3000 * 1000 = 18e6,
    //                     OverturnV = -/+3000 * T / S = -/+6000, each line -24000.
    //   2/8 symmetric:    cX = 3 (not the midpoint 5); T = -192e6, S = 26e6,
    //                     OverturnV = 7384.615 / -36923.08.
    const struct {
        const char* what;
        float leftBaseX, loadLeftTop, loadRightTop;
        float overturnLeft, overturnRight;
    } cases[] = {
        {"symmetric beam load", 0, -48000, -48000, 0, 0},
        {"unsymmetric beam load", 0, -30000, -18000, -6000, 6000},
        {"first line away from X = 0", 2, -48000, -48000, 7384.615f, -36923.077f},
    };
    for (const auto& c : cases) {
        auto job = test::portal(6, 4, c.leftBaseX);
        test::connectFrame(*job);
        job->EndLoadForceV.set(2, 2, c.loadLeftTop);
        job->EndLoadForceV.set(2, 3, c.loadRightTop);
        estimateSupportForces(*job);

        EXPECT_EQ(lines(job->SupportLineX, job->LineCountX), (std::vector<float>{c.leftBaseX, c.leftBaseX + 6}))
            << c.what;
        EXPECT_EQ(job->LineCountY, 1) << c.what;
        EXPECT_NEAR(job->OverturnV[1], c.overturnLeft, 0.01) << c.what;
        EXPECT_NEAR(job->OverturnV[2], c.overturnRight, 0.01) << c.what;
        // Each base is alone on its line and takes the whole corrected line load.
        const double left = c.loadLeftTop - c.overturnLeft, right = c.loadRightTop - c.overturnRight;
        EXPECT_NEAR(job->LineLoadV[1], left, 0.01) << c.what;
        EXPECT_NEAR(job->LineLoadV[2], right, 0.01) << c.what;
        EXPECT_FLOAT_EQ(job->JointForceV[1], job->LineLoadV[1]) << c.what;
        EXPECT_FLOAT_EQ(job->JointForceV[4], job->LineLoadV[2]) << c.what;
        EXPECT_EQ(job->JointForceV[2], 0) << c.what;
        EXPECT_EQ(job->JointForceH[1], 0) << c.what;
    }
}

TEST(SupportForces, SupportOrderDoesNotChangeTheLines)
{
    auto ascending = test::portal();
    auto descending = test::portal();
    for (auto* job : {ascending.get(), descending.get()}) {
        test::connectFrame(*job);
        job->EndLoadForceV.set(2, 2, -30000);
        job->EndLoadForceV.set(2, 3, -18000);
    }
    descending->SUPX.set(1, 6);
    descending->SUPX.set(2, 0);
    estimateSupportForces(*ascending);
    estimateSupportForces(*descending);

    EXPECT_EQ(descending->HoldingSupportX, (std::vector<float>{6, 0}));
    EXPECT_EQ(lines(descending->SupportLineX, descending->LineCountX), (std::vector<float>{0, 6}));
    for (const int j : {1, 4}) EXPECT_FLOAT_EQ(descending->JointForceV[j], ascending->JointForceV[j]) << j;
    // The support-indexed shares follow the support list.
    EXPECT_FLOAT_EQ(descending->SupportForceV[1], ascending->SupportForceV[2]);
}

TEST(SupportForces, BasesOnOneLineShareByVerticalAxialStiffness)
{
    // Two supports at X = 0 (a base and a top support), a column of KS 1e6 below
    // and one of 3e6 above joint 3; the beam 3-4 puts 40000 N on each line.
    // The X = 0 line load splits 1 : 3. A support released vertically still
    // shares a line that a holding support makes.
    for (const float upperRv : {0.0f, 1.0f}) {
        auto job = test::buildFrame(
            {{0, 0, 1}, {0, 8, 1, 0, upperRv}, {0, 4}, {5, 4}, {5, 0, 1}}, {{1, 3}, {3, 2}, {3, 4}, {5, 4}});
        test::connectFrame(*job);
        job->KS.set(2, 3e6f);
        job->EndLoadForceV.set(3, 3, -40000);
        job->EndLoadForceV.set(3, 4, -40000);
        estimateSupportForces(*job);

        EXPECT_EQ(job->LineCountX, 2) << upperRv;
        EXPECT_EQ(job->LineCountY, 2) << upperRv; // no overturning correction
        EXPECT_NEAR(job->JointForceV[1], -10000, 0.05) << upperRv;
        EXPECT_NEAR(job->JointForceV[2], -30000, 0.05) << upperRv;
        EXPECT_NEAR(job->JointForceV[5], -40000, 0.05) << upperRv;
    }
}

TEST(SupportForces, LeverRuleGathersEndTermsOnTheLines)
{
    // Rollers at X = 0 and 6 (no horizontal line, so no correction), overhangs to
    // X = -2 and 8 and an intermediate joint at X = 2.
    //   line 1: -100 - 200 - 300 - 600*4/6 - 1200*4/6 = -1800
    //   line 2: -600*2/6 - 1200*2/6 - 2400 - 4800 - 9600 = -17400
    // Horizontal members have no vertical axial stiffness: the area sums share.
    auto job = test::buildFrame({{-2, 0}, {0, 0, 1, 1}, {2, 0}, {6, 0, 1, 1}, {8, 0}},
                                {{1, 2}, {2, 3}, {3, 4}, {4, 5}});
    test::connectFrame(*job);
    const float terms[][2] = {{-100, -200}, {-300, -600}, {-1200, -2400}, {-4800, -9600}};
    for (int m = 1; m <= 4; ++m) {
        job->EndLoadForceV.set(m, job->LJ[m], terms[m - 1][0]);
        job->EndLoadForceV.set(m, job->RJ[m], terms[m - 1][1]);
    }
    estimateSupportForces(*job);

    EXPECT_EQ(job->LineCountY, 0);
    EXPECT_NEAR(job->LineLoadV[1], -1800, 0.01);
    EXPECT_NEAR(job->LineLoadV[2], -17400, 0.01);
    EXPECT_EQ(job->LineAxialV[1], 0);
    EXPECT_NEAR(job->JointForceV[2], -1800, 0.01);
    EXPECT_NEAR(job->JointForceV[4], -17400, 0.01);

    // A member between two held supports takes its load straight into them.
    auto beam = test::buildFrame({{0, 0, 1}, {6, 0, 1}}, {{1, 2}});
    test::connectFrame(*beam);
    test::loadMember(*beam, 1, 10);
    estimateSupportForces(*beam);
    EXPECT_EQ(beam->LineLoadV[1], 0);
    EXPECT_EQ(beam->LineLoadV[2], 0);
    EXPECT_EQ(beam->JointForceV[1], 0);
}

TEST(SupportForces, OneSupportLevelTurnsHorizontalLoadsIntoAntisymmetricCorrections)
{
    // Bases at X = 0 and 6 on one level; the left column (4 m, s = sin(22/14) just
    // under 1) loaded horizontally. The moment about the support level, over
    // S = 18e6, gives OverturnV = -/+3000 * T / S:
    //   10 kN at 4000 mm:    T = 10e3 * 4000 * s = 4e7 s   -> 6666.7
    //   2 kN/m over 4000 mm: T = 2 * 4000 * s * 2 * 1000 = 1.6e7 s -> 2666.7
    // The windward base is pulled up, the leeward one pushed down.
    const struct {
        const char* what;
        float pointLoadKN, uniformKNm, overturnRight, lineLoadH;
    } cases[] = {
        {"point load at the top", 10, 0, 6666.667f, 10000},
        {"uniform load on the column", 0, 2, 2666.667f, 8000},
    };
    for (const auto& c : cases) {
        auto job = test::portal();
        test::connectFrame(*job);
        if (c.pointLoadKN != 0) {
            job->NP.set(1, 1);
            job->DLP.set(1, 1, 2);
            job->LX.set(1, 1, c.pointLoadKN);
            job->C50.set(1, 1, 4000);
            job->EndLoadForceH.set(1, 2, c.pointLoadKN * 1000);
        } else {
            job->W.set(1, c.uniformKNm);
            job->DLW.set(1, 2);
            test::loadMember(*job, 1, 0, c.uniformKNm);
        }
        estimateSupportForces(*job);

        const double s = std::sin(static_cast<double>(job->AMS[1]));
        EXPECT_NEAR(job->OverturnV[2], c.overturnRight * s, 0.01) << c.what;
        EXPECT_FLOAT_EQ(job->OverturnV[1], -job->OverturnV[2]) << c.what;
        EXPECT_NEAR(job->JointForceV[1], c.overturnRight * s, 0.01) << c.what;
        EXPECT_NEAR(job->JointForceV[4], -c.overturnRight * s, 0.01) << c.what;
        // Equal columns share the horizontal line load equally.
        EXPECT_NEAR(job->LineLoadH[1], c.lineLoadH, 0.01) << c.what;
        EXPECT_NEAR(job->JointForceH[1], c.lineLoadH / 2, 0.01) << c.what;
        EXPECT_NEAR(job->JointForceH[4], c.lineLoadH / 2, 0.01) << c.what;
    }
}

TEST(SupportForces, SupportReleasedVerticallyMakesNoLine)
{
    auto job = test::portal();
    job->RV.set(4, 1);
    test::connectFrame(*job);
    job->EndLoadForceV.set(2, 2, -48000);
    job->EndLoadForceV.set(2, 3, -48000);

    listHoldingSupports(*job);
    EXPECT_EQ(job->HoldingSupportX, (std::vector<float>{0}));
    EXPECT_EQ(job->HoldingSupportY, (std::vector<float>{0, 0}));
    estimateSupportForces(*job);
    EXPECT_EQ(job->HoldingSupportX, (std::vector<float>{0}));

    // The right top lies beyond the only line and adds to it.
    EXPECT_EQ(job->LineCountX, 1);
    EXPECT_NEAR(job->LineLoadV[1], -96000, 0.01);
    EXPECT_NEAR(job->JointForceV[1], -96000, 0.01);
    EXPECT_EQ(job->SupportForceV[2], 0);
    EXPECT_EQ(job->JointForceV[4], 0);
}

#include "AnalysisFixtures.h"
#include "LoadedFrame.h"
#include "analysis/MemberLoads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace kestro;
using test::JointData;
using test::MemberData;

namespace {

const std::vector<JointData> HorizontalSixMetres = {{0, 0}, {6, 0}};
const std::vector<JointData> VerticalSixMetres = {{0, 0}, {0, 6}};

struct EndActions {
    double fem1, fem2, v1, v2, h1, h2;
};

void expectEndActions(const FrameJob& job, int m, const EndActions& e, double tolerance, const std::string& what)
{
    const int j1 = job.LJ[m], j2 = job.RJ[m];
    EXPECT_NEAR(job.FixedEndMoment(m, j1), e.fem1, tolerance) << what;
    EXPECT_NEAR(job.FixedEndMoment(m, j2), e.fem2, tolerance) << what;
    EXPECT_NEAR(job.EndLoadForceV(m, j1), e.v1, tolerance) << what;
    EXPECT_NEAR(job.EndLoadForceV(m, j2), e.v2, tolerance) << what;
    EXPECT_NEAR(job.EndLoadForceH(m, j1), e.h1, tolerance) << what;
    EXPECT_NEAR(job.EndLoadForceH(m, j2), e.h2, tolerance) << what;
}

} // namespace

TEST(MemberLoads, UniformLoadEndActions)
{
    // Held at both ends: M = wL^2/12, V = wL/2, times the load factor (1.6 concrete, 1.0 steel).
    // The vertical member's cosine is cos(22/14) = -0.000632, not 0: a vertical
    // load on it leaves about 12 N*mm and +19 N.
    const struct {
        const char* what;
        std::vector<JointData> joints;
        int dlw, designOption;
        EndActions expected;
        double tolerance;
    } cases[] = {
        {"vertical load, concrete", HorizontalSixMetres, 1, 1, {-4.8e7, 4.8e7, -48000, -48000, 0, 0}, 1},
        {"vertical load, steel", HorizontalSixMetres, 1, 2, {-3.0e7, 3.0e7, -30000, -30000, 0, 0}, 1},
        {"vertical load on a vertical member", VerticalSixMetres, 1, 2, {-11.99, 11.99, 18.97, 18.97, 0, 0}, 0.02},
        {"horizontal load on a vertical member", VerticalSixMetres, 2, 1, {-4.8e7, 4.8e7, 0, 0, 48000, 48000}, 30},
        {"direction other than 1 or 2", HorizontalSixMetres, 3, 1, {0, 0, 0, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        auto job = test::buildFrame(c.joints, {{1, 2, 10, c.dlw}}, c.designOption);
        formMemberLoads(*job, 1);
        expectEndActions(*job, 1, c.expected, c.tolerance, c.what);
    }
}

TEST(MemberLoads, PointLoadEndActions)
{
    // 10 kN on a 6 m member, factor 1.0 unless said. Held at both ends:
    // M1 = -P a b^2 / L^2, M2 = +P a^2 b / L^2, V1 = -P b / L, V2 = -P a / L.
    // A load exactly at a joint is taken 50 mm into the span for these terms.
    const struct {
        const char* what;
        std::vector<JointData> joints;
        int direction, designOption;
        float distance;
        EndActions expected;
        float distFromRight;
    } cases[] = {
        {"a = 2 m", HorizontalSixMetres, 1, 2, 2000, {-8888888.9, 4444444.4, -6666.667, -3333.333, 0, 0}, 4000},
        {"a = 2 m, concrete", HorizontalSixMetres, 1, 1, 2000,
         {-14222222.2, 7111111.1, -10666.667, -5333.333, 0, 0}, 4000},
        {"at the left joint: a = 50 mm", HorizontalSixMetres, 1, 2, 0,
         {-500000, 4166.667, -10000, -83.333, 0, 0}, 6000},
        {"at the right joint: b = 50 mm", HorizontalSixMetres, 1, 2, 6000,
         {-4166.667, 500000, -83.333, -10000, 0, 0}, 0},
        {"horizontal load on a vertical member", VerticalSixMetres, 2, 2, 2000,
         {-8888888.9, 4444444.4, 0, 0, 6666.667, 3333.333}, 4000},
    };
    for (const auto& c : cases) {
        auto job = test::buildFrame(c.joints, {{1, 2}}, c.designOption);
        test::addPointLoad(*job, 1, c.direction, c.distance, 10);
        formMemberLoads(*job, 1);
        formPointLoadTerms(*job, 1, 1);
        expectEndActions(*job, 1, c.expected, std::fabs(c.expected.fem1) * 1e-6 + 0.01, c.what);
        EXPECT_FLOAT_EQ(job->DistFromRight(1, 1), c.distFromRight) << c.what;
        EXPECT_FLOAT_EQ(job->C50(1, 1), c.distance) << c.what;
    }
}

TEST(MemberLoads, ConnectivityCountsAndFirstPassCopy)
{
    // Members 1 and 2 both join joints 1 and 2: the later one is remembered.
    auto job = test::buildFrame({{0, 0}, {6, 0}, {12, 0}}, {{1, 2, 10}, {1, 2}, {2, 3}}, 1);
    job->JointForceV.set(2, 7);
    job->JointForceH.set(3, 7);
    for (int m = 1; m <= 3; ++m) {
        formMemberLoads(*job, m);
        copyFixedEndMoments(*job, m);
    }
    EXPECT_EQ(job->Links.memberBetween(1, 2), 2);
    EXPECT_EQ(job->Links.memberBetween(2, 1), 2);
    EXPECT_EQ(job->Links.memberBetween(3, 2), 3);
    EXPECT_FALSE(job->Links.connected(1, 3));
    EXPECT_FLOAT_EQ(job->MembersAtJoint[1], 2);
    EXPECT_FLOAT_EQ(job->MembersAtJoint[2], 3);
    EXPECT_FLOAT_EQ(job->MembersAtJoint[3], 1);
    EXPECT_FLOAT_EQ(job->JointForceV[2], 0);
    EXPECT_FLOAT_EQ(job->JointForceH[3], 0);
    EXPECT_FLOAT_EQ(job->InitialFixedEndMoment(1, 1), -4.8e7);
    EXPECT_FLOAT_EQ(job->InitialFixedEndMoment(1, 2), 4.8e7);
}

TEST(MemberLoads, CantileverConversionMarks)
{
    // Joint flags after the conversion, listed for joints 1.. ; cantilever marks for members 1.. .
    const struct {
        const char* what;
        std::vector<JointData> joints;
        std::vector<MemberData> members;
        std::vector<int> sc, cantfre, cantilever;
    } cases[] = {
        {"single-member joints become supports", {{0, 0}, {6, 0}}, {{1, 2}}, {1, 1}, {0, 0}, {0}},
        {"a free end that is a support loses the mark, right joint",
         {{0, 0}, {6, 0, 1, 0, 0, 0, 1}},
         {{1, 2}},
         {1, 1},
         {0, 0},
         {0}},
        {"the same at the left joint", {{0, 0, 1, 0, 0, 0, 1}, {6, 0}}, {{1, 2}}, {1, 1}, {0, 0}, {0}},
        {"a free end that two members reach loses the mark",
         {{0, 0, 1}, {6, 0, 0, 0, 0, 0, 1}, {12, 0, 1}},
         {{1, 2}, {2, 3}},
         {1, 0, 1},
         {0, 0, 0},
         {0, 0}},
        {"a cantilever", {{0, 0, 1}, {6, 0}, {8, 0, 0, 0, 0, 0, 1}}, {{1, 2}, {2, 3}}, {1, 0, 0}, {0, 0, 1}, {0, 1}},
        {"both ends free: not a cantilever, not supports",
         {{0, 0, 0, 0, 0, 0, 1}, {2, 0, 0, 0, 0, 0, 1}},
         {{1, 2}},
         {0, 0},
         {1, 1},
         {0}},
    };
    for (const auto& c : cases) {
        auto job = test::buildFrame(c.joints, c.members, 2);
        test::formAllMemberLoads(*job);
        for (std::size_t j = 0; j < c.sc.size(); ++j) {
            EXPECT_EQ(job->SC[static_cast<long>(j) + 1], c.sc[j]) << c.what << ", joint " << j + 1;
            EXPECT_EQ(job->CANTFRE[static_cast<long>(j) + 1], c.cantfre[j]) << c.what << ", joint " << j + 1;
        }
        for (std::size_t m = 0; m < c.cantilever.size(); ++m)
            EXPECT_EQ(job->CantileverMember[static_cast<long>(m) + 1], c.cantilever[m])
                << c.what << ", member " << m + 1;
    }
}

TEST(MemberLoads, CantileverCarriesItsLoadAtTheHeldEnd)
{
    // A 2 m horizontal cantilever, W = 5 kN/m. Free at J2: M = -wL^2/2 = -1e7 N*mm,
    // V = -wL = -10000 N at J1. The lever arm of a vertical point load is its
    // distance from the right joint in both branches (3 kN at 0.5 m: 3000 x 1500),
    // and a horizontal uniform load with the free end at J2 takes the cosine.
    const struct {
        const char* what;
        bool freeAtRight;
        int dlw, designOption;
        float pointLoad; // kN, vertical, 500 mm from the left joint
        double fem, v, h; // at the held end
    } cases[] = {
        {"free at J2, worked example", true, 1, 2, 0, -1.0e7, -10000, 0},
        {"free at J2, concrete", true, 1, 1, 0, -1.6e7, -16000, 0},
        {"free at J2, point load", true, 1, 2, 3, -1.45e7, -13000, 0},
        {"free at J1, point load", false, 1, 2, 3, 1.45e7, -13000, 0},
        {"free at J2, horizontal load", true, 2, 2, 0, 0, 0, 10000},
        {"free at J1, horizontal load", false, 2, 2, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        JointData held{0, 0, 1}, free{0, 0, 0, 0, 0, 0, 1};
        std::vector<JointData> joints = c.freeAtRight ? std::vector<JointData>{held, free}
                                                      : std::vector<JointData>{free, held};
        joints[1].x = 2;
        auto job = test::buildFrame(joints, {{1, 2, 5, c.dlw}}, c.designOption);
        if (c.pointLoad != 0) test::addPointLoad(*job, 1, 1, 500, c.pointLoad);
        test::formAllMemberLoads(*job);

        ASSERT_EQ(job->CantileverMember[1], 1) << c.what;
        const int heldJoint = c.freeAtRight ? 1 : 2, freeJoint = 3 - heldJoint;
        EXPECT_NEAR(job->FixedEndMoment(1, heldJoint), c.fem, 1) << c.what;
        EXPECT_NEAR(job->EndLoadForceV(1, heldJoint), c.v, 0.01) << c.what;
        EXPECT_NEAR(job->EndLoadForceH(1, heldJoint), c.h, 0.01) << c.what;
        EXPECT_EQ(job->FixedEndMoment(1, freeJoint), 0) << c.what;
        EXPECT_EQ(job->EndLoadForceV(1, freeJoint), 0) << c.what;
        EXPECT_EQ(job->EndLoadForceH(1, freeJoint), 0) << c.what;
    }
}

TEST(MemberLoads, FirstPassCopyIsTakenBeforeTheCantileverConversion)
{
    auto job = test::buildFrame({{0, 0, 1}, {2, 0, 0, 0, 0, 0, 1}}, {{1, 2, 5}}, 2);
    test::formAllMemberLoads(*job);
    EXPECT_NEAR(job->InitialFixedEndMoment(1, 1), -5.0 * 2000 * 2000 / 12, 0.5);
    EXPECT_NEAR(job->InitialFixedEndMoment(1, 2), 5.0 * 2000 * 2000 / 12, 0.5);
    EXPECT_FLOAT_EQ(job->FixedEndMoment(1, 1), -1.0e7);
}

/*
 * Tests that form member load terms on frames built in memory and check the fixed-end moments and
 * end forces they leave in the results. Some tests run formLoadTerms alone. Others first join
 * members with connectMember, or run the whole sequence: connect every member, mark cantilevers,
 * then form the load terms. Results are read per member and per joint number, not per end.
 * InitialFixedEndMoment holds the fixed-ended values, and FixedEndMoment holds the values after
 * the cantilever conversion.
 */
#include "analysis/MemberLoads.h"
#include "AnalysisFixtures.h"
#include "LoadedFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace kestro;
using test::cantileverTipAt;
using test::fixedSupportAt;
using test::jointAt;
using test::JointData;
using test::MemberData;

namespace {

// Two joints 6 m apart, given only as coordinates, so a member between them is 6000 mm long.
const std::vector<JointData> HorizontalSixMetres = {{0, 0}, {6, 0}};
const std::vector<JointData> VerticalSixMetres = {{0, 0}, {0, 6}};

// The expected fixed-end moments (N*mm) and vertical and horizontal end forces (N), first at the
// member's left joint and then at its right joint.
struct EndActions {
    double fem1, fem2, v1, v2, h1, h2;
};

// Each quantity is looked up by the joint numbers LJ[m] and RJ[m], so a member numbered from right
// to left is still checked end by end. Every failure is tagged with what.
void expectEndActions(const FrameJob& job, int m, const EndActions& e, double tolerance, const std::string& what)
{
    const int j1 = job.LJ[m], j2 = job.RJ[m];
    EXPECT_NEAR(job.results().FixedEndMoment(m, j1), e.fem1, tolerance) << what;
    EXPECT_NEAR(job.results().FixedEndMoment(m, j2), e.fem2, tolerance) << what;
    EXPECT_NEAR(job.results().EndLoadForceV(m, j1), e.v1, tolerance) << what;
    EXPECT_NEAR(job.results().EndLoadForceV(m, j2), e.v2, tolerance) << what;
    EXPECT_NEAR(job.results().EndLoadForceH(m, j1), e.h1, tolerance) << what;
    EXPECT_NEAR(job.results().EndLoadForceH(m, j2), e.h2, tolerance) << what;
}

} // namespace

// Worked case: w = 10 kN/m = 10 N/mm over 6000 mm gives wL^2/12 = 3.0e7 and wL/2 = 30000. The
// concrete factor of 1.6 turns these into 4.8e7 and 48000.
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
        // No connectivity or cantilever marks are formed; the terms of a uniform load come from
        // formLoadTerms alone.
        auto job = test::buildFrame(c.joints, {{1, 2, 10, c.dlw}}, c.designOption);
        formLoadTerms(*job);
        expectEndActions(*job, 1, c.expected, c.tolerance, c.what);
    }
}

// Worked case: P = 10000 N, a = 2000, b = 4000 and L = 6000 give M1 = -10000*2000*4000^2/6000^2 =
// -8888888.9 and V1 = -10000*4000/6000 = -6666.667.
TEST(MemberLoads, PointLoadEndActions)
{
    // A point load on a 6 m member, factor 1.0 unless said. Held at both ends:
    // M1 = -P a b^2 / L^2, M2 = +P a^2 b / L^2, V1 = -P b / L, V2 = -P a / L.
    // The end forces always add up to the load; only the moments take a load
    // exactly at a joint 50 mm into the span. A horizontal load's end forces
    // are horizontal whatever the member's slope.
    const struct {
        const char* what;
        std::vector<JointData> joints;
        int direction, designOption;
        float distance, kN;
        EndActions expected;
    } cases[] = {
        {"a = 2 m", HorizontalSixMetres, 1, 2, 2000, 10, {-8888888.9, 4444444.4, -6666.667, -3333.333, 0, 0}},
        {"a = 2 m, concrete", HorizontalSixMetres, 1, 1, 2000, 10,
         {-14222222.2, 7111111.1, -10666.667, -5333.333, 0, 0}},
        {"at the left joint: moments with a = 50 mm", HorizontalSixMetres, 1, 2, 0, 10,
         {-500000, 4166.667, -10000, 0, 0, 0}},
        {"at the right joint: moments with b = 50 mm", HorizontalSixMetres, 1, 2, 6000, 10,
         {-4166.667, 500000, 0, -10000, 0, 0}},
        {"10 kN at the left joint, concrete: 16 kN of end forces", HorizontalSixMetres, 1, 1, 0, 10,
         {-800000, 6666.667, -16000, 0, 0, 0}},
        {"horizontal load on a vertical member", VerticalSixMetres, 2, 2, 2000, 10,
         {-8888888.9, 4444444.4, 0, 0, 6666.667, 3333.333}},
        {"15 kN horizontal on a beam, concrete: 24 kN horizontally, no moment", HorizontalSixMetres, 2, 1, 2000, 15,
         {0, 0, 0, 0, 16000, 8000}},
    };
    // Each case builds a fresh one-member frame with no uniform load and adds a single point load
    // as entry 1.
    for (const auto& c : cases) {
        auto job = test::buildFrame(c.joints, {{1, 2}}, c.designOption);
        test::addPointLoad(*job, 1, c.direction, c.distance, c.kN);
        formLoadTerms(*job);
        // The tolerance scales with the moment. For -8888888.9 it is about 8.9 plus 0.01, and the
        // 0.01 covers the cases with zero moment.
        expectEndActions(*job, 1, c.expected, std::fabs(c.expected.fem1) * 1e-6 + 0.01, c.what);
        // The stored distance is left as entered, even when the moments use a load moved 50 mm off
        // a joint.
        EXPECT_FLOAT_EQ(job->C50(1, 1), c.distance) << c.what;
    }
}

// Members 1 and 2 share joints 1 and 2, so this test shows how a duplicate pair is counted and
// linked.
TEST(MemberLoads, ConnectivityCountsAndFirstPassCopy)
{
    // Members 1 and 2 both join joints 1 and 2: the later one is remembered.
    auto job = test::buildFrame({jointAt(0, 0), jointAt(6, 0), jointAt(12, 0)}, {{1, 2, 10}, {1, 2}, {2, 3}}, 1);
    // The joint forces are seeded with 7 so that the zero checks below prove the first pass resets
    // them.
    job->results().JointForceV.set(2, 7);
    job->results().JointForceH.set(3, 7);
    for (int m = 1; m <= 3; ++m) connectMember(*job, m);
    formLoadTerms(*job);
    // The link is symmetric, and the later of the two members between joints 1 and 2 is the one it
    // returns.
    EXPECT_EQ(job->Links.memberBetween(1, 2), 2);
    EXPECT_EQ(job->Links.memberBetween(2, 1), 2);
    EXPECT_EQ(job->Links.memberBetween(3, 2), 3);
    EXPECT_FALSE(job->Links.connected(1, 3));
    // Counts include both duplicates. Joint 1 has members 1 and 2, joint 2 has all three members,
    // and joint 3 has only member 3.
    EXPECT_FLOAT_EQ(job->MembersAtJoint[1], 2);
    EXPECT_FLOAT_EQ(job->MembersAtJoint[2], 3);
    EXPECT_FLOAT_EQ(job->MembersAtJoint[3], 1);
    EXPECT_FLOAT_EQ(job->results().JointForceV[2], 0);
    EXPECT_FLOAT_EQ(job->results().JointForceH[3], 0);
    // Member 1 carries 10 kN/m with design option 1, so its fixed-fixed moment is 1.6*wL^2/12 =
    // 4.8e7.
    EXPECT_FLOAT_EQ(job->results().InitialFixedEndMoment(1, 1), -4.8e7);
    EXPECT_FLOAT_EQ(job->results().InitialFixedEndMoment(1, 2), 4.8e7);
}

// The seventh joint field marks a free cantilever end. The conversion makes single-member joints
// supports, and it clears the mark where the free end is a support or is reached by two members.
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
            // The job's arrays are indexed from joint 1, while the expected vectors start at 0.
            EXPECT_EQ(job->SC[static_cast<long>(j) + 1], c.sc[j]) << c.what << ", joint " << j + 1;
            EXPECT_EQ(job->CANTFRE[static_cast<long>(j) + 1], c.cantfre[j]) << c.what << ", joint " << j + 1;
        }
        for (std::size_t m = 0; m < c.cantilever.size(); ++m)
            EXPECT_EQ(job->CantileverMember[static_cast<long>(m) + 1], c.cantilever[m])
                << c.what << ", member " << m + 1;
    }
}

// Worked case: free at J2 with 3 kN at 500 mm gives a root moment of -(1e7 + 3000*500) = -1.15e7.
// Free at J1, the load sits 1500 mm from the held J2, giving 1e7 + 3000*1500 = 1.45e7 with the
// opposite sign.
TEST(MemberLoads, CantileverCarriesItsLoadAtTheHeldEnd)
{
    // Statics of a cantilever: the held end takes the whole load, and the root
    // moment is each load times its distance from the held end. A 2 m beam
    // cantilever with W = 5 kN/m, free at J2: M = -wL^2/2 = -1e7 N*mm, V = -wL.
    // A 3 m post (c = -0.00063, s = 1) carries wind, DLW 2, as a horizontal force.
    const std::vector<JointData> beamFreeAtJ2 = {{0, 0, 1}, {2, 0, 0, 0, 0, 0, 1}};
    const std::vector<JointData> beamFreeAtJ1 = {{0, 0, 0, 0, 0, 0, 1}, {2, 0, 1}};
    const std::vector<JointData> postFreeAtTop = {{0, 0, 1}, {0, 3, 0, 0, 0, 0, 1}};
    const std::vector<JointData> postFreeAtTopFirst = {{0, 3, 0, 0, 0, 0, 1}, {0, 0, 1}};
    // Direction 0 means the case adds no point load.
    struct Load {
        int direction = 0; // 0: none
        float distance = 0, kN = 0; // distance from J1, mm
    };
    const struct {
        const char* what;
        std::vector<JointData> joints;
        float w;
        int dlw, designOption;
        Load load;
        double fem, v, h; // at the held end
        double femTolerance;
    } cases[] = {
        {"free at J2, worked example", beamFreeAtJ2, 5, 1, 2, {}, -1.0e7, -10000, 0, 1},
        {"free at J2, concrete", beamFreeAtJ2, 5, 1, 1, {}, -1.6e7, -16000, 0, 1},
        {"free at J2, 3 kN at 0.5 m", beamFreeAtJ2, 5, 1, 2, {1, 500, 3}, -1.15e7, -13000, 0, 1},
        {"free at J1, 3 kN at 0.5 m from J1", beamFreeAtJ1, 5, 1, 2, {1, 500, 3}, 1.45e7, -13000, 0, 1},
        {"2 m, free at J2, 10 kN at 0.5 m, concrete: -8 kNm", beamFreeAtJ2, 0, 1, 1, {1, 500, 10}, -8.0e6, -16000, 0,
         1},
        {"2 m, free at J2, 10 kN at the tip, concrete: -32 kNm", beamFreeAtJ2, 0, 1, 1, {1, 2000, 10}, -3.2e7, -16000,
         0, 1},
        {"free at J1, 10 kN at the tip, concrete", beamFreeAtJ1, 0, 1, 1, {1, 0, 10}, 3.2e7, -16000, 0, 1},
        {"horizontal uniform load on a beam: across it, nothing", beamFreeAtJ2, 5, 2, 2, {}, 0, 0, 0, 0},
        {"free at J1, the same", beamFreeAtJ1, 5, 2, 2, {}, 0, 0, 0, 0},
        {"3 m post free at its top, 5 kN/m wind, concrete: 24 kN", postFreeAtTop, 5, 2, 1, {}, -3.6e7, 0, 24000, 20},
        {"post free at its top, 10 kN 1 m above the base", postFreeAtTop, 0, 1, 1, {2, 1000, 10}, -1.6e7, 0, 16000, 10},
        {"post numbered from the top, the same load", postFreeAtTopFirst, 0, 1, 1, {2, 2000, 10}, 1.6e7, 0, 16000,
         10},
    };
    for (const auto& c : cases) {
        auto job = test::buildFrame(c.joints, {{1, 2, c.w, c.dlw}}, c.designOption);
        if (c.load.direction != 0) test::addPointLoad(*job, 1, c.load.direction, c.load.distance, c.load.kN);
        test::formAllMemberLoads(*job);

        // Each later check assumes member 1 was marked a cantilever, so the test stops here if it
        // was not.
        ASSERT_EQ(job->CantileverMember[1], 1) << c.what;
        // The held end is the joint without the free mark; 3 - heldJoint picks the other of joints
        // 1 and 2.
        const int heldJoint = c.joints[0].cantileverFree == 1 ? 2 : 1, freeJoint = 3 - heldJoint;
        EXPECT_NEAR(job->results().FixedEndMoment(1, heldJoint), c.fem, c.femTolerance) << c.what;
        EXPECT_NEAR(job->results().EndLoadForceV(1, heldJoint), c.v, 0.05) << c.what;
        EXPECT_NEAR(job->results().EndLoadForceH(1, heldJoint), c.h, 0.05) << c.what;
        // The free end must carry exactly nothing, so these checks have no tolerance.
        EXPECT_EQ(job->results().FixedEndMoment(1, freeJoint), 0) << c.what;
        EXPECT_EQ(job->results().EndLoadForceV(1, freeJoint), 0) << c.what;
        EXPECT_EQ(job->results().EndLoadForceH(1, freeJoint), 0) << c.what;
    }
}

// A beam on a fixed support with a free tip at 2 m and 5 kN/m, under design option 2.
TEST(MemberLoads, FirstPassCopyIsTakenBeforeTheCantileverConversion)
{
    auto job = test::buildFrame({fixedSupportAt(0, 0), cantileverTipAt(2, 0)}, {{1, 2, 5}}, 2);
    test::formAllMemberLoads(*job);
    // The first-pass copy keeps the fixed-fixed value wL^2/12 = 5*2000^2/12, about 1.67e6.
    EXPECT_NEAR(job->results().InitialFixedEndMoment(1, 1), -5.0 * 2000 * 2000 / 12, 0.5);
    EXPECT_NEAR(job->results().InitialFixedEndMoment(1, 2), 5.0 * 2000 * 2000 / 12, 0.5);
    // After the conversion, the root takes -wL^2/2 = -5*2000^2/2 = -1.0e7.
    EXPECT_FLOAT_EQ(job->results().FixedEndMoment(1, 1), -1.0e7);
}

#include "analysis/MemberLoads.h"
#include "analysis/MomentDistribution.h"
#include "AnalysisFixtures.h"
#include "LoadedFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kestro;
using test::cantileverTipAt;
using test::fixedSupportAt;
using test::JointData;
using test::jointAt;
using test::MemberData;
using test::pinnedSupportAt;

namespace {

constexpr float Stiffness = 1.0e10f; // N*mm; only the ratios matter
/// w L^2 with the concrete load factor: 10 kN/m over 6 m, x 1.6 (N*mm).
constexpr double WL2 = 10.0 * 6000 * 6000 * 1.6;

/// The frame with its member loads formed, equal stiffness everywhere, distributed.
std::unique_ptr<FrameJob> distributed(const std::vector<JointData>& joints, const std::vector<MemberData>& members,
                                      int designOption = 1)
{
    auto job = test::buildFrame(joints, members, designOption);
    test::formAllMemberLoads(*job);
    for (int m = 1; m <= job->NM; ++m) job->KR.set(m, Stiffness);
    job->DistributionCycle = 0;
    distributeMoments(*job);
    return job;
}

double jointSum(const FrameJob& job, int j)
{
    double sum = 0;
    for (int m = 1; m <= job.NM; ++m) sum += job.results().MemberEndMoment(m, j);
    return sum;
}

} // namespace

TEST(MomentDistribution, SingleSpanFixedPinnedAndSimplySupported)
{
    // 10 kN/m over 6 m, factor 1.6. Fixed at both ends nothing is balanced:
    // -wL^2/12 and +wL^2/12. A pinned end is released in cycle 0, carrying half
    // of its fixed-end moment to the far end: propped, -wL^2/12 - wL^2/24 = -wL^2/8
    // at the fixed end. Pinned at both ends, each release leaves the other pin a
    // moment that its balancing removes: no moment is left at either pin. Every
    // release keeps 0.75 of the member's stiffness.
    const struct {
        const char* what;
        JointData left, right;
        double leftMoment, rightMoment, stiffness;
    } cases[] = {
        {"fixed-fixed", fixedSupportAt(0, 0), fixedSupportAt(6, 0), -4.8e7, 4.8e7, Stiffness},
        {"propped", fixedSupportAt(0, 0), pinnedSupportAt(6, 0), -7.2e7, 0, 0.75 * Stiffness},
        {"simply supported", pinnedSupportAt(0, 0), pinnedSupportAt(6, 0), 0, 0, 0.5625 * Stiffness},
    };
    for (const auto& c : cases) {
        auto job = distributed({c.left, c.right}, {{1, 2, 10}});
        EXPECT_NEAR(job->results().MemberEndMoment(1, 1), c.leftMoment, 1) << c.what;
        EXPECT_NEAR(job->results().MemberEndMoment(1, 2), c.rightMoment, 1) << c.what;
        EXPECT_FLOAT_EQ(job->KR[1], c.stiffness) << c.what;
        EXPECT_FLOAT_EQ(job->DistributionCycle, 15) << c.what;
    }
}

TEST(MomentDistribution, ContinuousBeamsAgreeWithClassicalMomentsWhateverTheNumbering)
{
    // Equal 6 m spans, 10 kN/m on every span. Classical support moments (AISC
    // Steel Construction Manual, Table 3-23 "Beam Diagrams and Formulas"): beam
    // fixed at one end, supported at the other, wL^2/8 at the fixed end;
    // continuous beam of two equal spans, wL^2/8 over the middle support; of
    // three equal spans, 0.100 wL^2 over the interior supports. Pinned ends carry
    // no moment, and every joint but a fixed end support is balanced (its end
    // moments add up to 0), whichever joints are numbered first. Sixteen cycles
    // come within 1e-7 wL^2 of these (two spans: exactly); checked to 1e-5 wL^2.
    struct Check {
        int member, joint;
        double coefficient; // of w L^2, clockwise positive
    };
    const struct {
        const char* what;
        std::vector<JointData> joints;
        std::vector<MemberData> members;
        std::vector<Check> checks;
    } cases[] = {
        {"propped cantilever",
         {fixedSupportAt(0, 0), pinnedSupportAt(6, 0)},
         {{1, 2, 10}},
         {{1, 1, -1.0 / 8}, {1, 2, 0}}},
        {"propped cantilever, pinned end first",
         {pinnedSupportAt(0, 0), fixedSupportAt(6, 0)},
         {{1, 2, 10}},
         {{1, 1, 0}, {1, 2, 1.0 / 8}}},
        {"two spans, left to right",
         {pinnedSupportAt(0, 0), fixedSupportAt(6, 0), pinnedSupportAt(12, 0)},
         {{1, 2, 10}, {2, 3, 10}},
         {{1, 2, 1.0 / 8}, {2, 2, -1.0 / 8}, {1, 1, 0}, {2, 3, 0}}},
        {"two spans, end supports first",
         {pinnedSupportAt(0, 0), pinnedSupportAt(12, 0), fixedSupportAt(6, 0)},
         {{1, 3, 10}, {3, 2, 10}},
         {{1, 3, 1.0 / 8}, {2, 3, -1.0 / 8}, {1, 1, 0}, {2, 2, 0}}},
        {"three spans, left to right",
         {pinnedSupportAt(0, 0), fixedSupportAt(6, 0), fixedSupportAt(12, 0), pinnedSupportAt(18, 0)},
         {{1, 2, 10}, {2, 3, 10}, {3, 4, 10}},
         {{1, 2, 0.1}, {2, 2, -0.1}, {2, 3, 0.1}, {3, 3, -0.1}, {1, 1, 0}, {3, 4, 0}}},
        {"three spans, end supports first",
         {pinnedSupportAt(0, 0), pinnedSupportAt(18, 0), fixedSupportAt(6, 0), fixedSupportAt(12, 0)},
         {{1, 3, 10}, {3, 4, 10}, {4, 2, 10}},
         {{1, 3, 0.1}, {2, 3, -0.1}, {2, 4, 0.1}, {3, 4, -0.1}, {1, 1, 0}, {3, 2, 0}}},
        {"three spans, interior supports first",
         {fixedSupportAt(6, 0), fixedSupportAt(12, 0), pinnedSupportAt(0, 0), pinnedSupportAt(18, 0)},
         {{3, 1, 10}, {1, 2, 10}, {2, 4, 10}},
         {{1, 1, 0.1}, {2, 1, -0.1}, {2, 2, 0.1}, {3, 2, -0.1}, {1, 3, 0}, {3, 4, 0}}},
        {"three spans, right to left",
         {pinnedSupportAt(18, 0), fixedSupportAt(12, 0), fixedSupportAt(6, 0), pinnedSupportAt(0, 0)},
         {{4, 3, 10}, {3, 2, 10}, {2, 1, 10}},
         {{1, 3, 0.1}, {2, 3, -0.1}, {2, 2, 0.1}, {3, 2, -0.1}, {1, 4, 0}, {3, 1, 0}}},
    };
    for (const auto& c : cases) {
        auto job = distributed(c.joints, c.members);
        for (const auto& check : c.checks) {
            const double expected = check.coefficient * WL2;
            EXPECT_NEAR(job->results().MemberEndMoment(check.member, check.joint), expected, 1e-5 * WL2)
                << c.what << ", member " << check.member << " at joint " << check.joint;
        }
        for (int j = 1; j <= job->NJ; ++j) {
            const bool fixedEnd = job->SC[j] == 1 && job->RR[j] == 0 && job->MembersAtJoint[j] <= 1;
            if (fixedEnd) continue;
            EXPECT_NEAR(jointSum(*job, j), 0, 1e-5 * WL2) << c.what << ", joint " << j;
        }
    }
}

TEST(MomentDistribution, OneLoadedSpanBetweenFixedEnds)
{
    // Two 6 m spans fixed at the outer ends, 10 kN/m on the first span only. The
    // middle joint is a support reached by two members, balanced like a free
    // joint. Slope-deflection with equal stiffness (rotation of the middle joint
    // wL^3/96EI): -5wL^2/48 and +wL^2/24 on the loaded span, -wL^2/24 and -wL^2/48
    // on the other.
    auto job = distributed({fixedSupportAt(0, 0), fixedSupportAt(6, 0), fixedSupportAt(12, 0)}, {{1, 2, 10}, {2, 3}});
    EXPECT_NEAR(job->results().MemberEndMoment(1, 1), -5.0 / 48 * WL2, 1);
    EXPECT_NEAR(job->results().MemberEndMoment(1, 2), WL2 / 24, 1);
    EXPECT_NEAR(job->results().MemberEndMoment(2, 2), -WL2 / 24, 1);
    EXPECT_NEAR(job->results().MemberEndMoment(2, 3), -WL2 / 48, 1);
}

TEST(MomentDistribution, SixteenCyclesWithoutTheLast)
{
    // A lone beam whose two joints are free (no supports): each cycle halves the
    // end moment, so after the moments of cycles 0..14 are added it is
    // FEM / 2^15 = 4.8e7 / 32768 = 1464.84 N*mm, not 732.42 (all 16 added) nor
    // 2929.69 (15 cycles).
    auto job = test::buildFrame({jointAt(0, 0), jointAt(6, 0)}, {{1, 2, 10}});
    connectMember(*job, 1);
    formLoadTerms(*job);
    job->KR.set(1, Stiffness);
    distributeMoments(*job);
    EXPECT_FLOAT_EQ(job->results().MemberEndMoment(1, 1), -4.8e7 / 32768);
    EXPECT_FLOAT_EQ(job->results().MemberEndMoment(1, 2), 4.8e7 / 32768);
    EXPECT_FLOAT_EQ(job->DistributionCycle, 15);
}

TEST(MomentDistribution, CantileverRootIsBalancedByTheOtherMembers)
{
    // Joint 1 fixed, an unloaded 6 m beam to joint 2, a 2 m cantilever from joint
    // 2 to its free end at joint 3 with 5 kN/m (factor 1.0): root moment
    // -wL^2/2 = -1e7 N*mm. The beam takes it all at joint 2 (the cantilever has no
    // share of the joint's stiffness) and carries half to the fixed end.
    auto job = distributed({fixedSupportAt(0, 0), jointAt(6, 0), cantileverTipAt(8, 0)}, {{1, 2}, {2, 3, 5}}, 2);
    ASSERT_EQ(job->CantileverMember[2], 1);
    EXPECT_FLOAT_EQ(job->results().MemberEndMoment(2, 2), -1.0e7);
    EXPECT_FLOAT_EQ(job->results().MemberEndMoment(2, 3), 0);
    EXPECT_FLOAT_EQ(job->results().MemberEndMoment(1, 2), 1.0e7);
    EXPECT_FLOAT_EQ(job->results().MemberEndMoment(1, 1), 5.0e6);
}

TEST(MomentDistribution, DegenerateMembersChangeNothingElse)
{
    // Member 1: a fixed-fixed beam. Member 2: zero length between two joints at
    // the same place, with a uniform and a point load. Member 3: from joint 5 to
    // joint 99, outside the arrays. Then calls with indices outside the arrays.
    auto job =
        test::buildFrame({fixedSupportAt(0, 0), fixedSupportAt(6, 0), jointAt(9, 0), jointAt(9, 0), jointAt(12, 0)},
                         {{1, 2, 10}, {3, 4, 10}, {5, 99, 10}});
    test::addPointLoad(*job, 2, 1, 0, 10);
    job->LENMM.set(3, 3000);
    test::formAllMemberLoads(*job);
    connectMember(*job, 50);
    connectMember(*job, -1);
    for (int m = 1; m <= 3; ++m) job->KR.set(m, Stiffness);
    job->KR.set(2, 0);
    distributeMoments(*job);

    EXPECT_FLOAT_EQ(job->results().MemberEndMoment(1, 1), -4.8e7);
    EXPECT_FLOAT_EQ(job->results().MemberEndMoment(1, 2), 4.8e7);
    EXPECT_FLOAT_EQ(job->results().EndLoadForceV(1, 1), -48000);
    EXPECT_FLOAT_EQ(job->MembersAtJoint[1], 1);
    EXPECT_FLOAT_EQ(job->MembersAtJoint[2], 1);
    EXPECT_FLOAT_EQ(job->DistributionCycle, 15);

    // Zero length: no terms, the point load's division skipped.
    for (const int j : {3, 4}) {
        EXPECT_EQ(job->results().FixedEndMoment(2, j), 0);
        EXPECT_EQ(job->results().EndLoadForceV(2, j), 0);
        EXPECT_EQ(job->results().MemberEndMoment(2, j), 0);
    }

    // Outside the arrays: the end inside keeps its terms, nothing is joined.
    EXPECT_FLOAT_EQ(job->results().FixedEndMoment(3, 5), -1.2e7);
    EXPECT_FLOAT_EQ(job->results().MemberEndMoment(3, 5), -1.2e7);
    EXPECT_FLOAT_EQ(job->MembersAtJoint[5], 1);
    EXPECT_TRUE(job->Links.partners(5).empty());
    for (int j = 1; j <= job->NJ; ++j) EXPECT_TRUE(std::isfinite(job->results().UnbalancedMoment[j])) << "joint " << j;
}

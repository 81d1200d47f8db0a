// Statics of whole calculations: the sample jobs and a set of varied frames are
// stored, calculated as the program calculates them, and checked against their
// own loads — the reactions against the factored loads in each direction, every
// member's end shears and end moments against its loads, the span moment
// against the station moments.
#include "AnalysisFixtures.h"
#include "dialogs/ScriptedDialogs.h"
#include "LoadedFrame.h"
#include "model/FrameJob.h"
#include "session/ProgramSession.h"
#include "store/JobWriter.h"
#include "support/TestStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace kestro;
using namespace kestro::test;

namespace {

// A point load to place on a frame: the member number, direction 1 (counted as down) or 2 (counted
// as right) as factoredLoads reads them, its distance along the member in millimetres, and its
// size in kN.
struct PointLoad {
    int member, direction;
    float atMm, kN;
};

struct Frame {
    const char* name;
    std::vector<JointData> joints;
    std::vector<MemberData> members;
    std::vector<PointLoad> loads;
    int designOption = 1;
};

// Each frame is a joint list, a member list whose joint numbers count from 1 in the joint list,
// and its point loads. Supports, entry order, overhangs, cantilevers, posts, portals, bracing and
// two storeys are varied so that reaction and sign handling meet different cases.
std::vector<Frame> variedFrames()
{
    return {
        {"simple beam", {pinnedSupportAt(0, 0), rollerSupportAt(6, 0)}, {{1, 2, 16}}, {{1, 1, 2000, 30}}},
        {"two equal spans",
         {pinnedSupportAt(0, 0), rollerSupportAt(6, 0), rollerSupportAt(12, 0)},
         {{1, 2, 16}, {2, 3, 16}},
         {}},
        {"three spans entered right to left",
         {rollerSupportAt(15, 0), rollerSupportAt(10, 0), rollerSupportAt(5, 0), pinnedSupportAt(0, 0)},
         {{2, 1, 20}, {3, 2, 30}, {4, 3, 20}},
         {{2, 1, 2500, 40}}},
        {"span with an overhang",
         {pinnedSupportAt(0, 0), rollerSupportAt(5, 0), cantileverTipAt(7, 0)},
         {{1, 2, 16}, {2, 3, 16}},
         {{2, 1, 2000, 32}}},
        {"cantilever from a wall", {fixedSupportAt(0, 0), cantileverTipAt(3, 0)}, {{1, 2, 12}}, {{1, 1, 1500, 10}}},
        {"cantilever from a wall, free end first", {cantileverTipAt(0, 0), fixedSupportAt(3, 0)}, {{1, 2, 12}}, {}},
        {"propped cantilever", {fixedSupportAt(0, 0), rollerSupportAt(6, 0)}, {{1, 2, 16}}, {}},
        {"post with wind and a load on its top",
         {fixedSupportAt(0, 0), cantileverTipAt(0, 3)},
         {{1, 2, 5, 2}},
         {{1, 1, 3000, 48}}},
        {"fixed-base portal, wind and a beam load",
         {fixedSupportAt(0, 0), jointAt(0, 4), jointAt(6, 4), fixedSupportAt(6, 0)},
         {{1, 2, 10, 2}, {2, 3, 20}, {4, 3}},
         {{2, 1, 1500, 50}}},
        {"pinned-base portal with a side load",
         {pinnedSupportAt(2, 0), jointAt(2, 5), jointAt(10, 5), pinnedSupportAt(10, 0)},
         {{1, 2}, {2, 3, 15}, {4, 3}},
         {{1, 2, 2500, 12}}},
        {"braced frame",
         {pinnedSupportAt(0, 0), pinnedSupportAt(6, 0), jointAt(0, 4), jointAt(6, 4)},
         {{1, 3, 3, 2}, {2, 4}, {3, 4, 20}, {1, 4, 0}},
         {{3, 1, 3000, 30}}},
        {"gable frame",
         {fixedSupportAt(0, 0), jointAt(0, 4), jointAt(5, 6), jointAt(10, 4), fixedSupportAt(10, 0)},
         {{1, 2}, {2, 3, 10}, {3, 4, 10}, {5, 4}},
         {}},
        {"two-storey frame",
         {fixedSupportAt(0, 0), fixedSupportAt(5, 0), jointAt(0, 3), jointAt(5, 3), jointAt(0, 6), jointAt(5, 6)},
         {{1, 3, 4, 2}, {2, 4}, {3, 4, 25}, {3, 5, 4, 2}, {4, 6}, {5, 6, 15}},
         {{3, 1, 2500, 20}}},
    };
}

/// The factored loads of the job, summed: down and to the right positive (kN).
struct LoadTotals {
    double down = 0, right = 0;
};

// A uniform load with DLW 1 is multiplied by the member's horizontal projection and one with DLW 2
// by its vertical projection. The fabs makes a member entered right to left add the same as one
// entered left to right. Every term is scaled by the job's LoadFactor.
LoadTotals factoredLoads(const FrameJob& job)
{
    LoadTotals total;
    const double f = job.LoadFactor;
    for (int m = 1; m <= job.NM; ++m) {
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        // A uniform load is given per metre of the member's projection across its direction.
        if (job.DLW[m] == 1) total.down += f * job.W[m] * std::fabs(job.X[j2] - job.X[j1]);
        if (job.DLW[m] == 2) total.right += f * job.W[m] * std::fabs(job.Y[j2] - job.Y[j1]);
        // LX(m, p) is summed only as the load's size; where it sits along the member does not
        // affect the totals.
        for (int p = 1; p <= pointLoadCount(job, m); ++p) {
            if (job.DLP(m, p) == 1) total.down += f * job.LX(m, p);
            if (job.DLP(m, p) == 2) total.right += f * job.LX(m, p);
        }
    }
    return total;
}

/// The load across member m (kN), the sum its two end shears must carry.
double transverseLoad(const FrameJob& job, int m)
{
    // AMS is taken in radians. A vertical uniform load w over the horizontal projection L·c totals
    // w·L·c, and its part across the member is that times c again, hence c². For example, a
    // horizontal member has c = 1 and gets f·w·L, while a vertical post has c = 0 and gets nothing
    // from a DLW 1 load.
    const double c = std::cos(static_cast<double>(job.AMS[m])), s = std::sin(static_cast<double>(job.AMS[m]));
    const double f = job.LoadFactor, length = job.LENMM[m] / 1000.0;
    double load = 0;
    if (job.DLW[m] == 1) load += f * job.W[m] * length * c * c;
    if (job.DLW[m] == 2) load += f * job.W[m] * length * s * s;
    for (int p = 1; p <= pointLoadCount(job, m); ++p) {
        if (job.DLP(m, p) == 1) load += f * job.LX(m, p) * c;
        if (job.DLP(m, p) == 2) load += f * job.LX(m, p) * s;
    }
    return load;
}

// Only joints with SC equal to 1 supply reactions. Their signs are turned so that the sums compare
// directly with the loads' down and right totals.
void expectReactionsBalanceLoads(const FrameJob& job, const std::string& name)
{
    const LoadTotals loads = factoredLoads(job);
    // Reactions: vertical negative upwards, horizontal positive towards the left.
    double up = 0, left = 0;
    for (int j = 1; j <= job.NJ; ++j) {
        if (job.SC[j] != 1) continue;
        up -= job.results().ReactionV[j];
        left += job.results().ReactionH[j];
    }
    // The tolerance is 0.5% of the larger load total, and never less than 0.005 kN, because the
    // floor of 1.0 keeps an unloaded frame from needing an exact zero.
    const double scale = std::max({std::fabs(loads.down), std::fabs(loads.right), 1.0});
    EXPECT_NEAR(up, loads.down, 0.005 * scale) << name << ": vertical reactions against the loads";
    EXPECT_NEAR(left, loads.right, 0.005 * scale) << name << ": horizontal reactions against the loads";
}

// The shear check runs on every member. The moment check then compares the station diagram's ends
// with the member's end moments.
void expectMembersBalanceTheirLoads(const FrameJob& job, const std::string& name)
{
    for (int m = 1; m <= job.NM; ++m) {
        const int j1 = job.LJ[m], j2 = job.RJ[m];
        const std::string member = name + ", member " + std::to_string(m);
        const double load = transverseLoad(job, m);
        const double tolerance = 0.005 * std::max(std::fabs(load), 1.0);
        EXPECT_NEAR(job.results().EndShear(m, j1) + job.results().EndShear(m, j2), load, tolerance)
            << member << ": end shears";

        // The diagram runs from the left end's moment to the right end's, which
        // it shows with the opposite sign (hogging negative at both ends).
        const long length = std::lround(job.LENMM[m]);
        // Stations lie every 100 mm, so a member whose length does not end on a station is
        // skipped. For example, the braced frame's diagonal of √52 m rounds to 7211 mm and is not
        // checked.
        if (length % 100 != 0) continue;
        // The scale includes the transverse load times the length in metres, so a member with
        // small end moments but a large span load still gets a useful tolerance.
        const double scale = std::max({std::fabs(static_cast<double>(job.results().EndMomentKNm(m, j1))),
                                       std::fabs(static_cast<double>(job.results().EndMomentKNm(m, j2))),
                                       std::fabs(load) * length / 1000.0, 1.0});
        EXPECT_NEAR(job.results().StationMoment(m, 0), job.results().EndMomentKNm(m, j1), 0.005 * scale)
            << member << ": left end";
        EXPECT_NEAR(job.results().StationMoment(m, length), -job.results().EndMomentKNm(m, j2), 0.005 * scale)
            << member << ": right end";
    }
}

/// Where the shear changes sign once inside a member, the span moment is the
/// largest station moment of the member.
void expectSpanMomentIsTheLargest(const FrameJob& job, const std::string& name)
{
    for (int m = 1; m <= job.NM; ++m) {
        const long length = std::lround(job.LENMM[m]);
        int changes = 0;
        float largest = job.results().StationMoment(m, 0);
        // A shear of exactly zero at a station counts neither as positive nor negative, so a
        // diagram that only touches zero adds no change.
        for (long x = 100; x <= length; x += 100) {
            const float before = job.results().StationShear(m, x - 100), here = job.results().StationShear(m, x);
            if ((before > 0 && here < 0) || (before < 0 && here > 0)) ++changes;
            largest = std::max(largest, job.results().StationMoment(m, x));
        }
        // Only a single sign change from positive shear at the left end marks one interior peak.
        // Members with no change, several changes or a negative start are not checked.
        if (changes != 1 || job.results().StationShear(m, 0) <= 0) continue;
        EXPECT_FLOAT_EQ(job.results().SpanMoment[m], largest) << name << ", member " << m;
    }
}

// The store and dialogs are declared before the session, so they are built first and can be passed
// to it. RunCount is set to 1 before any job is calculated.
struct Calculated {
    TestStore t;
    ScriptedDialogs dialogs;
    ProgramSession session{t.store, dialogs};
    Calculated() { session.mode().RunCount = 1; }
};

} // namespace

TEST(StaticsBalance, SampleJobs)
{
    Calculated c;
    // Every stored job is calculated in turn through the same session. ASSERT_GT ends the test at
    // the first job that comes back with no members.
    for (const auto& entry : c.t.store.listJobs()) {
        c.session.calculateJob(entry.code, entry.description);
        const FrameJob& job = c.session.job();
        ASSERT_GT(job.NM, 0) << entry.description;
        expectReactionsBalanceLoads(job, entry.description);
        expectMembersBalanceTheirLoads(job, entry.description);
        expectSpanMomentIsTheLargest(job, entry.description);
    }
}

TEST(StaticsBalance, VariedFrames)
{
    Calculated c;
    for (const auto& frame : variedFrames()) {
        // Each frame is stored and calculated twice, with option 1 labelled concrete and option 2
        // steel, so both design routes face the same statics checks.
        for (const int option : {1, 2}) {
            auto job = buildFrame(frame.joints, frame.members, option);
            job->Description = frame.name;
            for (const auto& load : frame.loads) addPointLoad(*job, load.member, load.direction, load.atMm, load.kN);
            std::int32_t code = 0;
            // insertJob fills in code, which the calculation then uses. A true return ends the
            // test for this frame.
            ASSERT_FALSE(insertJob(c.t.store, *job, code)) << frame.name;

            const std::string name = std::string(frame.name) + (option == 1 ? " (concrete)" : " (steel)");
            c.session.calculateJob(code, name);
            const FrameJob& result = c.session.job();
            // A member count different from the frame's own would mean the stored job did not
            // round-trip, and the member loops below would then read the wrong members.
            ASSERT_EQ(result.NM, static_cast<int>(frame.members.size())) << name;
            expectReactionsBalanceLoads(result, name);
            expectMembersBalanceTheirLoads(result, name);
            expectSpanMomentIsTheLargest(result, name);
        }
    }
}

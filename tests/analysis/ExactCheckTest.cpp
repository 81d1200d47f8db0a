// The exact check: a direct-stiffness analysis of the frame against textbook
// results, and its comparison with the calculation of whole jobs.
#include "analysis/exact/ExactAnalysis.h"
#include "analysis/exact/ExactCheck.h"
#include "analysis/exact/ExactStiffness.h"
#include "dialogs/ScriptedDialogs.h"
#include "LoadedFrame.h"
#include "model/FrameJob.h"
#include "session/ProgramSession.h"
#include "store/JobWriter.h"
#include "support/FrameBuilder.h"
#include "support/TestStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

using namespace kestro;
using namespace kestro::test;

namespace {

constexpr double E = 200000;   // N/mm^2, steel
constexpr double I = 2e8;      // mm^4
constexpr double A = 1e4;      // mm^2

/// A steel frame (load factor 1) whose members all have section I, A.
std::unique_ptr<FrameJob> steelFrame(const std::vector<JointData>& joints, const std::vector<MemberData>& members,
                                     double inertia = I, double area = A)
{
    auto job = buildFrame(joints, members, 3);
    // LoadFactor is fixed at 1, so the expected values below are written straight from the applied
    // loads, with no factor.
    job->LoadFactor = 1;
    // Every member gets the same inertia and area, cast to the job's float storage. Callers pass
    // an inertia of 0 to build a member with no section, or an area of 1e10 so that members
    // practically do not shorten.
    for (int m = 1; m <= job->NM; ++m) {
        job->SectionInertia.set(m, static_cast<float>(inertia));
        job->AREM.set(m, static_cast<float>(area));
    }
    return job;
}

ExactAnalysis solved(const FrameJob& job)
{
    // A failed solve or a residual of 1e-6 or more is recorded as a test failure, not an abort, so
    // the caller still gets the result and its own expectations run.
    ExactAnalysis result = analyseExactly(job);
    EXPECT_TRUE(result.solved) << result.failure;
    EXPECT_LT(result.residual, 1e-6);
    return result;
}

const ExactJoint& jointOf(const ExactAnalysis& r, int j)
{
    // Linear search by joint number, not by position, because the result lists need not follow the
    // job's numbering.
    for (const auto& joint : r.joints)
        if (joint.j == j) return joint;
    // An unknown joint yields a function-local default joint and a recorded failure. The caller's
    // comparison then fails on default values instead of reading past the list.
    static const ExactJoint none;
    ADD_FAILURE() << "no joint " << j;
    return none;
}

const ExactSupport& supportOf(const ExactAnalysis& r, int j)
{
    // The same search as jointOf, over the supports. A missing support returns a shared default
    // and records a failure.
    for (const auto& support : r.supports)
        if (support.j == j) return support;
    static const ExactSupport none;
    ADD_FAILURE() << "no support " << j;
    return none;
}

} // namespace

// Gere & Timoshenko, Mechanics of Materials, table of cantilever deflections:
// a tip load P gives the tip deflection PL^3/3EI and the root moment PL.
TEST(ExactAnalysis, CantileverTipLoad)
{
    auto job = steelFrame({fixedSupportAt(0, 0), cantileverTipAt(3, 0)}, {{1, 2, 0}});
    // 10 kN at 3000 mm, the tip of the 3 m member, so P is 10000 N and L is 3000 mm in the checks
    // below.
    addPointLoad(*job, 1, 1, 3000, 10);
    const auto r = solved(*job);
    const double p = 10000, l = 3000;
    // 10000 · 3000^3 / (3 · 200000 · 2e8) = 2.7e14 / 1.2e14 = 2.25 mm, negative because the tip
    // moves down.
    EXPECT_NEAR(jointOf(r, 2).dispY, -p * l * l * l / (3 * E * I), 1e-9);
    // P·L = 10000 · 3000 N·mm, divided by 1e6 gives 30 kNm, stored as -30.
    EXPECT_NEAR(r.members[0].endMomentKNm[0], -p * l / 1e6, 1e-9) << "hogging at the root: anticlockwise on the member";
    EXPECT_NEAR(r.members[0].endMomentKNm[1], 0, 1e-9);
    EXPECT_NEAR(supportOf(r, 1).reactionV, -10, 1e-9) << "negative means upwards";
    EXPECT_NEAR(r.members[0].endShearKN[0], 10, 1e-9);
}

// Ghali & Neville, Structural Analysis, fixed-end moments: a uniform load
// wL^2/12 at both ends; a point load Pab^2/L^2 and Pa^2b/L^2.
TEST(ExactAnalysis, FixedEndedBeam)
{
    // w is the member's uniform load in kN/m (the third member field), and atMm and kN describe
    // one point load. The expected end moments are in kNm, with l in metres.
    struct Case {
        const char* name;
        float w, atMm, kN;
        double left, right; // kNm, clockwise positive
    };
    const double l = 6;
    // Uniform case: 10 · 36 / 12 = 30 kNm at each end. Point case with a = 2 and b = 4: 30·2·16/36
    // = 26.67 kNm at the left and 30·4·4/36 = 13.33 kNm at the right.
    for (const Case& c : {Case{"uniform", 10, 0, 0, -10 * l * l / 12, 10 * l * l / 12},
                          Case{"point at 2 m", 0, 2000, 30, -30 * 2 * 4 * 4 / (l * l), 30 * 2 * 2 * 4 / (l * l)}}) {
        auto job = steelFrame({fixedSupportAt(0, 0), fixedSupportAt(6, 0)}, {{1, 2, c.w}});
        // Only the point case needs addPointLoad. The uniform case carries its load through w in
        // the member data.
        if (c.kN != 0) addPointLoad(*job, 1, 1, c.atMm, c.kN);
        const auto r = solved(*job);
        EXPECT_NEAR(r.members[0].endMomentKNm[0], c.left, 1e-9) << c.name;
        EXPECT_NEAR(r.members[0].endMomentKNm[1], c.right, 1e-9) << c.name;
        // Both ends are held horizontally and the load is purely transverse, so no axial force may
        // appear at either end.
        EXPECT_NEAR(r.members[0].axialKN[0], 0, 1e-9) << c.name;
        EXPECT_NEAR(r.members[0].axialKN[1], 0, 1e-9) << c.name;
    }
}

// Hibbeler, Structural Analysis, propped cantilever under a uniform load:
// wL^2/8 at the fixed end, reactions 5wL/8 there and 3wL/8 at the prop.
TEST(ExactAnalysis, ProppedCantilever)
{
    auto job = steelFrame({fixedSupportAt(0, 0), rollerSupportAt(6, 0)}, {{1, 2, 16}});
    const auto r = solved(*job);
    const double w = 16, l = 6;
    // With w = 16 and l = 6: 72 kNm at the fixed end, and reactions of 60 kN and 36 kN, negative
    // because they act upwards.
    EXPECT_NEAR(r.members[0].endMomentKNm[0], -w * l * l / 8, 1e-9);
    EXPECT_NEAR(r.members[0].endMomentKNm[1], 0, 1e-9);
    EXPECT_NEAR(supportOf(r, 1).reactionV, -5 * w * l / 8, 1e-9);
    EXPECT_NEAR(supportOf(r, 2).reactionV, -3 * w * l / 8, 1e-9);
    EXPECT_NEAR(supportOf(r, 2).reactionM, 0, 1e-9) << "the prop does not hold the rotation";
}

// Hibbeler, Structural Analysis, continuous beam of two equal spans under a
// uniform load: wL^2/8 over the middle support; reactions 3/8, 10/8, 3/8 of wL.
TEST(ExactAnalysis, TwoEqualSpans)
{
    auto job =
        steelFrame({pinnedSupportAt(0, 0), rollerSupportAt(6, 0), rollerSupportAt(12, 0)}, {{1, 2, 16}, {2, 3, 16}});
    const auto r = solved(*job);
    const double wl = 16 * 6.0, l = 6;
    // wl = 96 kN gives 72 kNm over the middle support. It appears as +72 at the right end of span
    // 1 and -72 at the left end of span 2, the same moment seen from opposite ends. The reactions
    // are 36, 120 and 36 kN.
    EXPECT_NEAR(r.members[0].endMomentKNm[1], wl * l / 8, 1e-9);
    EXPECT_NEAR(r.members[1].endMomentKNm[0], -wl * l / 8, 1e-9);
    EXPECT_NEAR(supportOf(r, 1).reactionV, -3 * wl / 8, 1e-9);
    EXPECT_NEAR(supportOf(r, 2).reactionV, -10 * wl / 8, 1e-9);
    EXPECT_NEAR(supportOf(r, 3).reactionV, -3 * wl / 8, 1e-9);
    // The tighter tolerance is used because the mid-support rotation is exactly zero by symmetry,
    // not merely small.
    EXPECT_NEAR(jointOf(r, 2).rotation, 0, 1e-12) << "symmetry";
}

// Kleinlogel, Rahmenformeln (rectangular frame, fixed bases, horizontal load H
// at the beam's level), with k = (Ib/Ic)(h/L) and members that do not shorten:
// base moments Hh(3k+1)/(2(6k+1)), knee moments Hh·3k/(2(6k+1)), H/2 at each base.
TEST(ExactAnalysis, FixedBasePortalUnderALateralLoad)
{
    const double h = 4, l = 6, load = 20;
    // An area of 1e10 mm^2 makes the columns and beam practically rigid axially, matching the
    // formula's members that do not shorten. The relative tolerance of 1e-4 allows for the area
    // that remains finite.
    auto job = steelFrame({fixedSupportAt(0, 0), jointAt(0, 4), jointAt(6, 4), fixedSupportAt(6, 0)},
                          {{1, 2, 0}, {2, 3, 0}, {4, 3, 0}}, I, 1e10);
    job->SectionInertia.set(2, static_cast<float>(2 * I));
    addPointLoad(*job, 1, 2, 4000, static_cast<float>(load));
    const auto r = solved(*job);
    // The beam has 2I, so Ib/Ic = 2 and k = 2 · 4/6 = 1.333, giving 6k+1 = 9. Base moments are
    // 20·4·5/18 = 22.22 kNm and knee moments 20·4·4/18 = 17.78 kNm.
    const double k = 2.0 * h / l;
    const double base = load * h * (3 * k + 1) / (2 * (6 * k + 1)), knee = load * h * 3 * k / (2 * (6 * k + 1));
    for (int m : {0, 2}) {
        // fabs is used because the two columns bend in opposite senses under sway, so only the
        // magnitudes match the formula.
        EXPECT_NEAR(std::fabs(r.members[m].endMomentKNm[0]), base, 1e-4 * base) << "base of column " << m + 1;
        EXPECT_NEAR(std::fabs(r.members[m].endMomentKNm[1]), knee, 1e-4 * knee) << "knee of column " << m + 1;
    }
    EXPECT_NEAR(std::fabs(r.members[1].endMomentKNm[0]), knee, 1e-4 * knee);
    EXPECT_NEAR(supportOf(r, 1).reactionH, load / 2, 1e-4 * load) << "positive towards the left";
    EXPECT_NEAR(supportOf(r, 4).reactionH, load / 2, 1e-4 * load);
    EXPECT_GT(jointOf(r, 2).dispX, 0) << "the frame sways with the load";
    // The lateral load produces only a couple of vertical reactions, equal and opposite, so their
    // sum is zero.
    EXPECT_NEAR(supportOf(r, 1).reactionV + supportOf(r, 4).reactionV, 0, 1e-9);
}

// An inclined member under a load per metre of its horizontal projection:
// the transverse part w·cos²α over L gives fixed-end moments w·lx²/12
// (Ghali & Neville, inclined members); each end takes w·lx/2 vertically.
TEST(ExactAnalysis, InclinedMember)
{
    // A rise of 3 over 4 m gives a 5 m member with cos α = 0.8 and sin α = 0.6. The end moments
    // are 12·16/12 = 16 kNm and each vertical reaction is 24 kN.
    auto job = steelFrame({fixedSupportAt(0, 0), fixedSupportAt(4, 3)}, {{1, 2, 12}});
    const auto r = solved(*job);
    const double w = 12, lx = 4;
    EXPECT_NEAR(r.members[0].endMomentKNm[0], -w * lx * lx / 12, 1e-9);
    EXPECT_NEAR(r.members[0].endMomentKNm[1], w * lx * lx / 12, 1e-9);
    EXPECT_NEAR(supportOf(r, 1).reactionV, -w * lx / 2, 1e-9);
    EXPECT_NEAR(supportOf(r, 2).reactionV, -w * lx / 2, 1e-9);
    // Across the member: the load's transverse part, w·lx·cos α / 2 at each end.
    EXPECT_NEAR(r.members[0].endShearKN[0], w * lx * 0.8 / 2, 1e-9);
    // Along it the load is shared by the two held ends: the upper end in tension, the lower in compression.
    EXPECT_NEAR(r.members[0].axialKN[0], -w * lx * 0.6 / 2, 1e-9);
    // The shear is 12·4·0.8/2 = 19.2 kN, and the axial forces are ±14.4 kN, opposite in sign at
    // the two ends.
    EXPECT_NEAR(r.members[0].axialKN[1], w * lx * 0.6 / 2, 1e-9);
}

// A joint in the middle of a loaded member changes nothing (the stiffness
// method is exact for prismatic members between joints).
TEST(ExactAnalysis, SplittingAMemberAtAJointChangesNothing)
{
    auto whole = steelFrame({fixedSupportAt(0, 0), jointAt(8, 0), pinnedSupportAt(8, -4)}, {{1, 2, 10}, {3, 2, 0, 1}});
    addPointLoad(*whole, 1, 1, 2000, 30);
    addPointLoad(*whole, 1, 1, 5000, 15);
    addPointLoad(*whole, 2, 2, 1000, 8);
    // Joint 4 at x = 3 m splits member 1 into 1-4 and 4-2. The 15 kN load at 5000 mm on the whole
    // member moves to 2000 mm on member 3, since 5000 - 3000 = 2000.
    auto split = steelFrame({fixedSupportAt(0, 0), jointAt(8, 0), pinnedSupportAt(8, -4), jointAt(3, 0)},
                            {{1, 4, 10}, {3, 2, 0, 1}, {4, 2, 10}});
    addPointLoad(*split, 1, 1, 2000, 30);
    addPointLoad(*split, 3, 1, 2000, 15);
    addPointLoad(*split, 2, 2, 1000, 8);
    const auto a = solved(*whole), b = solved(*split);
    EXPECT_NEAR(a.members[0].endMomentKNm[0], b.members[0].endMomentKNm[0], 1e-6);
    // The right end of the whole beam corresponds to the right end of split member 3, since
    // results are listed in member order.
    EXPECT_NEAR(a.members[0].endMomentKNm[1], b.members[2].endMomentKNm[1], 1e-6);
    EXPECT_NEAR(a.members[1].endMomentKNm[1], b.members[1].endMomentKNm[1], 1e-6);
    for (int j : {1, 3}) {
        EXPECT_NEAR(supportOf(a, j).reactionH, supportOf(b, j).reactionH, 1e-6) << j;
        EXPECT_NEAR(supportOf(a, j).reactionV, supportOf(b, j).reactionV, 1e-6) << j;
        EXPECT_NEAR(supportOf(a, j).reactionM, supportOf(b, j).reactionM, 1e-6) << j;
    }
    EXPECT_NEAR(jointOf(a, 2).dispX, jointOf(b, 2).dispX, 1e-9);
    EXPECT_NEAR(jointOf(a, 2).rotation, jointOf(b, 2).rotation, 1e-12);
}

TEST(ExactAnalysis, MechanismsAreNamed)
{
    struct Case {
        const char* name;
        std::vector<JointData> joints;
        std::vector<MemberData> members;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"beam on two rollers", {rollerSupportAt(0, 0), rollerSupportAt(6, 0)}, {{1, 2, 10}}, "horizontally"},
        {"pinned-base portal with a pinned knee is sound; one without supports is not",
         {jointAt(0, 0), jointAt(0, 4)}, {{1, 2, 10}}, "the frame is a mechanism: joint "},
    };
    for (const Case& c : cases) {
        auto job = steelFrame(c.joints, c.members);
        const auto r = analyseExactly(*job);
        EXPECT_FALSE(r.solved) << c.name;
        EXPECT_NE(r.failure.find(c.message), std::string::npos) << c.name << ": " << r.failure;
    }
    // An inertia of 0 is rejected before any solving, with this exact message.
    auto noSection = steelFrame({fixedSupportAt(0, 0), fixedSupportAt(6, 0)}, {{1, 2, 10}}, 0, A);
    EXPECT_EQ(analyseExactly(*noSection).failure,
              "member 1 has no section (area or second moment of area is not positive)");
}

namespace {

// Compares stored bit patterns, unlike ==. So -0.0 differs from 0.0, and a NaN matches only the
// identical NaN.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

/// Every number of two analyses, bit for bit; the first difference, or empty.
std::string firstDifference(const ExactAnalysis& a, const ExactAnalysis& b)
{
    // The solved flag and counts are checked first, so the indexing below stays within both result
    // lists. Returns a label naming only the first mismatch found.
    if (a.solved != b.solved || a.failure != b.failure) return "solved/failure: " + a.failure + " | " + b.failure;
    if (a.members.size() != b.members.size() || a.joints.size() != b.joints.size() ||
        a.supports.size() != b.supports.size())
        return "counts";
    for (std::size_t i = 0; i < a.members.size(); ++i) {
        const ExactMember &x = a.members[i], &y = b.members[i];
        if (x.m != y.m || x.analysed != y.analysed || !sameBits(x.axialKN[0], y.axialKN[0]) ||
            !sameBits(x.axialKN[1], y.axialKN[1]))
            return "member " + std::to_string(x.m);
        for (int end = 0; end < 2; ++end)
            if (!sameBits(x.endMomentKNm[end], y.endMomentKNm[end]) || !sameBits(x.endShearKN[end], y.endShearKN[end]))
                return "member " + std::to_string(x.m) + " end " + std::to_string(end);
    }
    for (std::size_t i = 0; i < a.joints.size(); ++i) {
        const ExactJoint &x = a.joints[i], &y = b.joints[i];
        if (x.j != y.j || !sameBits(x.dispX, y.dispX) || !sameBits(x.dispY, y.dispY) ||
            !sameBits(x.rotation, y.rotation))
            return "joint " + std::to_string(x.j);
    }
    for (std::size_t i = 0; i < a.supports.size(); ++i) {
        const ExactSupport &x = a.supports[i], &y = b.supports[i];
        if (x.j != y.j || !sameBits(x.reactionH, y.reactionH) || !sameBits(x.reactionV, y.reactionV) ||
            !sameBits(x.reactionM, y.reactionM))
            return "support " + std::to_string(x.j);
    }
    if (!sameBits(a.sumH, b.sumH) || !sameBits(a.sumV, b.sumV) || !sameBits(a.residual, b.residual) ||
        !sameBits(a.totalLoad, b.totalLoad) || a.largestMoveJoint != b.largestMoveJoint ||
        !sameBits(a.largestMoveMm, b.largestMoveMm) || !sameBits(a.largestChordMomentKNm, b.largestChordMomentKNm))
        return "totals";
    return {};
}

} // namespace

// The factor made while the calculation still runs is used at its end only
// for the very frame it was made from; loads may change, nothing else.
TEST(ExactAnalysis, AFactorMadeEarlierServesOnlyTheSameFrame)
{
    struct Case {
        const char* name;
        std::function<void(FrameJob&)> change;
        bool serves;
    };
    // serves states whether sameFrame should accept the earlier factor after the change. Only load
    // changes (W, LX, LoadFactor) are expected to keep it.
    const std::vector<Case> cases = {
        {"nothing changed", [](FrameJob&) {}, true},
        {"loads changed", [](FrameJob& job) { job.W.set(2, 25); job.LX.set(1, 1, 40); job.LoadFactor = 1.5f; }, true},
        {"a section changed", [](FrameJob& job) { job.SectionInertia.set(2, static_cast<float>(3 * I)); }, false},
        {"an area changed", [](FrameJob& job) { job.AREM.set(3, static_cast<float>(A / 2)); }, false},
        {"a support released", [](FrameJob& job) { job.RR.set(1, 1); }, false},
        {"a joint became a support", [](FrameJob& job) { job.SC.set(2, 1); }, false},
        {"a joint moved", [](FrameJob& job) { job.X.set(3, 10.5f); }, false},
        {"a member rejoined", [](FrameJob& job) { job.RJ.set(3, 2); }, false},
        {"a member lost its section", [](FrameJob& job) { job.SectionInertia.set(3, 0); }, false},
    };
    for (const Case& c : cases) {
        auto job = steelFrame({fixedSupportAt(0, 0), jointAt(0, 4), jointAt(8, 4), fixedSupportAt(8, 0)},
                              {{1, 2}, {2, 3, 12}, {4, 3}});
        addPointLoad(*job, 1, 1, 2000, 20);
        // The stiffness is gathered and factorised before the change, then compared against a
        // fresh gather of the changed job.
        const auto early = gatherStiffness(*job);
        factoriseStiffness(*early);
        c.change(*job);
        EXPECT_EQ(early->sameFrame(*gatherStiffness(*job)), c.serves) << c.name;
        // Whether the early factor is reused or rejected, the result must equal a run without it,
        // bit for bit. A rejected factor therefore has no effect at all.
        const ExactAnalysis withEarly = analyseExactly(*job, early.get());
        const ExactAnalysis alone = analyseExactly(*job);
        EXPECT_EQ(firstDifference(withEarly, alone), "") << c.name;
        if (c.serves) {
            // For cases that serve, solving is also required, so the equality above is not merely
            // between two identical failures.
            EXPECT_TRUE(withEarly.solved) << c.name << ": " << withEarly.failure;
        }
    }

    // A mechanism found early is not kept once the frame is held.
    auto job = steelFrame({rollerSupportAt(0, 0), rollerSupportAt(6, 0)}, {{1, 2, 10}});
    // Two rollers make a mechanism when factorised. Holding the first joint horizontally must give
    // the same result as a fresh solve, so the early failure is not carried over.
    const auto early = gatherStiffness(*job);
    factoriseStiffness(*early);
    job->RH.set(1, 0);
    EXPECT_EQ(firstDifference(analyseExactly(*job, early.get()), solved(*job)), "");
}

namespace {

// The members are constructed in declaration order, so the store and dialogs exist before the
// session that is given both.
struct Calculated {
    TestStore t;
    ScriptedDialogs dialogs;
    ProgramSession session{t.store, dialogs};
    Calculated() { session.mode().RunCount = 1; }
    const ExactCheck& calculate(std::int32_t code, const std::string& name)
    {
        // Runs the whole calculation of the stored job, then hands back the session's exact check
        // by reference.
        session.calculateJob(code, name);
        return session.exactCheck();
    }
};

} // namespace

TEST(ExactCheck, SampleJobsBalanceTheirLoads)
{
    Calculated c;
    // Every job in the store is calculated. The ASSERT stops at the first job whose exact analysis
    // does not solve.
    for (const auto& entry : c.t.store.listJobs()) {
        const ExactCheck& check = c.calculate(entry.code, entry.description);
        ASSERT_TRUE(check.ran && check.exact.solved) << entry.description << ": " << check.exact.failure;
        EXPECT_GT(check.exact.totalLoad, 0) << entry.description;
        EXPECT_LT(check.exact.residual, 1e-6) << entry.description;
        // The tolerance scales with the load: for a total load of 500 the sums must stay below
        // 5e-4.
        EXPECT_LT(std::fabs(check.exact.sumH), 1e-6 * check.exact.totalLoad) << entry.description;
        EXPECT_LT(std::fabs(check.exact.sumV), 1e-6 * check.exact.totalLoad) << entry.description;
    }
}

TEST(ExactCheck, WarnsWhereTheFrameSwaysAndNotOnTheBeam)
{
    Calculated c;
    auto portal = buildFrame({pinnedSupportAt(2, 0), jointAt(2, 5), jointAt(10, 5), pinnedSupportAt(10, 0)},
                             {{1, 2}, {2, 3, 15}, {4, 3}}, 1);
    portal->Description = "pinned-base portal, side load";
    addPointLoad(*portal, 1, 2, 5000, 30);
    std::int32_t code = 0;
    // The call is expected to return false here. It fills code with the number under which the new
    // job is calculated.
    ASSERT_FALSE(insertJob(c.t.store, *portal, code));
    const ExactCheck& swaying = c.calculate(code, portal->Description);
    ASSERT_TRUE(swaying.exact.solved) << swaying.exact.failure;
    EXPECT_TRUE(swaying.warns());
    EXPECT_TRUE(swaying.sways);
    // A pinned-base portal under a side load sways, and the moment difference from the exact
    // analysis must exceed WarningPercent for the report to carry the warning text.
    EXPECT_GT(swaying.of(ResultKind::Moment).percent, WarningPercent);
    const std::string& report = c.dialogs.report().text();
    EXPECT_NE(report.find("\nEXACT CHECK: end moments within "), std::string::npos) << report;
    EXPECT_NE(report.find("\nWARNING: "), std::string::npos) << report;
    EXPECT_NE(report.find("which moment distribution here does not follow"), std::string::npos) << report;

    // The report is cleared so that the beam's text is checked on its own, without the portal's
    // warning.
    c.dialogs.report().set("");
    const ExactCheck& beam = c.calculate(218, "Three-span continuous concrete beam");
    ASSERT_TRUE(beam.exact.solved) << beam.exact.failure;
    // On failure, all four percentages are printed, to show which kind of result triggered a
    // warning.
    EXPECT_FALSE(beam.warns()) << beam.of(ResultKind::Moment).percent << " " << beam.of(ResultKind::Shear).percent
                               << " " << beam.of(ResultKind::Axial).percent << " "
                               << beam.of(ResultKind::Reaction).percent;
    EXPECT_LT(beam.of(ResultKind::Moment).percent, 0.01);
    const std::string& beamReport = c.dialogs.report().text();
    // The beam's moment difference rounds to 0 %, so the report line states exactly that and has
    // no warning.
    EXPECT_NE(beamReport.find("\nEXACT CHECK: end moments within 0 % of an exact analysis (largest difference at member "),
              std::string::npos)
        << beamReport;
    EXPECT_EQ(beamReport.find("WARNING"), std::string::npos) << beamReport;
}

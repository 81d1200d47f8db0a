#include "analysis/EndForces.h"
#include "analysis/FinalForceDiagrams.h"
#include "analysis/ForceDiagrams.h"
#include "analysis/SupportForces.h"
#include "analysis/SupportReactions.h"
#include "AnalysisFixtures.h"
#include "dialogs/ScriptedDialogs.h"
#include "ForceFrames.h"
#include "report/ReactionListing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace kestro;
using test::cantileverTipAt;
using test::fixedSupportAt;
using test::jointAt;
using test::pinnedSupportAt;
using test::rollerSupportAt;

namespace {

struct CantileverCase {
    const char* name;
    bool freeAtRight;
    float run, rise; ///< m, from the left joint to the right
    float w;         ///< kN/m on the horizontal projection, factor 1.0
    float pointLoad; ///< kN, vertical, 0: none
    float at;        ///< mm from the left joint
};

/// A cantilever with the end terms the load stage leaves on it: the whole load
/// and its moment at the held end, nothing at the free end.
std::unique_ptr<FrameJob> cantilever(const CantileverCase& c)
{
    auto job = test::buildFrame({fixedSupportAt(0, 0), jointAt(c.run, c.rise)}, {{1, 2, c.w, 1}}, /*designOption=*/2);
    const int held = c.freeAtRight ? 1 : 2, free = c.freeAtRight ? 2 : 1;
    job->CantileverMember.set(1, 1);
    job->CANTFRE.set(free, 1);
    const double span = c.run * 1000; // horizontal projection, mm
    const double arm = c.freeAtRight ? c.at * c.run * 1000 / job->LENMM[1] : span - c.at * c.run * 1000 / job->LENMM[1];
    const double load = c.w * span + c.pointLoad * 1000;                 // N
    const double root = c.w * span * span / 2 + c.pointLoad * 1000 * arm; // N·mm, hogging
    job->results().EndLoadForceV.set(1, held, static_cast<float>(-load));
    job->results().MemberEndMoment.set(1, held, static_cast<float>(c.freeAtRight ? -root : root));
    if (c.pointLoad != 0) {
        job->NP.set(1, 1);
        job->LX.set(1, 1, c.pointLoad);
        job->C50.set(1, 1, c.at);
        job->DLP.set(1, 1, 1);
    }
    return job;
}

} // namespace

TEST(FinalForceDiagrams, CantileversTakeTheCommonStationFormulas)
{
    const CantileverCase cases[] = {
        {"2 m, 5 kN/m, free at the right", true, 2, 0, 5, 0, 0},
        {"2 m, 5 kN/m, free at the left", false, 2, 0, 5, 0, 0},
        {"2 m, 8 kN/m, free at the right", true, 2, 0, 8, 0, 0},
        {"10 kN at 1500 mm, free at the left", false, 2, 0, 5, 10, 1500},
        {"10 kN at 500 mm, free at the right", true, 2, 0, 5, 10, 500},
        {"sloping, free at the right", true, 2, 1, 5, 10, 1118},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto job = cantilever(c);
        buildFinalForceDiagrams(*job);
        const double length = job->LENMM[1], cosine = std::cos(static_cast<double>(job->AMS[1]));
        const int held = c.freeAtRight ? 1 : 2, free = c.freeAtRight ? 2 : 1;

        // Root shear wL and root moment wL²/2, plus the point loads (Roark's Formulas for Stress
        // and Strain, Table 8.1 case 2a, cantilever under a uniform load over its length); both 0 at the tip.
        const double span = c.run * 1000;
        EXPECT_NEAR(job->results().EndShearA(1, held) + job->results().EndShearB(1, held),
                    (c.w * span / 1000 + c.pointLoad) * cosine, 1e-3);
        EXPECT_NEAR(job->results().EndShearA(1, free) + job->results().EndShearB(1, free), 0, 1e-6);

        // Every station: the moment and shear of the loads between the station and the free end,
        // resolved across the member; a load exactly at a station counts from the next one on.
        for (long x = 0; x <= std::lround(length); x += 100) {
            const double towardsTip = c.freeAtRight ? length - x : static_cast<double>(x);
            const double q = c.w * cosine * cosine; // kN/m across the member
            double moment = -q * towardsTip * towardsTip / 2e6, shear = q * towardsTip / 1000;
            if (c.pointLoad != 0) {
                const bool beyond = c.freeAtRight ? c.at >= x : c.at < x;
                if (beyond) {
                    moment -= c.pointLoad * cosine * std::fabs(c.at - x) / 1000;
                    shear += c.pointLoad * cosine;
                }
            }
            if (!c.freeAtRight) shear = -shear;
            EXPECT_NEAR(job->results().StationMoment(1, x), moment, 1e-3) << "station " << x;
            EXPECT_NEAR(job->results().StationShear(1, x), shear, 1e-3) << "station " << x;
        }
    }
}

TEST(FinalForceDiagrams, BeamWithOverhangAndItsFinalSpanMoments)
{
    // A 5 m span pinned at joint 1 with a 2 m overhang, 16 kN/m and 32 kN at the tip (factor 1.0):
    // the overhang's root moment 16·2²/2 + 32·2 = 96 kNm hogs over joint 2.
    auto job = test::buildFrame({fixedSupportAt(0, 0), fixedSupportAt(5, 0), jointAt(7, 0)},
                                {{1, 2, 16, 1}, {2, 3, 16, 1}}, 2);
    job->CantileverMember.set(2, 1);
    job->CANTFRE.set(3, 1);
    job->NP.set(2, 1);
    job->LX.set(2, 1, 32);
    job->C50.set(2, 1, 2000);
    job->DLP.set(2, 1, 1);
    for (int j : {1, 2}) job->results().EndLoadForceV.set(1, j, -40000);
    job->results().MemberEndMoment.set(1, 2, 96e6f);
    job->results().EndLoadForceV.set(2, 2, -64000);
    job->results().MemberEndMoment.set(2, 2, -96e6f);

    buildFinalForceDiagrams(*job);
    findFinalSpanMoments(*job);
    formEndShears(*job);
    EXPECT_NEAR(job->results().EndShear(1, 1), 20.8, 1e-3);
    EXPECT_NEAR(job->results().EndShear(1, 2) + job->results().EndShear(2, 2), 123.2, 1e-3)
        << "the support over the overhang";
    EXPECT_NEAR(job->results().EndShear(2, 3), 0, 1e-6);
    EXPECT_NEAR(job->results().StationMoment(2, 0), -96, 1e-3);
    EXPECT_NEAR(job->results().StationShear(2, 2000), 32, 1e-3) << "the tip load acts at the last station";
    EXPECT_NEAR(job->results().StationMoment(2, 2000), 0, 1e-3);
    // Shear 20.8 - 16x is zero at 1.3 m: 20.8²/(2·16) = 13.52 kNm.
    EXPECT_EQ(job->results().SpanMomentPos[1], 1300);
    EXPECT_NEAR(job->results().SpanMoment[1], 13.52, 1e-3);
}

TEST(FinalForceDiagrams, FinalSpanMomentAtTheStationFurtherOut)
{
    // Fixed-ended 6 m beam, 160 kN at midspan: PL/8 = 120 kNm both at the ends and at midspan, where
    // the shear changes sign between 3000 and 3100 mm.
    for (float sense : {1.0f, -1.0f}) {
        auto job = test::buildFrame({fixedSupportAt(0, 0), fixedSupportAt(6, 0)}, {{1, 2, 0, 1}}, 2);
        job->NP.set(1, 1);
        job->LX.set(1, 1, 160 * sense);
        job->C50.set(1, 1, 3000);
        job->DLP.set(1, 1, 1);
        for (int j : {1, 2}) job->results().EndLoadForceV.set(1, j, -80000 * sense);
        job->results().MemberEndMoment.set(1, 1, -120e6f * sense);
        job->results().MemberEndMoment.set(1, 2, 120e6f * sense);
        buildFinalForceDiagrams(*job);
        findFinalSpanMoments(*job);
        EXPECT_EQ(job->results().SpanMomentPos[1], 3000) << sense;
        EXPECT_NEAR(job->results().SpanMoment[1], 120 * sense, 1e-3);
    }
}

TEST(SupportReactions, SumsWordsAndListing)
{
    // A support's reaction is its own force in each direction it holds; a
    // joint that is no support gets the sum of its members' end forces.
    // A fixed support at joint 1, a pinned one at joint 2.
    auto job = test::buildFrame({fixedSupportAt(0, 0), pinnedSupportAt(6, 0), jointAt(3, 3)}, {{1, 3}, {3, 2}});
    job->results().EndMomentKNm.set(1, 1, -8.5f); // the support's moment is its member's end moment
    job->results().EndMomentKNm.set(2, 2, 1e-14f);
    job->results().EndMomentKNm.set(1, 3, 3);
    job->results().JointForceH.set(1, -12500);
    job->results().JointForceV.set(1, 0);
    job->results().JointForceH.set(2, 4000);
    job->results().JointForceV.set(2, 30000);
    job->results().EndForceH.set(1, 1, 99000); // a support's members only repeat its force
    job->results().EndForceV.set(2, 2, 99000);
    job->results().EndForceV.set(1, 3, 7000);
    job->results().EndForceV.set(2, 3, -2000);
    sumReactions(*job);

    EXPECT_FLOAT_EQ(job->results().ReactionH[1], -12.5);
    EXPECT_EQ(job->results().ReactionHWord[1], "towards right");
    EXPECT_EQ(job->results().ReactionVWord[1], "upwards") << "a sum of exactly 0 is upwards";
    EXPECT_EQ(job->results().ReactionHWord[2], "towards left");
    EXPECT_EQ(job->results().ReactionVWord[2], "downwards");
    EXPECT_FLOAT_EQ(job->results().ReactionV[3], 5) << "a joint that is no support gets a value";
    EXPECT_FLOAT_EQ(job->results().ReactionM[1], -8.5f);
    EXPECT_EQ(job->results().ReactionM[2], 0) << "a support free to turn takes no moment";
    EXPECT_EQ(job->results().ReactionVWord[3], "") << "but no word";

    ReportText report;
    listReactions(*job, report);
    EXPECT_EQ(report.text(),
              "\nsupport at\nX=0\nY=0\nHORIZONTAL REACTION-12.5KILONewtonstowards right"
              "\nVERTICAL REACTION0KILONewtonsupwards"
              "\nMOMENT REACTION-8.5KILONewtonmetresanticlockwise"
              "\nsupport at\nX=6\nY=0\nHORIZONTAL REACTION4KILONewtonstowards left"
              "\nVERTICAL REACTION30KILONewtonsdownwards");
}

TEST(SupportReactions, ReleasedDirectionTakesNothing)
{
    auto job = test::buildFrame({rollerSupportAt(0, 0), {6, 0, 1, 0, 1, 1}}, {{1, 2}});
    for (const int j : {1, 2}) {
        job->results().JointForceH.set(j, 7000);
        job->results().JointForceV.set(j, -9000);
    }
    sumReactions(*job);
    EXPECT_EQ(job->results().ReactionH[1], 0);
    EXPECT_FLOAT_EQ(job->results().ReactionV[1], -9);
    EXPECT_FLOAT_EQ(job->results().ReactionH[2], 7);
    EXPECT_EQ(job->results().ReactionV[2], 0);
}

namespace {

/// The support-force estimate, the propagation and the reactions, as a calculation runs them.
void runToReactions(FrameJob& job)
{
    estimateSupportForces(job);
    propagateEndForces(job);
    sumReactions(job);
}

struct Totals {
    double v = 0, h = 0;
};

/// The member-end load terms (N): the factored loads of the frame.
Totals loadTerms(const FrameJob& job)
{
    Totals t;
    for (int m = 1; m <= job.NM; ++m)
        for (const int j : {static_cast<int>(job.LJ[m]), static_cast<int>(job.RJ[m])}) {
            t.v += job.results().EndLoadForceV(m, j);
            t.h += job.results().EndLoadForceH(m, j);
        }
    return t;
}

/// The reactions of all supports (N).
Totals reactions(const FrameJob& job)
{
    Totals t;
    for (int j = 1; j <= job.NJ; ++j)
        if (job.SC[j] == 1) {
            t.v += job.results().ReactionV[j] * 1000.0;
            t.h += job.results().ReactionH[j] * 1000.0;
        }
    return t;
}

void expectBalance(const FrameJob& job, const std::string& what)
{
    const Totals loads = loadTerms(job), taken = reactions(job);
    EXPECT_NEAR(taken.v, loads.v, 1 + 1e-5 * std::fabs(loads.v)) << what;
    EXPECT_NEAR(taken.h, loads.h, 1 + 1e-5 * std::fabs(loads.h)) << what;
}

} // namespace

TEST(SupportReactions, HandExamples)
{
    for (const auto& example : test::handExamples()) {
        auto job = example.make();
        runToReactions(*job);
        for (const auto& support : example.supports) {
            EXPECT_NEAR(job->results().ReactionV[support.joint], support.v / 1000, 1e-4)
                << example.what << ", joint " << support.joint;
            EXPECT_NEAR(job->results().ReactionH[support.joint], support.h / 1000, 1e-4)
                << example.what << ", joint " << support.joint;
        }
        expectBalance(*job, example.what);
    }
    // The portal carries 320 kN: its bases, not twice that.
    auto portal = test::handExamples().back().make();
    runToReactions(*portal);
    EXPECT_NEAR(portal->results().ReactionV[1] + portal->results().ReactionV[4], -320, 1e-3);
    EXPECT_EQ(portal->results().ReactionVWord[1], "upwards");
}

TEST(SupportReactions, ReactionsBalanceTheLoadsOfVariedFrames)
{
    // Uniform loads, wind on columns and terms set directly, with end moments
    // that need not be those of a distribution: whatever they are, the force of
    // a member's end moments cancels between its ends, so the supports together
    // take the factored loads in each direction.
    const std::vector<std::pair<std::string, std::function<std::unique_ptr<FrameJob>()>>> frames = {
        {"gable portal under wind",
         [] {
             auto job = test::buildFrame(
                 {fixedSupportAt(0, 0), jointAt(0, 4), jointAt(5, 6), jointAt(10, 4), fixedSupportAt(10, 0)},
                 {{1, 2}, {2, 3}, {4, 3}, {5, 4}});
             test::connectFrame(*job);
             test::loadMember(*job, 2, 16);
             test::loadMember(*job, 3, 16);
             test::loadMember(*job, 1, 0, 8);
             return job;
         }},
        {"three spans entered right to left",
         [] {
             auto job = test::buildFrame(
                 {pinnedSupportAt(18, 0), fixedSupportAt(12, 0), fixedSupportAt(6, 0), fixedSupportAt(0, 0)},
                 {{1, 2}, {2, 3}, {3, 4}});
             test::connectFrame(*job);
             for (int m = 1; m <= 3; ++m) test::loadMember(*job, m, 16);
             return job;
         }},
        {"braced portal with a cantilever",
         [] {
             auto job = test::buildFrame(
                 {fixedSupportAt(0, 0), jointAt(0, 4), jointAt(6, 4), fixedSupportAt(6, 0), cantileverTipAt(8, 4)},
                 {{1, 2}, {2, 3}, {4, 3}, {1, 3}, {3, 5}});
             test::connectFrame(*job);
             test::loadMember(*job, 2, 20);
             test::loadMember(*job, 1, 0, 6);
             job->CantileverMember.set(5, 1);
             test::setEndTermsV(*job, 5, -20000, 0);
             return job;
         }},
        {"two storeys on bases at X = 2 and 8",
         [] {
             auto job = test::buildFrame({fixedSupportAt(2, 0), fixedSupportAt(8, 0), jointAt(2, 3.5f),
                                          jointAt(8, 3.5f), jointAt(2, 7), jointAt(8, 7)},
                                         {{1, 3}, {2, 4}, {3, 4}, {3, 5}, {4, 6}, {5, 6}});
             test::connectFrame(*job);
             test::loadMember(*job, 3, 25);
             test::loadMember(*job, 6, 25);
             test::loadMember(*job, 1, 0, 4);
             test::loadMember(*job, 4, 0, 4);
             return job;
         }},
        {"beams off a wall held at two levels",
         [] {
             auto job = test::buildFrame(
                 {fixedSupportAt(0, 0), jointAt(0, 3), fixedSupportAt(0, 6), jointAt(3, 3), jointAt(5, 3)},
                 {{1, 2}, {2, 3}, {2, 4}, {4, 5}});
             test::connectFrame(*job);
             test::loadMember(*job, 3, 16);
             test::loadMember(*job, 4, 16);
             return job;
         }},
        {"overhang, pin, roller and a support made at the far end",
         [] {
             auto job = test::buildFrame({jointAt(-2, 0), pinnedSupportAt(0, 0), rollerSupportAt(6, 0), jointAt(10, 0)},
                                         {{1, 2}, {2, 3}, {3, 4}});
             test::connectFrame(*job);
             job->SC.set(4, 1);
             for (int m = 1; m <= 3; ++m) test::loadMember(*job, m, 16);
             job->results().EndLoadForceH.set(2, 2, 5000);
             job->results().EndLoadForceH.set(2, 3, 5000);
             return job;
         }},
    };
    for (const auto& [what, make] : frames) {
        for (unsigned seed = 0; seed <= 4; ++seed) {
            auto job = make();
            std::mt19937 rng(seed);
            std::uniform_real_distribution<float> moment(-1e8f, 1e8f);
            for (int m = 1; m <= job->NM && seed != 0; ++m)
                if (job->CantileverMember[m] != 1) test::setEndMoments(*job, m, moment(rng), moment(rng));
            runToReactions(*job);
            expectBalance(*job, what + ", seed " + std::to_string(seed));
        }
    }
}

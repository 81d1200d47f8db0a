#include "AnalysisFixtures.h"
#include "analysis/FinalForceDiagrams.h"
#include "analysis/ForceDiagrams.h"
#include "analysis/SupportReactions.h"
#include "report/ReactionListing.h"
#include "dialogs/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kestro;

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
    auto job = test::buildFrame({{0, 0, 1}, {c.run, c.rise, 0}}, {{1, 2, c.w, 1}}, /*designOption=*/2);
    const int held = c.freeAtRight ? 1 : 2, free = c.freeAtRight ? 2 : 1;
    job->CantileverMember.set(1, 1);
    job->CANTFRE.set(free, 1);
    const double span = c.run * 1000; // horizontal projection, mm
    const double arm = c.freeAtRight ? c.at * c.run * 1000 / job->LENMM[1] : span - c.at * c.run * 1000 / job->LENMM[1];
    const double load = c.w * span + c.pointLoad * 1000;                 // N
    const double root = c.w * span * span / 2 + c.pointLoad * 1000 * arm; // N·mm, hogging
    job->EndLoadForceV.set(1, held, static_cast<float>(-load));
    job->MemberEndMoment.set(1, held, static_cast<float>(c.freeAtRight ? -root : root));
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
        EXPECT_NEAR(job->EndShearA(1, held) + job->EndShearB(1, held),
                    (c.w * span / 1000 + c.pointLoad) * cosine, 1e-3);
        EXPECT_NEAR(job->EndShearA(1, free) + job->EndShearB(1, free), 0, 1e-6);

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
            EXPECT_NEAR(job->StationMoment(1, x), moment, 1e-3) << "station " << x;
            EXPECT_NEAR(job->StationShear(1, x), shear, 1e-3) << "station " << x;
        }
    }
}

TEST(FinalForceDiagrams, BeamWithOverhangAndItsFinalSpanMoments)
{
    // A 5 m span pinned at joint 1 with a 2 m overhang, 16 kN/m and 32 kN at the tip (factor 1.0):
    // the overhang's root moment 16·2²/2 + 32·2 = 96 kNm hogs over joint 2.
    auto job = test::buildFrame({{0, 0, 1}, {5, 0, 1}, {7, 0, 0}}, {{1, 2, 16, 1}, {2, 3, 16, 1}}, 2);
    job->CantileverMember.set(2, 1);
    job->CANTFRE.set(3, 1);
    job->NP.set(2, 1);
    job->LX.set(2, 1, 32);
    job->C50.set(2, 1, 2000);
    job->DLP.set(2, 1, 1);
    for (int j : {1, 2}) job->EndLoadForceV.set(1, j, -40000);
    job->MemberEndMoment.set(1, 2, 96e6f);
    job->EndLoadForceV.set(2, 2, -64000);
    job->MemberEndMoment.set(2, 2, -96e6f);

    buildFinalForceDiagrams(*job);
    findFinalSpanMoments(*job);
    formEndShears(*job);
    EXPECT_NEAR(job->EndShear(1, 1), 20.8, 1e-3);
    EXPECT_NEAR(job->EndShear(1, 2) + job->EndShear(2, 2), 123.2, 1e-3) << "the support over the overhang";
    EXPECT_NEAR(job->EndShear(2, 3), 0, 1e-6);
    EXPECT_NEAR(job->StationMoment(2, 0), -96, 1e-3);
    EXPECT_NEAR(job->StationShear(2, 2000), 32, 1e-3) << "the tip load acts at the last station";
    EXPECT_NEAR(job->StationMoment(2, 2000), 0, 1e-3);
    // Shear 20.8 - 16x is zero at 1.3 m: 20.8²/(2·16) = 13.52 kNm.
    EXPECT_EQ(job->SpanMomentPos[1], 1300);
    EXPECT_NEAR(job->SpanMoment[1], 13.52, 1e-3);
}

TEST(FinalForceDiagrams, FinalSpanMomentAtTheStationFurtherOut)
{
    // Fixed-ended 6 m beam, 160 kN at midspan: PL/8 = 120 kNm both at the ends and at midspan, where
    // the shear changes sign between 3000 and 3100 mm.
    for (float sense : {1.0f, -1.0f}) {
        auto job = test::buildFrame({{0, 0, 1}, {6, 0, 1}}, {{1, 2, 0, 1}}, 2);
        job->NP.set(1, 1);
        job->LX.set(1, 1, 160 * sense);
        job->C50.set(1, 1, 3000);
        job->DLP.set(1, 1, 1);
        for (int j : {1, 2}) job->EndLoadForceV.set(1, j, -80000 * sense);
        job->MemberEndMoment.set(1, 1, -120e6f * sense);
        job->MemberEndMoment.set(1, 2, 120e6f * sense);
        buildFinalForceDiagrams(*job);
        findFinalSpanMoments(*job);
        EXPECT_EQ(job->SpanMomentPos[1], 3000) << sense;
        EXPECT_NEAR(job->SpanMoment[1], 120 * sense, 1e-3);
    }
}

TEST(SupportReactions, SumsWordsAndListing)
{
    auto job = test::buildFrame({{0, 0, 1}, {6, 0, 1}, {3, 3, 0}}, {{1, 3}, {3, 2}});
    job->EndForceH.set(1, 1, -12500);
    job->EndForceV.set(1, 1, 0);
    job->EndForceH.set(2, 2, 4000);
    job->EndForceV.set(2, 2, 30000);
    job->EndForceV.set(1, 3, 7000);
    job->EndForceV.set(2, 3, -2000);
    sumReactions(*job);

    EXPECT_FLOAT_EQ(job->ReactionH[1], -12.5);
    EXPECT_EQ(job->ReactionHWord[1], "towards right");
    EXPECT_EQ(job->ReactionVWord[1], "upwards") << "a sum of exactly 0 is upwards";
    EXPECT_EQ(job->ReactionHWord[2], "towards left");
    EXPECT_EQ(job->ReactionVWord[2], "downwards");
    EXPECT_FLOAT_EQ(job->ReactionV[3], 5) << "a joint that is no support gets a value";
    EXPECT_EQ(job->ReactionVWord[3], "") << "but no word";

    ScriptedDialogs dialogs;
    listReactions(*job, dialogs);
    EXPECT_EQ(dialogs.report().text(), "") << "nothing unless the reactions were asked for";
    job->ShowReactions = 6;
    listReactions(*job, dialogs);
    EXPECT_EQ(dialogs.report().text(),
              "\nsupport at\nX=0\nY=0\nHORIZONTAL REACTION-12.5KILONewtonstowards right"
              "\nVERTICAL REACTION0KILONewtonsupwards"
              "\nsupport at\nX=6\nY=0\nHORIZONTAL REACTION4KILONewtonstowards left"
              "\nVERTICAL REACTION30KILONewtonsdownwards");
}

#include "AnalysisFixtures.h"
#include "analysis/FinalForceDiagrams.h"
#include "analysis/SupportReactions.h"
#include "report/ReactionListing.h"
#include "dialogs/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace kestro;

namespace {

/// A horizontal cantilever 2000 mm long, W = 5 kN/m, factor 1.0, free at the given end.
std::unique_ptr<FrameJob> cantilever(bool freeAtRight)
{
    auto job = test::buildFrame({{0, 0, 1}, {2, 0, 0}}, {{1, 2, 5, 1}}, /*designOption=*/2);
    job->CantileverMember.set(1, 1);
    job->CANTFRE.set(freeAtRight ? 2 : 1, 1);
    return job;
}

} // namespace

TEST(FinalForceDiagrams, CantileverStations)
{
    auto right = cantilever(/*freeAtRight=*/true);
    buildFinalForceDiagrams(*right);
    EXPECT_FLOAT_EQ(right->StationMoment(1, 0), -10);
    EXPECT_FLOAT_EQ(right->StationShear(1, 0), -10);
    EXPECT_NEAR(right->StationMoment(1, 2000), 0, 1e-6);
    EXPECT_NEAR(right->StationShear(1, 2000), 0, 1e-6);

    auto left = cantilever(/*freeAtRight=*/false);
    // A point load of 10 kN at 1500 mm.
    left->NP.set(1, 1);
    left->LX.set(1, 1, 10);
    left->C50.set(1, 1, 1500);
    left->DLP.set(1, 1, 1);
    buildFinalForceDiagrams(*left);
    EXPECT_NEAR(left->StationMoment(1, 0), 0, 1e-6);
    EXPECT_NEAR(left->StationShear(1, 1400), 5 * 1.4, 1e-4);
    EXPECT_NEAR(left->StationShear(1, 1500), 5 * 1.5 + 10, 1e-4) << "the load at 1500 counts from 1500 on";
    EXPECT_NEAR(left->StationMoment(1, 2000), 10 + 10 * 0.5, 1e-4);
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

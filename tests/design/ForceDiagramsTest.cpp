#include "model/FrameJob.h"
#include "analysis/ForceDiagrams.h"
#include "design/DesignActions.h"

#include <gtest/gtest.h>

using namespace kestro;

namespace {

/// One horizontal member between joints 1 and 2, `length` mm long.
std::unique_ptr<FrameJob> member(float length, float w, int dlw = 1)
{
    auto job = std::make_unique<FrameJob>();
    job->NM = 1;
    job->NJ = 2;
    job->CONCD = 1;
    job->reset(1, 2);
    job->LoadFactor = 1.6f;
    job->LJ.set(1, 1);
    job->RJ.set(1, 2);
    job->LENMM.set(1, length);
    job->W.set(1, w);
    job->DLW.set(1, static_cast<std::int16_t>(dlw));
    return job;
}

} // namespace

TEST(ForceDiagrams, HorizontalMemberWorkedExample)
{
    // 6 m, 10 kN/m, factor 1.6: end terms -48000 N, end moments -/+48e6 N*mm.
    auto job = member(6000, 10);
    for (int j : {1, 2}) job->EndLoadForceV.set(1, j, -48000);
    job->MemberEndMoment.set(1, 1, -48e6f);
    job->MemberEndMoment.set(1, 2, 48e6f);
    job->EndMomentKNm.set(1, 1, -48);
    job->EndMomentKNm.set(1, 2, 48);
    buildForceDiagrams(*job);
    EXPECT_FLOAT_EQ(job->EndShearA(1, 1), 48);
    EXPECT_FLOAT_EQ(job->EndShearB(1, 1), 0);
    EXPECT_FLOAT_EQ(job->StationShear(1, 1000), 48 - 16);
    EXPECT_FLOAT_EQ(job->StationShear(1, 3000), 0);
    EXPECT_FLOAT_EQ(job->SpanMomentPos[1], 3000);
    EXPECT_FLOAT_EQ(job->SpanMoment[1], 24);

    formEndShears(*job);
    chooseDesignActions(*job);
    EXPECT_FLOAT_EQ(job->DesignMoment[1], -48) << "equal end magnitudes take the left value";
    EXPECT_FLOAT_EQ(job->DesignShear[1], 48);
}

TEST(ForceDiagrams, StationsPointLoadsAndSpanMomentRules)
{
    // 2450 mm and 2450.6 mm (rounded to 2451) both end at station 2400.
    for (float length : {2450.0f, 2450.6f}) {
        auto job = member(length, 0, 3);
        job->MemberEndMoment.set(1, 1, 5e6f);
        buildForceDiagrams(*job);
        EXPECT_FLOAT_EQ(job->StationMoment(1, 2400), 5);
        EXPECT_FLOAT_EQ(job->StationMoment(1, 2500), 0) << "no station beyond the rounded length";
    }

    // A point load at 1500 mm changes the shear from station 1600 on.
    auto job = member(3000, 0, 3);
    job->EndShearA.set(1, 1, 0);
    job->NP.set(1, 1);
    job->LX.set(1, 1, 10);
    job->C50.set(1, 1, 1500);
    job->DLP.set(1, 1, 1);
    job->EndLoadForceV.set(1, 1, -10000);
    buildForceDiagrams(*job);
    const float before = job->StationShear(1, 1500);
    EXPECT_FLOAT_EQ(job->StationShear(1, 1600), before - 16);
    EXPECT_FLOAT_EQ(job->SpanMomentPos[1], 1600) << "the first station where the shear is below zero";

    // Shear positive everywhere: the span moment is the left-end moment at position 0.
    auto positive = member(3000, 0, 3);
    positive->EndLoadForceV.set(1, 1, -20000);
    positive->MemberEndMoment.set(1, 1, -7e6f);
    positive->LastComparedShear = 1;
    buildForceDiagrams(*positive);
    EXPECT_FLOAT_EQ(positive->SpanMomentPos[1], 0);
    EXPECT_FLOAT_EQ(positive->SpanMoment[1], -7);
}

TEST(ForceDiagrams, DesignMomentTakesALargerSpanMoment)
{
    const struct {
        float left, right, span, design;
    } cases[] = {{-40, 40, 55, 55}, {-40, 40, 30, -40}, {10, -25, 0, -25}, {-5, 3, -5.5f, -5.5f}};
    for (const auto& c : cases) {
        auto job = member(6000, 0);
        job->EndMomentKNm.set(1, 1, c.left);
        job->EndMomentKNm.set(1, 2, c.right);
        job->SpanMoment.set(1, c.span);
        chooseDesignActions(*job);
        EXPECT_FLOAT_EQ(job->DesignMoment[1], c.design) << c.left << " " << c.right << " " << c.span;
    }
}

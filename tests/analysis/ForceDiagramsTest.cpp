#include "analysis/ForceDiagrams.h"
#include "design/DesignActions.h"
#include "model/FrameJob.h"
#include "support/FrameBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace kestro;
using test::jointAt;

namespace {

/// One horizontal member between joints 1 and 2, `length` mm long.
std::unique_ptr<FrameJob> member(float length, float w, int dlw = 1)
{
    auto job = test::buildFrame({jointAt(0, 0), jointAt(0, 0)}, {{1, 2, w, dlw, 0, 0}}, 1, test::Geometry::Unset);
    job->LENMM.set(1, length);
    return job;
}

} // namespace

TEST(ForceDiagrams, HorizontalMemberWorkedExample)
{
    // 6 m, 10 kN/m, factor 1.6: end terms -48000 N, end moments -/+48e6 N*mm.
    auto job = member(6000, 10);
    for (int j : {1, 2}) job->results().EndLoadForceV.set(1, j, -48000);
    job->results().MemberEndMoment.set(1, 1, -48e6f);
    job->results().MemberEndMoment.set(1, 2, 48e6f);
    job->results().EndMomentKNm.set(1, 1, -48);
    job->results().EndMomentKNm.set(1, 2, 48);
    buildForceDiagrams(*job);
    EXPECT_FLOAT_EQ(job->results().EndShearA(1, 1), 48);
    EXPECT_FLOAT_EQ(job->results().EndShearB(1, 1), 0);
    EXPECT_FLOAT_EQ(job->results().StationShear(1, 1000), 48 - 16);
    EXPECT_FLOAT_EQ(job->results().StationShear(1, 3000), 0);
    EXPECT_FLOAT_EQ(job->results().SpanMomentPos[1], 3000);
    EXPECT_FLOAT_EQ(job->results().SpanMoment[1], 24);

    formEndShears(*job);
    chooseDesignActions(*job);
    EXPECT_FLOAT_EQ(job->results().DesignMoment[1], -48) << "equal end magnitudes take the left value";
    EXPECT_FLOAT_EQ(job->results().DesignShear[1], 48);
}

TEST(ForceDiagrams, StationsPointLoadsAndSpanMomentRules)
{
    // 2450 mm and 2450.6 mm (rounded to 2451) both end at station 2400.
    for (float length : {2450.0f, 2450.6f}) {
        auto job = member(length, 0, 3);
        // Pure bending: equal and opposite end moments, no end shear.
        job->results().MemberEndMoment.set(1, 1, 5e6f);
        job->results().MemberEndMoment.set(1, 2, -5e6f);
        buildForceDiagrams(*job);
        EXPECT_FLOAT_EQ(job->results().StationMoment(1, 2400), 5);
        EXPECT_FLOAT_EQ(job->results().StationMoment(1, 2500), 0) << "no station beyond the rounded length";
    }

    // A point load at 1500 mm changes the shear from station 1600 on.
    auto job = member(3000, 0, 3);
    job->results().EndShearA.set(1, 1, 0);
    job->NP.set(1, 1);
    job->LX.set(1, 1, 10);
    job->C50.set(1, 1, 1500);
    job->DLP.set(1, 1, 1);
    job->results().EndLoadForceV.set(1, 1, -10000);
    buildForceDiagrams(*job);
    const float before = job->results().StationShear(1, 1500);
    EXPECT_FLOAT_EQ(job->results().StationShear(1, 1600), before - 16);
    EXPECT_FLOAT_EQ(job->results().SpanMomentPos[1], 1500)
        << "the station before the change of sign: its moment is larger";

    // Shear positive everywhere: the span moment is the left-end moment at position 0.
    auto positive = member(3000, 0, 3);
    positive->results().EndLoadForceV.set(1, 1, -20000);
    positive->results().MemberEndMoment.set(1, 1, -7e6f);
    positive->results().LastComparedShear = 1;
    buildForceDiagrams(*positive);
    EXPECT_FLOAT_EQ(positive->results().SpanMomentPos[1], 0);
    EXPECT_FLOAT_EQ(positive->results().SpanMoment[1], -7);
}

TEST(ForceDiagrams, DesignMomentTakesALargerSpanMoment)
{
    const struct {
        float left, right, span, design;
    } cases[] = {{-40, 40, 55, 55}, {-40, 40, 30, -40}, {10, -25, 0, -25}, {-5, 3, -5.5f, -5.5f}};
    for (const auto& c : cases) {
        auto job = member(6000, 0);
        job->results().EndMomentKNm.set(1, 1, c.left);
        job->results().EndMomentKNm.set(1, 2, c.right);
        job->results().SpanMoment.set(1, c.span);
        chooseDesignActions(*job);
        EXPECT_FLOAT_EQ(job->results().DesignMoment[1], c.design) << c.left << " " << c.right << " " << c.span;
    }
}

namespace {

/// One member with its end-force terms and end moments set as the analysis
/// would leave them, so the diagrams do not depend on the earlier stages.
struct DiagramCase {
    const char* name;
    float length, angle;        ///< mm, radians
    float w;                    ///< kN/m
    int dlw;
    float factor;
    float pointLoad, at;        ///< kN (0: none), mm from the left joint
    float forceV1, forceV2;     ///< EndLoadForceV, N
    float moment1, moment2;     ///< MemberEndMoment, kNm
    bool cantilever;
    float shear1, shear2;       ///< expected EndShear, kN
    float spanMoment, spanPos;  ///< expected; spanPos < 0: not checked
};

std::unique_ptr<FrameJob> diagramJob(const DiagramCase& c)
{
    auto job = member(c.length, c.w, c.dlw);
    job->LoadFactor = c.factor;
    job->AMS.set(1, c.angle);
    job->CantileverMember.set(1, c.cantilever ? 1 : 0);
    if (c.pointLoad != 0) {
        job->NP.set(1, 1);
        job->LX.set(1, 1, c.pointLoad);
        job->C50.set(1, 1, c.at);
        job->DLP.set(1, 1, 1);
    }
    job->results().EndLoadForceV.set(1, 1, c.forceV1);
    job->results().EndLoadForceV.set(1, 2, c.forceV2);
    job->results().MemberEndMoment.set(1, 1, c.moment1 * 1e6f);
    job->results().MemberEndMoment.set(1, 2, c.moment2 * 1e6f);
    return job;
}

} // namespace

TEST(ForceDiagrams, EndShearsStationsAndSpanMomentOfLoadedMembers)
{
    const float rafter = std::atan(0.5f); // 4 m run, 2 m rise: c = 0.894
    const DiagramCase cases[] = {
        // End span of three equal 5 m spans, 30 kN/m factored 1.6, 156 kNm over the inner support.
        {"end span", 5000, 0, 30, 1, 1.6f, 0, 0, -120000, -120000, 0, 156, false, 88.8f, 151.2f, 82.08f, -1},
        // A cantilever's end terms are its static end forces: no couple added.
        {"cantilever 2 m, 8 kN/m", 2000, 0, 8, 1, 1, 0, 0, -16000, 0, -16, 0, true, 16, 0, 0, 2000},
        // The uniform load falls across the member by w·x·c².
        {"4.47 m rafter", 4472.136f, rafter, 8, 1, 1.6f, 0, 0, -25600, -25600, 0, 10.9f, false, 20.46f, 25.34f,
         20.44f, 2000},
        // Without a uniform load the moment still grows with the end shear.
        {"simply supported, DLW 0, 80 kN at midspan", 6000, 0, 0, 0, 1, 80, 3000, -40000, -40000, 0, 0, false, 40, 40,
         120, 3000},
        // PL/8: the walk takes the station before the change of sign when its moment lies further out.
        {"fixed ends, 160 kN at midspan", 6000, 0, 0, 1, 1, 160, 3000, -80000, -80000, -120, 120, false, 80, 80, 120,
         3000},
        {"fixed ends, 160 kN uplift at midspan", 6000, 0, 0, 1, 1, -160, 3000, 80000, 80000, 120, -120, false, -80,
         -80, -120, 3000},
        // Propped cantilever, w = 10 kN/m on 8 m, fixed-end moment wL²/8 = 80 kNm (AISC Steel Construction
        // Manual, Table 3-23 case 12): reactions 5wL/8 = 50 and 3wL/8 = 30 kN, span moment 9wL²/128 = 45 kNm
        // at 3L/8 = 3000 mm from the pinned end; held at either end.
        {"propped, fixed at the left", 8000, 0, 10, 1, 1, 0, 0, -40000, -40000, -80, 0, false, 50, 30, 45, 5000},
        {"propped, fixed at the right", 8000, 0, 10, 1, 1, 0, 0, -40000, -40000, 0, 80, false, 30, 50, 45, 3000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto job = diagramJob(c);
        buildForceDiagrams(*job);
        formEndShears(*job);
        EXPECT_NEAR(job->results().EndShear(1, 1), c.shear1, 0.01);
        EXPECT_NEAR(job->results().EndShear(1, 2), c.shear2, 0.01);
        EXPECT_NEAR(job->results().SpanMoment[1], c.spanMoment, 0.01);
        if (c.spanPos >= 0) {
            EXPECT_EQ(job->results().SpanMomentPos[1], c.spanPos);
        }

        // The span moment is the extreme station moment between the supports, in its own sense.
        const long last = lastStation(*job, 1);
        for (long x = 0; x <= last; x += 100) {
            const float at = job->results().StationMoment(1, x);
            if (c.spanMoment >= 0) {
                EXPECT_GE(job->results().SpanMoment[1], at - 1e-3f) << "station " << x;
            } else {
                EXPECT_LE(job->results().SpanMoment[1], at + 1e-3f) << "station " << x;
            }
        }
        // The diagram closes on the right end's shear and moment.
        if (std::fmod(c.length, 100.0f) == 0) {
            EXPECT_NEAR(job->results().StationShear(1, last), -c.shear2, 0.01);
            EXPECT_NEAR(job->results().StationMoment(1, last), -c.moment2, 0.01);
        }
    }
}

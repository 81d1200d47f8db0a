#include "DrawingTestSupport.h"

#include "analysis/exact/CriticalLoad.h"
#include "drawing/DeflectedShape.h"
#include "model/FrameJob.h"
#include "support/CombinedPortal.h"
#include "support/FrameBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kestro;
using test::fixedSupportAt;
using test::jointAt;

TEST(DeflectedShape, AMemberBendsThroughItsEndsMovementsAndSlopes)
{
    // A 4 m beam: its right end moves 2 mm down; then its left end turns 0.001 rad clockwise as well.
    auto job = test::buildFrame({jointAt(0, 0), jointAt(4, 0)}, {{1, 2}});
    job->results().TotalDispY.set(2, -2);
    auto points = deflectedMember(*job, 1, 1.0, 4);
    ASSERT_EQ(points.size(), 5u);
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_NEAR(points[i].x, static_cast<double>(i), 1e-12);
    EXPECT_NEAR(points[0].y, 0, 1e-12);
    EXPECT_NEAR(points[4].y, -0.002, 1e-12);
    // Held level at both ends: the cubic's S between them, half way down at the middle.
    EXPECT_NEAR(points[2].y, -0.001, 1e-12);

    job->results().TotalDispY.set(2, 0);
    job->results().TotalRotation.set(1, 0.001);
    points = deflectedMember(*job, 1, 1.0, 4);
    // Clockwise at the left end: the beam dips on leaving it, as L t (1-t)^2 times the slope.
    EXPECT_NEAR(points[1].y, -0.001 * 4 * 0.25 * 0.75 * 0.75, 1e-9); // the rotation is held as a float
    EXPECT_NEAR(points[4].y, 0, 1e-12);
}

TEST(DeflectedShape, TheLargestMovementIsDrawnAsATenthOfTheFrame)
{
    // A 3 m column and a 6 m beam; the knee sways 5 mm.
    auto job = test::buildFrame({fixedSupportAt(0, 0), jointAt(0, 3), fixedSupportAt(6, 3)}, {{1, 2}, {2, 3}});
    job->results().TotalDispX.set(2, 5);
    const DeflectionScale scale = deflectionScale(*job, 1, 2);
    EXPECT_NEAR(scale.largestMm, 5, 1e-9);
    EXPECT_NEAR(scale.factor * scale.largestMm, DrawnMovementShare * 6000, 1e-6);
    EXPECT_NEAR(scale.x, 0 + 0.6, 1e-9);
    EXPECT_NEAR(scale.y, 3, 1e-9);

    job->results().TotalDispX.set(2, 0);
    EXPECT_EQ(deflectionScale(*job, 1, 2).member, 0) << "nothing moves: nothing to enlarge";
}

TEST(BuckledShape, IsDrawnLikeTheDeflectionsAndNamesItsFactorOrWhyThereIsNone)
{
    // A 4 m flagpole whose top sways in the buckled shape: drawn as a tenth of the frame.
    test::Drawing d(test::buildFrame({fixedSupportAt(0, 0), jointAt(0, 4)}, {{1, 2}}));
    FrameResults& r = d.job->results();
    r.CriticalLoad = FrameResults::CriticalLoadState::Found;
    r.CriticalLoadFactor = 2.5;
    r.BucklingX.set(2, 1);
    r.BucklingRotation.set(2, 1.0 / 4000 * 1.5);
    const DeflectionScale scale = deflectionScale(*d.job, 1, 1, {r, true});
    EXPECT_NEAR(scale.largestMm * scale.factor, DrawnMovementShare * 4000, 1e-6);
    EXPECT_EQ(deflectionScale(*d.job, 1, 1).member, 0) << "the deflections are another thing";
    d.draw(BuckledPlot, 1, 1);
    EXPECT_NE(d.title().find("Buckled Shape;length scale =1:"), std::string::npos) << d.title();
    EXPECT_NE(d.title().find(";elastic critical load factor 2.50;"), std::string::npos) << d.title();
    EXPECT_GT(d.count(colors::LightBlue), 10);

    const struct {
        FrameResults::CriticalLoadState state;
        const char* words;
    } none[] = {{FrameResults::CriticalLoadState::NotSought, ";none: the exact and second-order analyses find the buckled shape"},
                {FrameResults::CriticalLoadState::None, ";none: no member is in compression"}};
    for (const auto& c : none) {
        test::Drawing plain(test::buildFrame({fixedSupportAt(0, 0), jointAt(0, 4)}, {{1, 2}}));
        plain.job->results().CriticalLoad = c.state;
        plain.job->results().CriticalLoadNote = "no member is in compression";
        plain.draw(BuckledPlot, 1, 1);
        EXPECT_NE(plain.title().find(c.words), std::string::npos) << plain.title();
        EXPECT_EQ(plain.count(colors::LightBlue), 0);
    }
}

TEST(BuckledShape, OfTheEnvelopeIsTheCombinationWithTheSmallestFactor)
{
    test::CombinedPortalRun p(AnalysisKind::Exact);
    ASSERT_TRUE(p.run.done);
    FrameJob& job = p.run.job;
    ScriptedDialogs dialogs;
    DrawingSurface surface;
    DrawingState state;
    drawRequest(job, dialogs, surface, state, {BuckledPlot, 1, 3, 1});
    const std::string smallest = criticalLoadValue(job.resultsOf(0).CriticalLoadFactor);
    EXPECT_NE(surface.labelText("Label1").find("factor " + smallest + " (combination ULS 1, the smallest)"),
              std::string::npos)
        << surface.labelText("Label1");
    // A combination chosen draws its own.
    job.selectLoadSet(2);
    state.loadSet = 2;
    drawRequest(job, dialogs, surface, state, {BuckledPlot, 1, 3, 1});
    EXPECT_NE(surface.labelText("Label1").find("factor " + criticalLoadValue(job.resultsOf(2).CriticalLoadFactor) + ";"),
              std::string::npos)
        << surface.labelText("Label1");
}

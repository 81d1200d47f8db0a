#include "analysis/SectionProperties.h"
#include "AnalysisFixtures.h"

#include <gtest/gtest.h>

using namespace kestro;
using test::jointAt;

TEST(SectionProperties, MinimumDimensionsTable)
{
    // rib 199 -> 200, 200 stays, 0 -> 200; a flange narrower than the rib is widened;
    // a 10 m member 400 deep is analysed 500 deep.
    const struct {
        float length, depth, rib, topFlange;
        float depthAfter, ribAfter, topFlangeAfter;
    } cases[] = {
        {6000, 400, 199, 0, 400, 200, 200},
        {6000, 400, 200, 0, 400, 200, 200},
        {6000, 400, 0, 0, 400, 200, 200},
        {6000, 400, 200, 100, 400, 200, 200},
        {10000, 400, 300, 900, 500, 300, 900},
    };
    for (const auto& c : cases) {
        auto job = test::buildFrame({jointAt(0, 0), jointAt(c.length / 1000, 0)}, {{1, 2}});
        job->HCDA.set(1, c.depth);
        job->BRDA.set(1, c.rib);
        job->TFWDA.set(1, c.topFlange);
        assignInitialSections(*job, /*fromDatabase=*/true);
        EXPECT_FLOAT_EQ(job->HCDA[1], c.depthAfter);
        EXPECT_FLOAT_EQ(job->BRDA[1], c.ribAfter);
        EXPECT_FLOAT_EQ(job->TFWDA[1], c.topFlangeAfter);
        EXPECT_FLOAT_EQ(job->BFWDA[1], c.ribAfter);
        EXPECT_DOUBLE_EQ(job->ConcreteModulus, 13300);
    }
}

TEST(SectionProperties, ConcreteStiffnessFromSinglePrecisionParts)
{
    // The rectangular example: I = 200*300^3/12 about mid-depth. The flanged
    // section's top and bottom parts are each held in single precision before
    // they are added: 1066666688 + 505208320 gives I = 1571875072, where one
    // rounding of the whole sum would give 1571874944.
    const struct {
        float depth, rib, topWidth, topDepth, bottomWidth, bottomDepth;
        float area, kr, ks;
    } cases[] = {
        {300, 200, 200, 0, 200, 0, 60000, 997500000.0f, 133000},
        {400, 200, 200, 0, 400, 125, 105000, 3484323072.0f, 232750},
    };
    for (const auto& c : cases) {
        auto job = test::buildFrame({jointAt(0, 0), jointAt(6, 0)}, {{1, 2}});
        job->HCDA.set(1, c.depth);
        job->BRDA.set(1, c.rib);
        job->TFWDA.set(1, c.topWidth);
        job->TFDDA.set(1, c.topDepth);
        job->BFWDA.set(1, c.bottomWidth);
        job->BFDDA.set(1, c.bottomDepth);
        computeConcreteSection(*job, 1, 13300);
        EXPECT_EQ(job->AREM[1], c.area) << c.depth;
        EXPECT_EQ(job->KR[1], c.kr) << c.depth;
        EXPECT_EQ(job->KS[1], c.ks) << c.depth;
    }
}

TEST(SectionProperties, ConcreteWorkedExample)
{
    // 6 m member, 250 deep, 150 rib, no flanges: raised to 300 x 200.
    FrameJob job;
    job.NM = 1;
    job.CONCD = 1;
    job.reset(1, 2);
    job.LENMM.set(1, 6000);
    job.HCDA.set(1, 250);
    job.BRDA.set(1, 150);
    assignInitialSections(job, /*fromDatabase=*/true);
    EXPECT_FLOAT_EQ(job.HCDA[1], 300);
    EXPECT_FLOAT_EQ(job.BRDA[1], 200);
    EXPECT_FLOAT_EQ(job.TFWDA[1], 200);
    EXPECT_FLOAT_EQ(job.AREM[1], 60000);
    EXPECT_FLOAT_EQ(job.KR[1], 9.975e8f);
    EXPECT_FLOAT_EQ(job.KS[1], 133000);
}

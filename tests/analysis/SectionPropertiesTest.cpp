#include "AnalysisFixtures.h"
#include "analysis/SectionProperties.h"
#include "support/TestStore.h"

#include <gtest/gtest.h>

using namespace kestro;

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
    test::TestStore t;
    for (const auto& c : cases) {
        auto job = test::buildFrame({{0, 0}, {c.length / 1000, 0}}, {{1, 2}});
        job->HCDA.set(1, c.depth);
        job->BRDA.set(1, c.rib);
        job->TFWDA.set(1, c.topFlange);
        assignInitialSections(*job, t.store, /*fromDatabase=*/true);
        EXPECT_FLOAT_EQ(job->HCDA[1], c.depthAfter);
        EXPECT_FLOAT_EQ(job->BRDA[1], c.ribAfter);
        EXPECT_FLOAT_EQ(job->TFWDA[1], c.topFlangeAfter);
        EXPECT_FLOAT_EQ(job->BFWDA[1], c.ribAfter);
        EXPECT_DOUBLE_EQ(job->ConcreteModulus, 13300);
    }
}

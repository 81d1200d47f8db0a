#include "store/SteelCatalogueData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kestro {
namespace {

TEST(SteelCatalogueData, HoldsEveryOptionAndItemExactlyOnce)
{
    const auto& rows = builtInSteelCatalogue();
    ASSERT_EQ(rows.size(), 75u);

    int seen[3][25] = {};
    for (const auto& r : rows) {
        ASSERT_TRUE(r.opt >= 1 && r.opt <= 3) << r.name;
        ASSERT_TRUE(r.ite >= 1 && r.ite <= 25) << r.name;
        ++seen[r.opt - 1][r.ite - 1];
    }
    for (int o = 0; o < 3; ++o)
        for (int i = 0; i < 25; ++i)
            EXPECT_EQ(seen[o][i], 1) << "option " << o + 1 << " item " << i + 1;
}

// A higher item must be a stronger section, whatever order the rows are in.
TEST(SteelCatalogueData, StrengthRisesWithItemWithinEachOption)
{
    const CatalogueRow* byPos[3][25] = {};
    for (const auto& r : builtInSteelCatalogue())
        if (r.opt >= 1 && r.opt <= 3 && r.ite >= 1 && r.ite <= 25) byPos[r.opt - 1][r.ite - 1] = &r;

    const char* prefix[3] = {"ub ", "uc ", "shs "};
    for (int o = 0; o < 3; ++o) {
        for (int i = 0; i < 25; ++i) {
            const CatalogueRow* r = byPos[o][i];
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(std::string(r->name).rfind(prefix[o], 0), 0u) << r->name;
            // Z = 2I/h for these doubly symmetric shapes; catches a row typed in the wrong units.
            EXPECT_NEAR(2.0 * r->inertia / r->depth / r->modulus, 1.0, 0.02) << r->name;
            if (i == 0) continue;
            const CatalogueRow* prev = byPos[o][i - 1];
            EXPECT_GT(r->modulus, prev->modulus) << r->name << " after " << prev->name;
            EXPECT_GT(r->area, prev->area) << r->name << " after " << prev->name;
        }
    }
}

}  // namespace
}  // namespace kestro

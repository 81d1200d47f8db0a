#include "store/SteelCatalogueData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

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
            // The top of the hollow sections is ordered by modulus: 400x400x10 and 400x400x12.5 have less area.
            const bool areaMayFall = o == 2 && (i == 18 || i == 21);
            if (!areaMayFall) {
                EXPECT_GT(r->area, prev->area) << r->name << " after " << prev->name;
            }
        }
    }
}

// The selection steps along (1,1..17) and then forks into (2,18..21) or
// (3,18..25): a member outgrowing a section never lands on a weaker one.
TEST(SteelCatalogueData, SelectionChainsRiseInModulus)
{
    const CatalogueRow* byPos[4][26] = {};
    for (const auto& r : builtInSteelCatalogue()) byPos[r.opt][r.ite] = &r;
    for (int branch : {2, 3}) {
        std::vector<const CatalogueRow*> chain;
        for (int i = 1; i <= 17; ++i) chain.push_back(byPos[1][i]);
        for (int i = 18; i <= (branch == 2 ? 21 : 25); ++i) chain.push_back(byPos[branch][i]);
        for (std::size_t k = 1; k < chain.size(); ++k)
            EXPECT_GT(chain[k]->modulus, chain[k - 1]->modulus)
                << chain[k]->name << " after " << chain[k - 1]->name << " in branch " << branch;
    }
}

}  // namespace
}  // namespace kestro

// The combinations the program writes for a job's cases: the limit-state and
// European rules for concrete, working loads for steel, serviceability beside.
#include "model/CombinationRules.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace kestro;

namespace {

/// "ULS 1 alternate: G 1.4/1, Q 1.6" — each factor with its unloaded one.
std::vector<std::string> shown(const JobLoading& l, const std::vector<LoadCombination>& combinations)
{
    std::vector<std::string> out;
    for (const auto& c : combinations) {
        std::ostringstream text;
        // A pattern name is added only when the pattern is not None.
        text << c.name << (c.pattern != LoadPattern::None ? std::string(" ") + patternName(c.pattern) : "") << ":";
        for (std::size_t i = 0; i < c.factors.size(); ++i) {
            // loadCase counts from 1, so 1 is taken off to index the cases.
            text << (i ? ", " : " ") << l.cases[static_cast<std::size_t>(c.factors[i].loadCase - 1)].name << " "
                 << c.factors[i].factor;
            // The unloaded factor follows a slash only when one is set.
            if (c.factors[i].unloaded) text << "/" << *c.factors[i].unloaded;
        }
        out.push_back(text.str());
    }
    return out;
}

} // namespace

TEST(CombinationRules, ConcreteAndSteelJobsGetTheirCodesCombinations)
{
    JobLoading l;
    // One patterned imposed case and two wind cases, so each wind case gets its own set of
    // combinations.
    l.cases = {{"G", CaseKind::Permanent, false}, {"Q", CaseKind::Imposed, true}, {"W1", CaseKind::Wind, false},
               {"W2", CaseKind::Wind, false}};
    // With 1 as the second argument, 12 ultimate combinations come first, then 5 serviceability
    // ones.
    l.combinations = combinationRules(l, 1);
    EXPECT_EQ(shown(l, l.combinations),
              (std::vector<std::string>{
                  "ULS 1 alternate: G 1.4/1, Q 1.6", "ULS 2 adjacent: G 1.4/1, Q 1.6", "ULS 3: G 1.4, W1 1.4",
                  "ULS 4: G 1, W1 1.4", "ULS 5: G 1.2, Q 1.2, W1 1.2", "ULS 6: G 1.4, W2 1.4", "ULS 7: G 1, W2 1.4",
                  "ULS 8: G 1.2, Q 1.2, W2 1.2", "ULS 9: G 1.35/1, Q 1.5, W1 0.9", "ULS 10: G 1.35/1, Q 1.5, W2 0.9",
                  "ULS 11: G 1.35/1, Q 1.05, W1 1.5", "ULS 12: G 1.35/1, Q 1.05, W2 1.5", "SLS 1: G 1, Q 1",
                  "SLS 2: G 1, W1 1", "SLS 3: G 1, Q 1, W1 1", "SLS 4: G 1, W2 1", "SLS 5: G 1, Q 1, W2 1"}));
    // The generated combinations pass loadingProblems with the same second argument.
    EXPECT_TRUE(loadingProblems(l, 1).empty());
    // EXPECT_EQ compares doubles exactly, so the factor must equal the literal 1.05, not merely
    // come near it.
    EXPECT_EQ(l.combinations[10].factors[1].factor, 1.05) << "written as the decimal, for the job file";

    // With 3, every factor is 1, and the ultimate combinations repeat the serviceability ones.
    l.combinations = combinationRules(l, 3);
    EXPECT_EQ(shown(l, l.combinations),
              (std::vector<std::string>{"ULS 1: G 1, Q 1", "ULS 2: G 1, W1 1", "ULS 3: G 1, Q 1, W1 1",
                                        "ULS 4: G 1, W2 1", "ULS 5: G 1, Q 1, W2 1", "SLS 1: G 1, Q 1",
                                        "SLS 2: G 1, W1 1", "SLS 3: G 1, Q 1, W1 1", "SLS 4: G 1, W2 1",
                                        "SLS 5: G 1, Q 1, W2 1"}));
}

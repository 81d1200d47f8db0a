// Printed lines are cut at blanks, never inside a word that fits a line.
#include "dialogs/LineWrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestro;

TEST(LineWrap, LongLinesAreCutAtBlanksAndOverlongWordsAtTheWidth)
{
    const struct {
        std::string line;
        std::size_t columns;
        std::vector<std::string> pieces;
    } cases[] = {
        {"", 10, {""}},
        {"short", 10, {"short"}},
        {"exactly ten", 11, {"exactly ten"}},
        {"moment distribution results", 14, {"moment", "distribution", "results"}},
        {"ab cd", 2, {"ab", "cd"}},                        // a blank just past the width ends a full line
        {"abcdefghijkl mn", 5, {"abcde", "fghij", "kl mn"}}, // a word longer than a line is cut at the width
        {"SPAN MOMENT 55HOGGING   if negative", 20, {"SPAN MOMENT", "55HOGGING   if", "negative"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> pieces;
        for (const auto& [from, count] :
             wrapAtBlanks(c.line.size(), c.columns, [&](std::size_t i) { return c.line[i] == ' '; }))
            pieces.push_back(c.line.substr(from, count));
        EXPECT_EQ(pieces, c.pieces) << c.line;
    }
}

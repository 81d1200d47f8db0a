/*
 * Checks ChunkedText, which gathers text and passes it to a callback in pieces of about the given
 * size. Decimals are rounded to the given places and lose trailing zeros. Once the callback
 * refuses a piece, the writer stays failed and finish reports false.
 */
#include "drawing/ChunkedText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace kestro;

TEST(ChunkedText, DecimalsAreRoundedAndWrittenWithoutTheZerosTheyEndIn)
{
    const struct {
        double value;
        int places;
        const char* text;
    } cases[] = {
        {0, 3, "0"},
        {-0.0, 2, "0"},
        {-0.0004, 3, "0"},
        {12.5, 3, "12.5"},
        {-3, 2, "-3"},
        {0.125, 3, "0.125"},
        {0.0625, 3, "0.063"},
        {1.005, 2, "1"},
        {133.33333333333334, 2, "133.33"},
        {-0.05, 2, "-0.05"},
        {296.328125, 4, "296.3281"},
        {158749.99999, 3, "158750"},
        {1e300, 3, "1e+300"},
    };
    for (const auto& c : cases) {
        std::string written;
        ChunkedText out([&](std::string_view piece) {
            written += piece;
            return true;
        });
        out.decimal(c.value, c.places);
        ASSERT_TRUE(out.finish());
        EXPECT_EQ(written, c.text) << c.value << " to " << c.places;
        // Read back, it is the number to within half of its last place.
        if (std::fabs(c.value) < 1e15) {
            EXPECT_LE(std::fabs(std::stod(written) - c.value), 0.5 * std::pow(10, -c.places) + 1e-12);
        }
    }
}

TEST(ChunkedText, GoesOutInLargePiecesAndTellsOfOneRefused)
{
    std::string written;
    int pieces = 0, refuseFrom = 1 << 30;
    ChunkedText out(
        [&](std::string_view piece) {
            if (++pieces >= refuseFrom) return false;
            written += piece;
            return true;
        },
        100);
    for (int i = 0; i < 50; ++i) out << "line " << i << '\n';
    EXPECT_LT(pieces, 5) << "about one piece a hundred characters";
    ASSERT_TRUE(out.finish());
    EXPECT_EQ(written.substr(0, 14), "line 0\nline 1\n");
    EXPECT_EQ(written.size(), 390u);

    // The next piece is refused. 150 characters exceed the 100-character size, so writing them
    // forces a hand-over that fails; later writes and finish keep reporting the failure.
    refuseFrom = pieces + 1;
    out << std::string(150, 'x');
    EXPECT_TRUE(out.failed());
    out << "more";
    EXPECT_FALSE(out.finish());
}

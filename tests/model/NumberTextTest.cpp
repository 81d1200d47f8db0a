/*
 * Pins how numbers are printed and how typed numbers are parsed. Floats print with up to seven
 * significant digits and switch to an E exponent from 1E+07 and below 0.0001, while doubles stay
 * fixed below 1E+15. Parsing gives no value for any text that is not one finite decimal number.
 */
#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kestro;

TEST(NumberText, SinglePrecisionDefaultForm)
{
    // Negative zero prints as 0, and 9999999 stays fixed while 1e7 turns to exponent form.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {40.0f, "40"},         {40.0f / 3.0f, "13.33333"}, {-12.5f, "-12.5"},     {0.0f, "0"},
        {-0.0f, "0"},          {1e7f, "1E+07"},            {9.975e8f, "9.975E+08"}, {1.2e-5f, "1.2E-05"},
        {0.0001f, "0.0001"},   {9999999.0f, "9999999"},    {0.5f, "0.5"},         {1.5714286f, "1.571429"},
        {-3.5e-7f, "-3.5E-07"}, {123456.7f, "123456.7"},   {90.0f, "90"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
}

TEST(NumberText, DoubleAndIntegerForms)
{
    // 0.1 + 0.2 is not exactly 0.3 as a double; the printed form rounds the difference away.
    EXPECT_EQ(formatNumber(0.1 + 0.2), "0.3");
    EXPECT_EQ(formatNumber(1e15), "1E+15");
    EXPECT_EQ(formatNumber(123456789012345.0), "123456789012345");
    EXPECT_EQ(formatNumber(static_cast<std::int16_t>(-7)), "-7");
    EXPECT_EQ(formatNumber(217), "217");
}

TEST(NumberText, ParsingGivesNoValueForBadText)
{
    // Rejected: blanks, a comma decimal, hex, infinities and NaN, an overflow to infinity, doubled
    // signs, a lone point or exponent, and two numbers in one text.
    for (const char* bad : {"", "   ", "abc", "1,5", "0x10", "inf", "nan", "1e999", "--1", ".", "1e", "3 4"})
        EXPECT_FALSE(parseNumber(bad).has_value()) << '"' << bad << '"';
    const struct {
        const char* text;
        double value;
    } good[] = {{" 42 ", 42}, {"-2.5", -2.5}, {".5", 0.5}, {"1E3", 1000}, {"+7", 7}, {"3.", 3}};
    // Surrounding spaces, a leading plus and a point at either end of the digits are all accepted.
    for (const auto& c : good) EXPECT_EQ(parseNumber(c.text), c.value) << c.text;
}

TEST(NumberText, WholeNumbersRoundHalfToEvenWithinRange)
{
    const struct {
        const char* text;
        std::optional<std::int16_t> value;
    } cases[] = {{"2.5", 2},      {"3.5", 4},     {"-2.5", -2}, {"0.5", 0},    {"1.5", 2},
                 {"32767", 32767}, {"32768", {}}, {"-32769", {}}, {"12.49", 12}, {"x", {}}};
    // Halves go to the even neighbour, so 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2; anything
    // outside -32768 .. 32767, or not a number, gives no value.
    for (const auto& c : cases) EXPECT_EQ(parseInt16(c.text), c.value) << c.text;
    // 1e39 exceeds the largest float, so parseFloat gives no value.
    EXPECT_FALSE(parseFloat("1e39").has_value());
    EXPECT_EQ(parseFloat("2.25"), 2.25f);
}

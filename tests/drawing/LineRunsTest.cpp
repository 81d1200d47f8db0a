#include "drawing/LineRuns.h"

#include <gtest/gtest.h>

using namespace kestro;

namespace {

DrawnLine line(double x1, double y1, double x2, double y2, Rgb color = colors::Black)
{
    return {x1, y1, x2, y2, color};
}

std::vector<std::vector<double>> shapes(const std::vector<LineRun>& runs)
{
    std::vector<std::vector<double>> out;
    for (const auto& run : runs) {
        out.emplace_back();
        for (const auto& p : run.points) out.back().insert(out.back().end(), {p.x, p.y});
    }
    return out;
}

} // namespace

TEST(LineRuns, StationLinesBecomeOnePolylinePerColourWithStraightStretchesJoined)
{
    // A member's line and its diagram, station by station, alternating as the drawings draw them.
    std::vector<DrawnLine> lines;
    for (int s = 0; s < 4; ++s) {
        lines.push_back(line(100.0 * s, 0, 100.0 * (s + 1), 0));
        lines.push_back(line(100.0 * s, s * s, 100.0 * (s + 1), (s + 1) * (s + 1), colors::LightBlue));
    }
    const auto runs = lineRuns(lines);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].color, colors::Black);
    EXPECT_EQ(shapes(runs), (std::vector<std::vector<double>>{{0, 0, 400, 0},
                                                               {0, 0, 100, 1, 200, 4, 300, 9, 400, 16}}));
}

TEST(LineRuns, GapsTurnsBackAndLeftOutLinesBreakARun)
{
    const auto drawnBelow1000 = [](const DrawnLine& l) { return l.x2 < 1000; };
    const struct {
        const char* what;
        std::vector<DrawnLine> lines;
        std::vector<std::vector<double>> expected;
    } cases[] = {
        {"a gap", {line(0, 0, 10, 0), line(20, 0, 30, 0)}, {{0, 0, 10, 0}, {20, 0, 30, 0}}},
        {"a turn back along the same line", {line(0, 0, 10, 0), line(10, 0, 5, 0)}, {{0, 0, 10, 0, 5, 0}}},
        {"a corner", {line(0, 0, 10, 0), line(10, 0, 10, 10)}, {{0, 0, 10, 0, 10, 10}}},
        {"a line left out", {line(0, 0, 10, 0), line(10, 0, 2000, 0), line(2000, 0, 2010, 0)},
         {{0, 0, 10, 0}}},
    };
    for (const auto& c : cases) EXPECT_EQ(shapes(lineRuns(c.lines, drawnBelow1000)), c.expected) << c.what;
}

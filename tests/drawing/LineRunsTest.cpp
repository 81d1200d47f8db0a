/*
 * Checks how drawn lines become polylines and how polylines are thinned. lineRuns chains lines of
 * one colour, each starting where the last ended, into runs; it joins straight continuations into
 * one stretch and breaks a run at a gap or at a line the filter leaves out. simplifyPolyline drops
 * points but keeps both ends, and keeps every original point within the tolerance of what is left.
 * The local helpers build lines and flatten runs into plain x, y lists, so whole shapes compare in
 * one check.
 */
#include "drawing/LineRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace kestro;

namespace {

// Black by default, so most cases need give only the coordinates.
DrawnLine line(double x1, double y1, double x2, double y2, Rgb color = colors::Black)
{
    return {x1, y1, x2, y2, color};
}

// Each run becomes one list x0, y0, x1, y1 and so on, in point order.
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
    // The black member segments all lie on y = 0 and merge into two points. The blue segments
    // follow s², so they bend at every station and keep all five points, though the two colours
    // alternate in the input.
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
    // Lines ending at x 1000 or beyond are left out. In the last case, that drops both the second
    // line (ending 2000) and the third (ending 2010), leaving the first alone.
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

namespace {

/// The distance of p from the polyline.
double distanceFrom(const LinePoint& p, const std::vector<LinePoint>& polyline)
{
    // Starts far above any distance, so the first segment always sets it.
    double nearest = 1e300;
    for (std::size_t i = 0; i + 1 < polyline.size(); ++i) {
        const LinePoint a = polyline[i], b = polyline[i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y, length = dx * dx + dy * dy;
        // Projects p onto segment a-b with t clamped to 0..1. A zero-length segment uses t = 0,
        // the distance to a.
        const double t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0;
        nearest = std::min(nearest, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
    }
    return nearest;
}

} // namespace

TEST(LineRuns, SimplifyingLeavesOutOnlyPointsWithinTheToleranceOfWhatIsKept)
{
    // A moment diagram's parabola of 60 stations; a wave over a row of 50
    // members' stations, longer than one piece of the simplification.
    std::vector<LinePoint> parabola, wave;
    // The parabola's peak, at s = 30, is 0.02 · 30 · 30 = 18 twips. A tolerance of 100 therefore
    // keeps only the ends, and 1e-6 keeps all 61 points.
    for (int s = 0; s <= 60; ++s) parabola.push_back({100.0 * s, 0.02 * s * (60 - s)});
    // 3001 points of amplitude 50, far more than one piece of the simplification covers.
    for (int s = 0; s <= 3000; ++s) wave.push_back({100.0 * s, 50 * std::sin(s * 0.1047)});
    const struct {
        const char* what;
        std::vector<LinePoint> points;
        double tolerance;
        std::size_t most, fewest;
    } cases[] = {
        {"below what the curve bends: all kept", parabola, 1e-6, 61, 61},
        {"a dot far larger than the curve: its ends", parabola, 100, 2, 2},
        {"a dot of a twip", parabola, 1, 20, 3},
        {"a row's wave in pieces", wave, 5, 1000, 300},
        {"a corner beyond the tolerance stays", {{0, 0}, {100, 0}, {100, 100}}, 10, 3, 3},
        {"a turn back along the line stays", {{0, 0}, {100, 0}, {50, 0}}, 10, 3, 3},
    };
    for (const auto& c : cases) {
        std::vector<LinePoint> kept = c.points;
        simplifyPolyline(kept, c.tolerance);
        EXPECT_LE(kept.size(), c.most) << c.what;
        EXPECT_GE(kept.size(), c.fewest) << c.what;
        // At least the two ends must survive, and they must be the original first and last points.
        ASSERT_GE(kept.size(), 2u) << c.what;
        EXPECT_EQ(kept.front().x, c.points.front().x) << c.what;
        EXPECT_EQ(kept.back().x, c.points.back().x) << c.what;
        double farthest = 0;
        for (const auto& p : c.points) farthest = std::max(farthest, distanceFrom(p, kept));
        // Every original point, not just the kept ones, must lie within the tolerance, with a
        // relative slack of 1e-9 for rounding.
        EXPECT_LE(farthest, c.tolerance * (1 + 1e-9)) << c.what;
    }
}

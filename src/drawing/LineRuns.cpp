#include "drawing/LineRuns.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kestro {
namespace {

/// Whether b lies on the straight line from a to c, between them.
bool onStraightStretch(const LinePoint& a, const LinePoint& b, const LinePoint& c)
{
    const double abx = b.x - a.x, aby = b.y - a.y, bcx = c.x - b.x, bcy = c.y - b.y;
    const double cross = abx * bcy - aby * bcx;
    const double dot = abx * bcx + aby * bcy;
    if (!(dot > 0)) return false;
    // Well inside a twip over the lengths a diagram has; squared, for a root
    // at every line of a large drawing costs more than joining them.
    const double ab = abx * abx + aby * aby, bc = bcx * bcx + bcy * bcy, squared = cross * cross;
    if (std::isfinite(ab * bc) && std::isfinite(squared)) return squared <= 1e-18 * ab * bc;
    return std::fabs(cross) <= 1e-9 * std::hypot(abx, aby) * std::hypot(bcx, bcy);
}

/// The square of p's distance from the segment a-b.
double squaredDistance(const LinePoint& p, const LinePoint& a, const LinePoint& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    double t = length > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey;
}

} // namespace

void eachLineRun(const std::vector<DrawnLine>& lines, const std::function<void(const LineRun&)>& take,
                 bool (*drawn)(const DrawnLine&))
{
    // The open run of each colour met so far; a drawing has a handful of colours.
    std::vector<LineRun> open;
    const auto close = [&take](LineRun& run) {
        if (run.points.size() >= 2) take(run);
        run.points.clear();
    };
    for (const auto& line : lines) {
        LineRun* run = nullptr;
        for (auto& candidate : open)
            if (candidate.color == line.color) run = &candidate;
        if (!run) {
            open.push_back(LineRun{line.color, {}});
            run = &open.back();
        }
        if (drawn && !drawn(line)) {
            close(*run);
            continue;
        }
        const LinePoint start{line.x1, line.y1}, end{line.x2, line.y2};
        auto& points = run->points;
        if (points.empty() || points.back().x != start.x || points.back().y != start.y) {
            close(*run);
            points.push_back(start);
        }
        if (points.size() >= 2 && onStraightStretch(points[points.size() - 2], points.back(), end)) points.back() = end;
        else points.push_back(end);
    }
    for (auto& run : open) close(run);
}

std::vector<LineRun> lineRuns(const std::vector<DrawnLine>& lines, bool (*drawn)(const DrawnLine&))
{
    std::vector<LineRun> runs;
    eachLineRun(lines, [&runs](const LineRun& run) { runs.push_back(run); }, drawn);
    return runs;
}

void simplifyPolyline(std::vector<LinePoint>& points, double tolerance)
{
    if (points.size() < 3 || !(tolerance > 0)) return;
    const double limit = tolerance * tolerance;
    std::vector<char> keep(points.size(), 0);
    keep.front() = keep.back() = 1;
    // Judged a piece of a few hundred points at a time, each piece's ends kept:
    // a run may reach over a whole row of members, and a wavy one of many
    // thousand points judged whole would cost the square of its points.
    constexpr std::size_t Piece = 256;
    std::vector<std::pair<std::size_t, std::size_t>> stretches;
    for (std::size_t from = 0; from + 1 < points.size(); from += Piece) {
        const std::size_t to = std::min(from + Piece, points.size() - 1);
        keep[to] = 1;
        stretches.emplace_back(from, to);
    }
    while (!stretches.empty()) {
        const auto [first, last] = stretches.back();
        stretches.pop_back();
        double farthest = -1;
        std::size_t at = first;
        for (std::size_t i = first + 1; i < last; ++i) {
            const double d = squaredDistance(points[i], points[first], points[last]);
            if (d > farthest) farthest = d, at = i;
        }
        if (!(farthest > limit)) continue;
        keep[at] = 1;
        if (at - first > 1) stretches.emplace_back(first, at);
        if (last - at > 1) stretches.emplace_back(at, last);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (keep[i]) points[kept++] = points[i];
    points.resize(kept);
}

} // namespace kestro

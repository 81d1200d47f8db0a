#include "drawing/LineRuns.h"

#include <cmath>

namespace kestro {
namespace {

/// Whether b lies on the straight line from a to c, between them.
bool onStraightStretch(const LinePoint& a, const LinePoint& b, const LinePoint& c)
{
    const double abx = b.x - a.x, aby = b.y - a.y, bcx = c.x - b.x, bcy = c.y - b.y;
    const double cross = abx * bcy - aby * bcx;
    const double dot = abx * bcx + aby * bcy;
    const double scale = std::hypot(abx, aby) * std::hypot(bcx, bcy);
    // Well inside a twip over the lengths a diagram has.
    return dot > 0 && std::fabs(cross) <= 1e-9 * scale;
}

} // namespace

std::vector<LineRun> lineRuns(const std::vector<DrawnLine>& lines, bool (*drawn)(const DrawnLine&))
{
    std::vector<LineRun> runs;
    // The open run of each colour met so far.
    std::vector<LineRun> open;
    const auto close = [&runs](LineRun& run) {
        if (run.points.size() >= 2) runs.push_back(std::move(run));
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
    return runs;
}

} // namespace kestro

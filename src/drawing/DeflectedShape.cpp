/*
 * Turns joint movements into the drawn points of each member's deflected shape. It also finds the
 * scale that makes the largest movement a fixed share of the frame's size. The overloads without
 * movements use the job's total results rather than the buckled ones. deflectionScale calls
 * deflectedMember twice per member, at factor 1 and factor 0, and compares the points at the same
 * positions.
 */
#include "drawing/DeflectedShape.h"

#include "model/FrameJob.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kestro {

JointMovements deflectionsOf(const FrameJob& job) { return {job.results(), false}; }

DeflectionScale deflectionScale(const FrameJob& job, int first, int last)
{
    return deflectionScale(job, first, last, deflectionsOf(job));
}

std::vector<FramePoint> deflectedMember(const FrameJob& job, int m, double factor, int segments)
{
    return deflectedMember(job, m, factor, deflectionsOf(job), segments);
}

DeflectionScale deflectionScale(const FrameJob& job, int first, int last, const JointMovements& movements)
{
    DeflectionScale out;
    double left = 0, right = 0, bottom = 0, top = 0;
    bool any = false;
    FramePoint where;
    // The range is clamped to members 1 to NM.
    for (int m = std::max(first, 1); m <= std::min<int>(last, job.NM); ++m) {
        // The members' points moved by their true movements, beside the points they moved from.
        const auto moved = deflectedMember(job, m, 1.0, movements);
        const auto still = deflectedMember(job, m, 0.0, movements);
        for (std::size_t i = 0; i < moved.size() && i < still.size(); ++i) {
            const FramePoint p = still[i];
            // The frame's extent is measured from the undeflected points only.
            left = any ? std::min(left, p.x) : p.x;
            right = any ? std::max(right, p.x) : p.x;
            bottom = any ? std::min(bottom, p.y) : p.y;
            top = any ? std::max(top, p.y) : p.y;
            any = true;
            const double mm = std::hypot(moved[i].x - p.x, moved[i].y - p.y) * 1000;
            if (std::isfinite(mm) && mm > out.largestMm) {
                out.largestMm = mm;
                out.member = m;
                where = p;
                out.x = moved[i].x - p.x;
                out.y = moved[i].y - p.y;
            }
        }
    }
    const double sizeMm = std::max(right - left, top - bottom) * 1000;
    // With no movement, or with a frame of no size, the default scale is returned.
    if (!(out.largestMm > 0 && sizeMm > 0)) return DeflectionScale{};
    // For example, a 10 m frame (10000 mm) whose largest movement is 20 mm gets a factor of 500
    // times the share.
    out.factor = DrawnMovementShare * sizeMm / out.largestMm;
    // Where the largest movement is drawn.
    out.x = where.x + out.x * out.factor;
    out.y = where.y + out.y * out.factor;
    return out;
}

std::vector<FramePoint> deflectedMember(const FrameJob& job, int m, double factor, const JointMovements& movements,
                                        int segments)
{
    std::vector<FramePoint> points;
    const int j1 = job.LJ[m], j2 = job.RJ[m];
    if (m < 1 || m > job.NM || j1 < 1 || j1 > job.NJ || j2 < 1 || j2 > job.NJ || segments < 1) return points;
    const double x1 = job.X[j1], y1 = job.Y[j1], x2 = job.X[j2], y2 = job.Y[j2];
    const double length = std::hypot(x2 - x1, y2 - y1); // m
    if (!(length > 0)) return points;
    const double c = (x2 - x1) / length, s = (y2 - y1) / length;
    // Movements in metres, rotations anticlockwise, all scaled alike.
    const FrameResults& r = movements.results;
    const auto end = [&](int j) {
        const double x = movements.buckled ? r.BucklingX[j] : r.TotalDispX[j];
        const double y = movements.buckled ? r.BucklingY[j] : r.TotalDispY[j];
        const double turn = movements.buckled ? r.BucklingRotation[j] : r.TotalRotation[j];
        // Each end's movement is scaled, divided by 1000 to metres, and turned into the member's
        // axes, with the rotation's sign reversed.
        const double dx = x * factor / 1000, dy = y * factor / 1000;
        return std::array<double, 3>{dx * c + dy * s, -dx * s + dy * c, -turn * factor};
    };
    const auto a = end(j1), b = end(j2);
    for (int i = 0; i <= segments; ++i) {
        const double t = static_cast<double>(i) / segments;
        // Straight along the member, a cubic across it through both ends' slopes.
        const double along = a[0] * (1 - t) + b[0] * t;
        // These are Hermite cubics. At t = 0.5, across is half of a[1] plus half of b[1], plus
        // length times (a[2] - b[2]) over 8.
        const double across = a[1] * (1 - 3 * t * t + 2 * t * t * t) + a[2] * length * (t - 2 * t * t + t * t * t) +
                              b[1] * (3 * t * t - 2 * t * t * t) + b[2] * length * (t * t * t - t * t);
        const double u = t * length + along;
        // The point lies u along the member from joint j1, then across along the normal (-s, c).
        points.push_back({x1 + u * c - across * s, y1 + u * s + across * c});
    }
    return points;
}

} // namespace kestro

#pragma once
// A drawing's lines as polylines for the picture writers: a diagram is drawn
// station by station as short lines, alternating with the member's own line,
// and written one by one they make pictures of hundreds of megabytes.
#include "drawing/DrawingSurface.h"

#include <functional>
#include <vector>

namespace kestro {

struct LinePoint {
    double x = 0, y = 0;
};

/// Connected lines of one colour.
struct LineRun {
    Rgb color;
    std::vector<LinePoint> points;
};

/// The lines as runs, each of one colour: a line that starts where the open
/// run of its colour ends continues it, any other starts a new one. A point
/// on a straight stretch between its neighbours is left out. Lines for which
/// `drawn` says no are left out and break their colour's run. Each run goes
/// to `take` as it ends, so that a writer holds one run of each colour, not
/// a copy of the drawing; the run is only lent.
void eachLineRun(const std::vector<DrawnLine>& lines, const std::function<void(const LineRun&)>& take,
                 bool (*drawn)(const DrawnLine&) = nullptr);

/// The same runs kept, in the order they were ended.
std::vector<LineRun> lineRuns(const std::vector<DrawnLine>& lines, bool (*drawn)(const DrawnLine&) = nullptr);

/// Leaves out the points of a polyline that lie within `tolerance` of the
/// polyline without them (Douglas-Peucker, a few hundred points at a time),
/// the ends always kept: a device that cannot tell such points apart draws
/// the same picture with fewer.
void simplifyPolyline(std::vector<LinePoint>& points, double tolerance);

} // namespace kestro

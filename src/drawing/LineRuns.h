#pragma once
// A drawing's lines as polylines for the picture writers: a diagram is drawn
// station by station as short lines, alternating with the member's own line,
// and written one by one they make pictures of hundreds of megabytes.
#include "drawing/DrawingSurface.h"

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
/// `drawn` says no are left out and break their colour's run. Runs come in
/// the order they were ended.
std::vector<LineRun> lineRuns(const std::vector<DrawnLine>& lines, bool (*drawn)(const DrawnLine&) = nullptr);

} // namespace kestro

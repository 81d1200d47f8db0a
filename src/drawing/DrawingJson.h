#pragma once
// The display list of the drawing window as JSON, for kestro-cli draw --json.
#include "drawing/DrawingSurface.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kestro {

/// What the JSON says about the drawing besides its display list.
struct DrawingSummary {
    nlohmann::json plot;               ///< the plot type, or "samples"
    std::optional<int> first, last;    ///< the member range after the drawing
    double scale = 1;
    std::vector<std::string> messages; ///< every message box shown, in order
};

/// {"annotations": [{joint or member, kind, marks, text, x, y}], "first",
///  "labels": {name: {left, text, top}}, "last", "lines": [{color, x1, x2, y1, y2}],
///  "messages": [...], "plot", "scale"}, indented by two, a newline at the end;
/// written as it is made.
void writeDrawingJson(std::ostream& out, const DrawingSurface& surface, const DrawingSummary& summary);

} // namespace kestro

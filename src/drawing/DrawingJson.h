#pragma once
// The display list of the drawing window as JSON, for kestro-cli draw --json.
#include "drawing/DrawingSurface.h"

#include <nlohmann/json.hpp>

#include <optional>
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

/// {"plot", "first", "last", "scale", "lines": [{x1, y1, x2, y2, color}],
///  "labels": {name: {left, top, text}}, "messages": [...],
///  "annotations": [{kind, text, x, y, member or joint}]}
nlohmann::json drawingJson(const DrawingSurface& surface, const DrawingSummary& summary);

} // namespace kestro

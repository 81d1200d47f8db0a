#pragma once
// The labels of the drawing window where the window lays them out, before a
// drawing moves them (twips), with their fixed captions.
#include "drawing/DrawingSurface.h"

#include <string>
#include <vector>

namespace kestro {

struct WindowLabel {
    std::string name;
    int left, top, width, height; ///< twips
    std::string caption;          ///< as the window opens
};

/// Label1 (title), Label2..Label14, Label15 (the note), Label16, Label40, Label41.
const std::vector<WindowLabel>& windowLabels();

/// A label as it shows now: its place and text after the drawings, over the layout.
struct ShownLabel {
    std::string name;
    double left, top;
    std::string text;
};
std::vector<ShownLabel> shownLabels(const DrawingSurface& surface);

} // namespace kestro

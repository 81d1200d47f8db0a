#pragma once
// The drawing as a DXF file (R12): lines on one layer per colour, labels as
// TEXT entities on the layer LABELS, the values on the layer VALUES, in
// millimetres of the drawing (y upwards).
#include <string>

namespace kestro {

class DrawingSurface;

/// Millimetres of a twip: 1/1440 inch.
constexpr double MillimetresPerTwip = 25.4 / 1440.0;

/// The layer of a colour: BLACK, MAGENTA, LIGHT_GREY, LIGHT_BLUE, or RGB_r_g_b.
std::string dxfLayerName(int r, int g, int b);

/// Writes the file, with the drawing's values unless withValues is false;
/// returns an error text, empty on success.
std::string writeDxf(const DrawingSurface& surface, const std::string& path, bool withValues = true);

} // namespace kestro

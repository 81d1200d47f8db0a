#pragma once
// The sample diagram of the three repeated-unit types the generator knows.
namespace kestro {

class FrameJob;
class DrawingSurface;
struct DrawingState;

/// Draws one unit of each type, at magnification 1, over what the window
/// shows; the label buttons take that magnification from then on.
void drawUnitSamples(const FrameJob& job, DrawingSurface& surface, DrawingState& state);

} // namespace kestro

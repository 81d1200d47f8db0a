#pragma once
// The sample diagram of the three repeated-unit types the generator knows.
namespace kestro {

class FrameJob;
class DrawingSurface;

/// Draws one unit of each type, at scale 1, over what the window shows.
void drawUnitSamples(FrameJob& job, DrawingSurface& surface);

} // namespace kestro

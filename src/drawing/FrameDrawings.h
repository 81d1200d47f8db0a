#pragma once
// The drawings of the whole frame that a calculation sheet shows: structure
// and loads, bending moments and shear forces of every member, each with its
// values, made by the drawings' own stages on surfaces of their own.
#include "drawing/DrawingSurface.h"

#include <map>

namespace kestro {

class FrameJob;

/// Plot type (2, 3, 4) to its drawing, of members 1..NM at magnification 1.
/// Draws on the calculated job itself, which gets its drawing request back as
/// it was; the station values the moment drawing forms again are the
/// calculation's own. A member that fails to draw is left out.
std::map<int, DrawingSurface> frameDrawings(FrameJob& job);

} // namespace kestro

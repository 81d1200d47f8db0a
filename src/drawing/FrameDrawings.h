#pragma once
// The drawings of the whole frame that a calculation sheet shows: structure
// and loads, bending moments and shear forces of every member, each with its
// values, made by the drawings' own stages on surfaces of their own.
#include "drawing/DrawingSurface.h"

#include <map>

namespace kestro {

class FrameJob;

/// Plot type (2, 3, 4) to its drawing, of members 1..NM at magnification 1,
/// from the calculated job's own stations. A member that fails to draw is left out.
std::map<int, DrawingSurface> frameDrawings(const FrameJob& job);

} // namespace kestro

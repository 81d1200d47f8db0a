#include "analysis/EndForces.h"

namespace kestro {
void propagateEndForces(FrameJob&) {}
} // namespace kestro

#include "analysis/SupportForces.h"

namespace kestro {
void listHoldingSupports(FrameJob&) {}
void estimateSupportForces(FrameJob&) {}
void correctOverturning(FrameJob&) {}
} // namespace kestro

#include "analysis/MomentDistribution.h"

namespace kestro {
void distributeMoments(FrameJob&) {}
} // namespace kestro

#include "design/concrete/BarDescription.h"

namespace kestro {
void describeBars(FrameJob&) {}
} // namespace kestro

#include "analysis/JointDisplacements.h"

namespace kestro {
void computeDisplacements(FrameJob&) {}
void applySupportConditions(FrameJob&) {}
void combineDisplacements(FrameJob&, int) {}
} // namespace kestro

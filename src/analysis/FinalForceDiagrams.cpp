#include "analysis/FinalForceDiagrams.h"

namespace kestro {
void buildFinalForceDiagrams(FrameJob&) {}
} // namespace kestro

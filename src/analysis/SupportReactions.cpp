#include "analysis/SupportReactions.h"

namespace kestro {
void sumReactions(FrameJob&) {}
} // namespace kestro

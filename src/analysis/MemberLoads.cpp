#include "analysis/MemberLoads.h"

#include "core/FrameJob.h"

namespace kestro {
void formMemberLoads(FrameJob&, int) {}
void formPointLoadTerms(FrameJob&, int, int) {}
void copyFixedEndMoments(FrameJob&, int) {}
void convertCantilevers(FrameJob&) {}
} // namespace kestro

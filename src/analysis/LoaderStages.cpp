#include "analysis/LoaderStages.h"

#include "core/FrameJob.h"

// The member-load and cantilever stages arrive with the analysis; until then
// the loader's calls reach these and change nothing.
namespace kestro {

void clearMemberWorkingValues(FrameJob&, int) {}
void clearMemberMarks(FrameJob&, int) {}
void formMemberLoads(FrameJob&, int) {}
void formPointLoadTerms(FrameJob&, int, int) {}
void copyFixedEndMoments(FrameJob&, int) {}
void convertCantilevers(FrameJob&) {}
void clearJointWorkingValues(FrameJob&) {}

} // namespace kestro

#include "design/concrete/ForceDiagrams.h"

// The force diagrams arrive with the design; until then the driver's calls change nothing.
namespace kestro {
void buildForceDiagrams(FrameJob&) {}
void chooseDesignActions(FrameJob&) {}
void refreshSections(FrameJob&) {}
void findFinalSpanMoments(FrameJob&) {}
void formEndShears(FrameJob&) {}
} // namespace kestro

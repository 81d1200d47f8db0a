#pragma once
// Shear and moment along every member at 100 mm stations, the span moments,
// the design moments and shears, and the section refresh after a design.
namespace kestro {

class FrameJob;

void buildForceDiagrams(FrameJob& job);
void chooseDesignActions(FrameJob& job);
void refreshSections(FrameJob& job);
/// The final stage's span moments: the span-moment walk on the final station values.
void findFinalSpanMoments(FrameJob& job);
/// The final stage's end shears: EndShearA + EndShearB at both ends.
void formEndShears(FrameJob& job);

} // namespace kestro

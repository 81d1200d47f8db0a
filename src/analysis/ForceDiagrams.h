#pragma once
// Shear and moment along every member at 100 mm stations and the span moments.
namespace kestro {

class FrameJob;

/// End shears, station values and span moments of every member.
void buildForceDiagrams(FrameJob& job);
/// The final stage's span moments: the span-moment walk on the final station values.
void findFinalSpanMoments(FrameJob& job);
/// The final stage's end shears: EndShearA + EndShearB at both ends.
void formEndShears(FrameJob& job);

// Steps shared with the final force diagrams.
/// EndShearA and EndShearB of member m at both ends.
void formEndShearParts(FrameJob& job, int m);
/// The last station of member m: its length rounded half to even, within the station arrays.
long lastStation(const FrameJob& job, int m);
/// Station values of member m from its end values, uniform load and point loads.
void formStationValues(FrameJob& job, int m);

} // namespace kestro

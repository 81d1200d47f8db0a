#pragma once
// The label buttons of the drawing window: each steps its counter and labels
// the next or previous joint, member or environment support. The counters run
// for the whole program, across drawings.
namespace kestro {

class FrameJob;
class DrawingSurface;
struct DrawingState;

void labelNextJoint(const FrameJob& job, DrawingSurface& surface, DrawingState& state);
void labelPreviousJoint(const FrameJob& job, DrawingSurface& surface, DrawingState& state);
void labelNextMember(const FrameJob& job, DrawingSurface& surface, DrawingState& state);
void labelPreviousMember(const FrameJob& job, DrawingSurface& surface, DrawingState& state);
void labelNextSupport(const FrameJob& job, DrawingSurface& surface, DrawingState& state);

} // namespace kestro

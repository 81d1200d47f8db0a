#include "drawing/LabelButtons.h"

#include "drawing/DrawDiagram.h"
#include "model/FrameJob.h"

namespace kestro {
namespace {

/// 0 becomes 1; at the count it starts again at 1, below it it grows.
void stepNext(std::int16_t& index, int count)
{
    if (index == 0) index = 1;
    if (index == count)
        index = 1;
    else if (index < count)
        ++index;
}

/// 0 becomes 1; 1 stays; otherwise it falls.
void stepPrevious(std::int16_t& index)
{
    if (index == 0) index = 1;
    if (index != 1) --index;
}

void showJoint(const FrameJob& job, DrawingSurface& surface, DrawingState& state)
{
    const int first = state.drawn.firstMember;
    if (first >= 0 && first < job.LJ.size()) state.ReferenceJoint = job.LJ[first];
    const int j = state.JointLabelIndex;
    // A position that cannot be formed is skipped; the caption still changes.
    if (const auto p = jointOnScreen(job, state, j)) surface.moveLabel("Label41", p->x, p->y);
    surface.setLabelText("Label41", "J=" + std::to_string(j));
}

void showMember(const FrameJob& job, DrawingSurface& surface, const DrawingState& state)
{
    const int m = state.MemberLabelIndex;
    const auto a = jointOnScreen(job, state, job.LJ[m]);
    const auto b = jointOnScreen(job, state, job.RJ[m]);
    if (a && b) surface.moveLabel("Label40", (a->x + b->x) / 2, (a->y + b->y) / 2);
    surface.setLabelText("Label40", "M=" + std::to_string(m));
}

} // namespace

void labelNextJoint(const FrameJob& job, DrawingSurface& surface, DrawingState& state)
{
    stepNext(state.JointLabelIndex, job.NJ);
    showJoint(job, surface, state);
}

void labelPreviousJoint(const FrameJob& job, DrawingSurface& surface, DrawingState& state)
{
    stepPrevious(state.JointLabelIndex);
    showJoint(job, surface, state);
}

void labelNextMember(const FrameJob& job, DrawingSurface& surface, DrawingState& state)
{
    stepNext(state.MemberLabelIndex, job.NM);
    showMember(job, surface, state);
}

void labelPreviousMember(const FrameJob& job, DrawingSurface& surface, DrawingState& state)
{
    stepPrevious(state.MemberLabelIndex);
    showMember(job, surface, state);
}

void labelNextSupport(const FrameJob& job, DrawingSurface& surface, DrawingState& state)
{
    int supports = 0;
    for (int j = 1; j <= job.NJ; ++j)
        if (job.SC[j] == 1) ++supports;
    stepNext(state.SupportLabelIndex, supports);
    const int k = state.SupportLabelIndex;
    if (const auto p = toScreen(job, state, job.SUPX[k], job.SUPY[k])) surface.moveLabel("Label16", p->x + 400, p->y);
    surface.setLabelText("Label16", "F=" + std::to_string(k));
}

} // namespace kestro

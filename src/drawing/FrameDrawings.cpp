#include "drawing/FrameDrawings.h"

#include "dialogs/ScriptedDialogs.h"
#include "drawing/DrawDiagram.h"
#include "model/FrameJob.h"

namespace kestro {

std::map<int, DrawingSurface> frameDrawings(const FrameJob& job)
{
    std::map<int, DrawingSurface> drawings;
    if (job.NM < 1) return drawings;
    // No one is at the screen: a failing member is gone on from ("No").
    ScriptedDialogs dialogs;
    for (const int kind : {LoadsPlot, MomentPlot, ShearPlot}) {
        DrawingState state;
        drawRequest(job, dialogs, drawings[kind], state, {kind, 1, job.NM, 1});
    }
    return drawings;
}

} // namespace kestro

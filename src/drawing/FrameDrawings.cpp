#include "drawing/FrameDrawings.h"

#include "dialogs/ScriptedDialogs.h"
#include "drawing/DrawDiagram.h"
#include "model/FrameJob.h"

#include <future>

namespace kestro {

std::map<int, DrawingSurface> frameDrawings(const FrameJob& job)
{
    std::map<int, DrawingSurface> drawings;
    if (job.NM < 1) return drawings;
    // No one is at the screen: a failing member is gone on from ("No").
    const auto draw = [&job](int kind, DrawingSurface& surface) {
        ScriptedDialogs dialogs;
        DrawingState state;
        drawRequest(job, dialogs, surface, state, {kind, 1, job.NM, 1});
    };
    // The drawings only read the job: the shear diagram is drawn beside the other two.
    DrawingSurface& loads = drawings[LoadsPlot];
    DrawingSurface& moments = drawings[MomentPlot];
    DrawingSurface& shears = drawings[ShearPlot];
    auto shearDrawn = std::async(std::launch::async, [&] { draw(ShearPlot, shears); });
    draw(LoadsPlot, loads);
    draw(MomentPlot, moments);
    shearDrawn.get();
    return drawings;
}

} // namespace kestro

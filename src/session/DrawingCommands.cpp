// The session's drawing commands: Draw Structure, UNIT SAMPLE and the Draw
// buttons of the input forms.
#include "session/ProgramSession.h"

#include "analysis/FinalForceDiagrams.h"
#include "drawing/UnitSamples.h"
#include "model/EachLoadSet.h"

#include <exception>

namespace kestro {

void ProgramSession::drawStructure()
{
    // What Calculate does once a job is chosen: the run comes first.
    if ((!mode_.FromDatabase || !list_.text.empty()) && !calculateListedJob()) return;
    report_.append("JOB NAME" + job_.Description);
    draw(askDrawingRequest(job_, dialogs_));
}

void ProgramSession::showUnitSamples() { drawUnitSamples(job_, drawing_, drawingState_); }

void ProgramSession::draw(const DrawingRequest& request)
{
    // The moment diagram draws from the members' stations, which the
    // calculation leaves final; a job not calculated gets them from its input.
    if (request.plotType == MomentPlot) forEachLoadSet(job_, [this] { buildFinalForceDiagrams(job_); });
    // The set chosen is drawn as the active one; the first is active again after.
    if (drawingState_.loadSet && *drawingState_.loadSet < job_.loadSetCount()) job_.selectLoadSet(*drawingState_.loadSet);
    drawRequest(job_, dialogs_, drawing_, drawingState_, request);
    job_.selectLoadSet(0);
}

void ProgramSession::drawFromInputForm(DrawingForm form)
{
    try {
        if (form == DrawingForm::PointLoads) {
            draw(askDrawingRequest(job_, dialogs_));
            return;
        }
        if (!mode_.FromDatabase) {
            dialogs_.messageBox("you need to 'update' inputs and 'save' first", Buttons::OkOnly, {});
            return;
        }
        report_.append("JOB NAME" + job_.Description);
        const DrawingRequest request =
            askDrawingRequest(job_, dialogs_, /*askPlotType=*/form == DrawingForm::StoredJob, LoadsPlot);
        mode_.ViewInput = false;
        mode_.EditInput = false;
        startRun(job_.JobCode);
        draw(request);
    } catch (const EndProgram&) {
        throw;
    } catch (const std::exception& e) {
        dialogs_.messageBox(std::string("Error 0 occurred: ") + e.what(), Buttons::OkOnly, {});
    }
}

} // namespace kestro

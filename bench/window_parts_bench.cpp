// What the window shows of a large frame, without the window: the RESULT text
// of every member, the tabular view's member and point-load tables, and the
// display list of each drawing.
#include "dialogs/ScriptedDialogs.h"
#include "drawing/DrawDiagram.h"
#include "drawing/DrawingSurface.h"
#include "frame_store.h"
#include "input/TabularInput.h"
#include "model/FrameJob.h"
#include "model/ReportText.h"
#include "report/ResultText.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kestro;

// Times writeResults over every member of a calculated wide frame and reports the size of the text
// it builds.
void resultTextOfEveryMember(benchmark::State& state)
{
    bench::FrameStore frame(bench::wideFrame(state.range(0)));
    // The frame is calculated once, outside the timed loop, so only the text is timed.
    frame.session.calculateJob(frame.code, "frame");
    const FrameJob& job = frame.session.job();
    const ResultRequest everything{{1, job.NM}, {1, job.NM}, true, std::nullopt};
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A fresh ReportText each pass keeps the text from growing across iterations.
        ReportText report;
        writeResults(job, everything, report);
        bytes = report.text().size();
    }
    state.counters["members"] = job.NM;
    // Bytes are divided by 2^20, so 3145728 bytes show as 3 MiB.
    state.counters["MiB"] = static_cast<double>(bytes) / (1 << 20);
}

// Times building a TabularInput view and filling its member and point-load tables. The row count
// is read from the grid after the point loads are shown.
void tabularViewTables(benchmark::State& state)
{
    bench::FrameStore frame(bench::wideFrame(state.range(0)));
    frame.session.calculateJob(frame.code, "frame");
    const FrameJob& job = frame.session.job();
    int rows = 0;
    for (auto _ : state) {
        TabularInput view(job);
        view.showMembers();
        view.showPointLoads();
        rows = view.grid().rows();
    }
    state.counters["members"] = job.NM;
    state.counters["rows"] = rows;
}

/// state.range: members, plot type.
void displayListOfEachPlot(benchmark::State& state)
{
    bench::FrameStore frame(bench::wideFrame(state.range(0)));
    frame.session.calculateJob(frame.code, "frame");
    const FrameJob& job = frame.session.job();
    // The second argument picks the plot kind from the list given to the registration below.
    const int plot = static_cast<int>(state.range(1));
    std::size_t lines = 0;
    for (auto _ : state) {
        // The dialogs, surface and drawing state are rebuilt each pass, so every pass draws from
        // empty.
        ScriptedDialogs dialogs;
        DrawingSurface surface;
        DrawingState drawing;
        drawRequest(job, dialogs, surface, drawing, {plot, 1, job.NM, 1});
        // Lines counts the display-list lines of the last pass only.
        lines = surface.lines().size();
    }
    state.counters["members"] = job.NM;
    state.counters["lines"] = static_cast<double>(lines);
}

} // namespace

BENCHMARK(resultTextOfEveryMember)->Arg(10000)->Arg(30000)->ArgName("members")->Unit(benchmark::kMillisecond);
BENCHMARK(tabularViewTables)->Arg(10000)->Arg(30000)->ArgName("members")->Unit(benchmark::kMillisecond);
BENCHMARK(displayListOfEachPlot)
    ->ArgsProduct({{10000, 30000}, {StructurePlot, LoadsPlot, MomentPlot, ShearPlot, DeflectedPlot}})
    ->ArgNames({"members", "plot"})
    ->Unit(benchmark::kMillisecond);

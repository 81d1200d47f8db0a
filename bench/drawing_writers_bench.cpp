// The moment diagram of a wide frame as kestro-cli draw writes it: the
// display list with its values, then each picture writer into /dev/null, so
// that the writing is timed and not the disk.
#include "drawing/DrawDiagram.h"
#include "drawing/DrawingJson.h"
#include "drawing/DrawingSheet.h"
#include "drawing/DxfExport.h"
#include "drawing/LineRuns.h"
#include "drawing/qt/DrawingSheet.h"
#include "drawing/qt/PictureExport.h"
#include "frame_store.h"
#include "model/FrameJob.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

using namespace kestro;

/// A calculated wide frame and its moment diagram, drawn once for every writer.
struct MomentDrawing {
    explicit MomentDrawing(long members) : frame(bench::wideFrame(members))
    {
        frame.session.calculateJob(frame.code, "frame");
        const FrameJob& job = frame.session.job();
        frame.session.draw({MomentPlot, 1, job.NM, 1});
    }
    const DrawingSurface& surface() { return frame.session.drawing(); }
    bench::FrameStore frame;
};

/// One drawing at a time: the frame of the size asked for last.
MomentDrawing& drawingOf(long members)
{
    static std::unique_ptr<MomentDrawing> drawing;
    static long drawn = 0;
    if (!drawing || drawn != members) {
        drawing.reset();
        drawing = std::make_unique<MomentDrawing>(members);
        drawn = members;
    }
    return *drawing;
}

void written(benchmark::State& state, const std::function<std::string(const DrawingSurface&)>& write)
{
    MomentDrawing& drawing = drawingOf(state.range(0));
    for (auto _ : state) {
        const std::string error = write(drawing.surface());
        if (!error.empty()) state.SkipWithError(error.c_str());
    }
    state.counters["members"] = drawing.frame.session.job().NM;
    state.counters["lines"] = static_cast<double>(drawing.surface().lines().size());
}

void momentDisplayList(benchmark::State& state)
{
    MomentDrawing& drawing = drawingOf(state.range(0));
    ProgramSession& session = drawing.frame.session;
    for (auto _ : state) {
        session.drawing().close();
        session.draw({MomentPlot, 1, session.job().NM, 1});
    }
    state.counters["members"] = session.job().NM;
    state.counters["lines"] = static_cast<double>(session.drawing().lines().size());
}

void lineRunsOfTheDiagram(benchmark::State& state)
{
    MomentDrawing& drawing = drawingOf(state.range(0));
    std::size_t points = 0;
    for (auto _ : state) {
        points = 0;
        eachLineRun(drawing.surface().lines(), [&](const LineRun& run) { points += run.points.size(); });
    }
    state.counters["points"] = static_cast<double>(points);
}

void momentJson(benchmark::State& state)
{
    written(state, [](const DrawingSurface& surface) {
        std::ofstream out("/dev/null", std::ios::binary);
        writeDrawingJson(out, surface, {MomentPlot, 1, 1, 1, {}});
        return out ? std::string() : std::string("the JSON could not be written");
    });
}

void momentDxf(benchmark::State& state)
{
    written(state, [](const DrawingSurface& surface) { return writeDxf(surface, "/dev/null"); });
}

void momentPicture(benchmark::State& state, const char* format)
{
    written(state, [format](const DrawingSurface& surface) {
        return savePicture(surface, "/dev/null", format).toStdString();
    });
}

void momentSheetPdf(benchmark::State& state)
{
    written(state, [](const DrawingSurface& surface) {
        DrawingSheetTitle title{"KESTRO-7QX", "1", "frame", "Bending moments", "2024-01-01", 1.0};
        return writeDrawingSheetPdf(surface, title, "/dev/null").toStdString();
    });
}

} // namespace

BENCHMARK(momentDisplayList)->Arg(10000)->Arg(30000)->ArgName("members")->Unit(benchmark::kMillisecond);
BENCHMARK(lineRunsOfTheDiagram)->Arg(10000)->Arg(30000)->ArgName("members")->Unit(benchmark::kMillisecond);
BENCHMARK(momentJson)->Arg(10000)->Arg(30000)->ArgName("members")->Unit(benchmark::kMillisecond);
BENCHMARK(momentDxf)->Arg(10000)->Arg(30000)->ArgName("members")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(momentPicture, svg, "svg")->Arg(10000)->Arg(30000)->ArgName("members")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(momentPicture, png, "png")->Arg(10000)->Arg(30000)->ArgName("members")->Unit(benchmark::kMillisecond);
BENCHMARK(momentSheetPdf)->Arg(10000)->Arg(30000)->ArgName("members")->Unit(benchmark::kMillisecond);

// Qt paints letters only inside an application; no screen is needed.
int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The whole Calculate of a regular multi-storey, multi-bay frame stored in a
// job database: loading from the store, the analysis and the design.
#include "frame_store.h"
#include "model/FrameJob.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

using namespace kestro;

long peakResidentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

/// How a frame of more members is made: wider at 10 storeys, or taller at 20 bays.
enum Shape { Wider = 0, Taller = 1 };

/// A store holding one regular frame of about `members` members, and a session on it.
class StoredFrame : public bench::FrameStore {
public:
    StoredFrame(long members, int designOption, Shape shape = Wider) : FrameStore(shaped(members, designOption, shape)) {}

private:
    static bench::RegularFrame shaped(long members, int designOption, Shape shape)
    {
        // A frame of b bays and s storeys has s * (2b + 1) members.
        if (shape == Taller) return {20, std::max(1, static_cast<int>(members) / 41), designOption};
        return bench::wideFrame(members, designOption);
    }
};

void calculateRegularFrame(benchmark::State& state)
{
    StoredFrame frame(state.range(0), static_cast<int>(state.range(1)), static_cast<Shape>(state.range(2)));
    for (auto _ : state) {
        frame.session.calculateJob(frame.code, "frame");
        benchmark::DoNotOptimize(frame.session.job().results().AxialForceN[1]);
    }
    const double members = frame.session.job().NM;
    state.counters["members"] = members;
    state.counters["model_bytes_per_member"] = static_cast<double>(frame.session.job().arrayBytes()) / members;
    state.counters["peak_rss_kilobytes"] = static_cast<double>(peakResidentKilobytes());
    state.SetComplexityN(static_cast<benchmark::IterationCount>(members));
}

/// The same frame calculated with the moment distribution (analysis 0) and
/// exactly (analysis 1), side by side: an exact run is to take at most twice as long.
void calculateRegularFrameByAnalysis(benchmark::State& state)
{
    StoredFrame frame(state.range(0), static_cast<int>(state.range(1)), Wider);
    frame.session.analysisOverride = state.range(2) == 1 ? AnalysisKind::Exact : AnalysisKind::Method;
    for (auto _ : state) {
        frame.session.calculateJob(frame.code, "frame");
        benchmark::DoNotOptimize(frame.session.job().results().AxialForceN[1]);
    }
    state.counters["members"] = frame.session.job().NM;
}

/// The RESULT command's text for every member of a calculated frame.
void resultReportOfRegularFrame(benchmark::State& state)
{
    StoredFrame frame(state.range(0), 1);
    frame.session.calculateJob(frame.code, "frame");
    frame.dialogs.responder = [](const InputRequest& r) -> std::optional<std::string> {
        const bool first = r.prompt.find("start") != std::string::npos || r.prompt.find("START") != std::string::npos;
        return first ? "1" : "32767";
    };
    std::size_t lines = 0;
    for (auto _ : state) {
        frame.dialogs.report().set("");
        frame.dialogs.buttons = {Answer::Yes};
        frame.session.showResults();
        lines = frame.dialogs.report().lineCount();
    }
    state.counters["members"] = frame.session.job().NM;
    state.counters["report_lines"] = static_cast<double>(lines);
}

} // namespace

BENCHMARK(resultReportOfRegularFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Shape 0: 10 storeys, more bays; shape 1: 20 bays, more storeys (the displacement
// sweeps grow with the storeys, so that shape grows faster than the members).
BENCHMARK(calculateRegularFrameByAnalysis)
    ->ArgsProduct({{1000, 10000}, {1, 2, 3}, {0, 1}})
    ->ArgNames({"members", "option", "exact"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(calculateRegularFrame)
    ->ArgsProduct({{100, 1000, 10000}, {1, 2}, {Wider, Taller}})
    ->ArgNames({"members", "option", "taller"})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

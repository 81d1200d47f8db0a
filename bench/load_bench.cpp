// Loading a stored regular frame into the model, as Calculate does before the
// analysis: the job check, then the loader, in one read transaction.
#include "frame_store.h"
#include "model/FrameJob.h"
#include "session/JobLoader.h"
#include "store/JobCheck.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kestro;

// Times loadJob on a wide frame sized by range(0) with design option range(1), reusing one job,
// run mode and set of dialogs across passes.
void loadRegularFrame(benchmark::State& state)
{
    bench::FrameStore frame(bench::wideFrame(state.range(0), static_cast<int>(state.range(1))));
    FrameJob job;
    RunMode mode;
    ScriptedDialogs dialogs;
    mode.RunCount = 1;
    mode.forCalculation();
    job.JobCode = frame.code; // as Calculate sets it
    for (auto _ : state) {
        // The report text and status history are cleared each pass, so what the loader writes does
        // not pile up over the iterations.
        dialogs.report().set("");
        dialogs.statusHistory.clear();
        // Each pass opens its own read transaction and holds it to the end of the pass, so the
        // loader reads inside one transaction.
        ReadTransaction read(frame.store);
        RunContext run{job, frame.store, mode, dialogs, {}};
        benchmark::DoNotOptimize(loadJob(run, frame.code));
    }
    // The store's error is taken only once, after the timed loop, so checking it costs the passes
    // nothing.
    if (frame.store.takeError()) state.SkipWithError("the store reported an error");
    state.counters["members"] = job.NM;
}

// Times checkStoredJob alone on the same frames, so its share of a load can be read against
// loadRegularFrame.
void checkRegularFrame(benchmark::State& state)
{
    bench::FrameStore frame(bench::wideFrame(state.range(0), static_cast<int>(state.range(1))));
    for (auto _ : state) {
        ReadTransaction read(frame.store);
        const JobCheck check = checkStoredJob(frame.store, frame.code, 1);
        if (!check.passed()) state.SkipWithError("the frame fails its check");
    }
}

} // namespace

BENCHMARK(loadRegularFrame)
    ->ArgsProduct({{10000, 30000}, {1, 3}})
    ->ArgNames({"members", "option"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(checkRegularFrame)
    ->ArgsProduct({{10000, 30000}, {1, 3}})
    ->ArgNames({"members", "option"})
    ->Unit(benchmark::kMillisecond);

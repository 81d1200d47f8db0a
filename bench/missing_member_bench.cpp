// A job with one member row missing, calculated all the same (as --force does):
// the missing member's ends are joint 0, which no support reaches, so the
// displacement sweeps run to their full count; they must cost the missing
// member's own solves, not NM - 1 sweeps of the frame.
#include "frame_store.h"
#include "model/FrameJob.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kestro;

void calculateFrameWithAMissingMember(benchmark::State& state)
{
    bench::FrameStore frame(bench::wideFrame(state.range(0), 1, state.range(1) == 1 ? BaseSupport::Pinned : BaseSupport::Fixed));
    frame.dropMember(static_cast<int>(state.range(0) / 2));
    for (auto _ : state) {
        frame.session.calculateJob(frame.code, "frame");
        benchmark::DoNotOptimize(frame.session.job().results().TotalDispX[1]);
    }
    state.counters["members"] = frame.session.job().NM;
}

} // namespace

// Fixed bases (the rest of the frame is reached from them) and pinned bases (no joint
// is ever known, and the missing member's joint 0 swings from sweep to sweep).
BENCHMARK(calculateFrameWithAMissingMember)
    ->ArgsProduct({{1000, 10000, 30000}, {0, 1}})
    ->ArgNames({"members", "pinned"})
    ->Unit(benchmark::kMillisecond);

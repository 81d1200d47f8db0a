// The displacement stage by itself, each way of running its sweeps on the same
// calculated frame: the plain sweeps (All), the sweeps with the early end and
// the steady phase (UntilSettled) and the level-by-level solves (ByLevels). A
// frame with a member row missing is read member by member. Every way leaves
// the same bits; this shows what each one saves.
#include "analysis/JointDisplacements.h"
#include "frame_store.h"
#include "model/FrameJob.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kestro;

/// state.range: members, pinned bases (0/1), a missing member row (0/1), the way (Sweeps).
void displacementSweeps(benchmark::State& state)
{
    bench::FrameStore frame(bench::wideFrame(state.range(0), 1, state.range(1) == 1 ? BaseSupport::Pinned : BaseSupport::Fixed));
    if (state.range(2) == 1) frame.dropMember(static_cast<int>(state.range(0) / 2));
    frame.session.calculateJob(frame.code, "frame");
    FrameJob& job = frame.session.job();
    const auto how = static_cast<Sweeps>(state.range(3));
    int sweeps = 0;
    for (auto _ : state) {
        sweeps = computeDisplacements(job, how);
        benchmark::DoNotOptimize(job.results().MomentDispX[1]);
    }
    state.counters["members"] = job.NM;
    state.counters["sweeps"] = sweeps;
}

constexpr int All = static_cast<int>(Sweeps::All);
constexpr int UntilSettled = static_cast<int>(Sweeps::UntilSettled);
constexpr int ByLevels = static_cast<int>(Sweeps::ByLevels);

} // namespace

// The plain sweeps are NM - 1 sweeps of the frame: quadratic, so 1,000 and 3,000 members only.
BENCHMARK(displacementSweeps)
    ->ArgsProduct({{1000, 3000}, {0, 1}, {0, 1}, {All, UntilSettled, ByLevels}})
    ->ArgNames({"members", "pinned", "missing", "way"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(displacementSweeps)
    ->ArgsProduct({{10000, 30000}, {0, 1}, {0, 1}, {UntilSettled, ByLevels}})
    ->ArgNames({"members", "pinned", "missing", "way"})
    ->Unit(benchmark::kMillisecond);

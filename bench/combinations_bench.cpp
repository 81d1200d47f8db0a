// The whole Calculate of a regular frame with ten load cases and one or forty
// combinations: each combination beyond the first is to cost at most a quarter
// of a run of one, and the results' memory to grow with members × combinations.
#include "frame_store.h"
#include "model/FrameJob.h"
#include "store/JobLoadingTables.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace kestro;

/// Cases 2..10 put a uniform load on every level member; the combinations
/// take the first case and three of the others with varying factors.
JobLoading tenCases(const FrameJob& frame, int combinations)
{
    JobLoading l;
    l.cases.push_back({"G", CaseKind::Permanent, false});
    for (int c = 2; c <= 10; ++c) l.cases.push_back({"Q" + std::to_string(c), CaseKind::Imposed, false});
    for (int c = 2; c <= 10; ++c)
        for (int m = 1; m <= frame.NM; ++m)
            if (frame.Y[frame.LJ[m]] == frame.Y[frame.RJ[m]]) l.loads.push_back({c, m, true, 1.0f * c, 1, 0});
    for (int k = 0; k < combinations; ++k) {
        LoadCombination combination{"C" + std::to_string(k + 1), LimitState::Ultimate, LoadPattern::None, {}};
        combination.factors.push_back({1, 1.2 + 0.01 * k, std::nullopt});
        for (int i = 0; i < 3; ++i) combination.factors.push_back({2 + (k + 3 * i) % 9, 1.5 - 0.1 * i, std::nullopt});
        // One case once only.
        std::sort(combination.factors.begin(), combination.factors.end(),
                  [](const CaseFactor& a, const CaseFactor& b) { return a.loadCase < b.loadCase; });
        combination.factors.erase(std::unique(combination.factors.begin(), combination.factors.end(),
                                              [](const CaseFactor& a, const CaseFactor& b) {
                                                  return a.loadCase == b.loadCase;
                                              }),
                                  combination.factors.end());
        l.combinations.push_back(std::move(combination));
    }
    return l;
}

void calculateWithCombinations(benchmark::State& state)
{
    bench::FrameStore frame(bench::wideFrame(state.range(0), 1));
    frame.session.analysisOverride = state.range(2) == 1 ? AnalysisKind::Exact : AnalysisKind::Method;
    // The frame as stored, to place the cases' loads on its beams.
    frame.session.calculateJob(frame.code, "frame");
    writeLoadingRows(frame.store.connection(), frame.code,
                     tenCases(frame.session.job(), static_cast<int>(state.range(1))));
    frame.store.reopen();
    // Several sets of loads are refused by the job check for now; calculated all the same.
    frame.session.forceCalculation = true;
    for (auto _ : state) {
        frame.session.calculateJob(frame.code, "frame");
        benchmark::DoNotOptimize(frame.session.job().results().AxialForceN[1]);
    }
    const FrameJob& job = frame.session.job();
    state.counters["members"] = job.NM;
    state.counters["sets"] = static_cast<double>(job.loadSetCount());
    state.counters["bytes_per_member_and_set"] =
        static_cast<double>(job.arrayBytes()) / job.NM / static_cast<double>(std::max<std::size_t>(job.loadSetCount(), 1));
}

} // namespace

// members, combinations, analysis (0 moment distribution, 1 exact)
BENCHMARK(calculateWithCombinations)
    ->Args({10000, 1, 1})
    ->Args({10000, 40, 1})
    ->Args({10000, 1, 0})
    ->Args({10000, 40, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

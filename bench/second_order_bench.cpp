// The second-order analysis and the elastic critical load factor set against
// one exact solve and a whole exact Calculate of the same frame (10 storeys,
// wide): each should take at most three times as long as the Calculate.
#include "frame_store.h"
#include "analysis/exact/CriticalLoad.h"
#include "analysis/exact/ExactAnalysis.h"
#include "analysis/exact/SecondOrder.h"
#include "model/FrameJob.h"
#include "store/JobAnalysis.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace {

using namespace kestro;

/// The best of a few runs of `work`, seconds.
double bestOf(int runs, const std::function<void()>& work)
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

/// kind 0: one exact solve; 1: the second-order analysis; 2: α_cr (after its first-order solve).
void secondOrderOfRegularFrame(benchmark::State& state)
{
    bench::FrameStore frame(bench::wideFrame(state.range(0), 1));
    // A whole Calculate of the frame in the exact analysis: what the "exact run" is.
    storeAnalysis(frame.store, frame.code, AnalysisKind::Exact);
    const double run = bestOf(3, [&] { frame.session.calculateJob(frame.code, "frame"); });
    const FrameJob& job = frame.session.job();
    const int kind = static_cast<int>(state.range(1));
    const double exact = bestOf(3, [&] {
        std::shared_ptr<const ExactStiffness> factor;
        benchmark::DoNotOptimize(analyseExactly(job, factor).solved);
    });
    const ExactAnalysis first = analyseExactly(job);
    int solves = 0, factorisations = 0;
    double alpha = 0;
    for (auto _ : state) {
        if (kind == 0) {
            std::shared_ptr<const ExactStiffness> factor;
            benchmark::DoNotOptimize(analyseExactly(job, factor).solved);
        } else if (kind == 1) {
            std::shared_ptr<const ExactStiffness> factor;
            const SecondOrderAnalysis run = analyseSecondOrder(job, factor);
            solves = run.solves;
        } else {
            const CriticalLoad critical = criticalLoadFactor(job, first);
            factorisations = critical.factorisations;
            alpha = critical.alpha;
        }
    }
    state.counters["members"] = job.NM;
    state.counters["exact_solve_ms"] = exact * 1000;
    state.counters["exact_run_ms"] = run * 1000;
    if (kind == 1) state.counters["solves"] = solves;
    if (kind == 2) {
        state.counters["factorisations"] = factorisations;
        state.counters["alpha_cr"] = alpha;
    }
}

} // namespace

BENCHMARK(secondOrderOfRegularFrame)
    ->ArgsProduct({{1000, 10000}, {0, 1, 2}})
    ->ArgNames({"members", "kind"})
    ->Unit(benchmark::kMillisecond);

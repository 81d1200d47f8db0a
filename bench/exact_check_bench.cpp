// The exact check's share of a calculation: the direct-stiffness analysis and
// its comparison, on the regular frames the calculation benchmark calculates.
#include "frame_store.h"
#include "analysis/exact/ExactCheck.h"
#include "model/FrameJob.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace kestro;

/// A calculated regular frame of 10 storeys and about `members` members.
class CalculatedFrame : public bench::FrameStore {
public:
    CalculatedFrame(long members, int designOption) : FrameStore(bench::wideFrame(members, designOption)) {}

    /// Seconds of one whole Calculate (which includes the check), the best of a few.
    double calculationSeconds()
    {
        double best = 1e30;
        for (int i = 0; i < 3; ++i) {
            const auto start = std::chrono::steady_clock::now();
            session.calculateJob(code, "frame");
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        return best;
    }

};

void exactCheckOfRegularFrame(benchmark::State& state)
{
    CalculatedFrame frame(state.range(0), static_cast<int>(state.range(1)));
    const double calculation = frame.calculationSeconds();
    double best = 1e30;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ExactCheck check = checkExactly(frame.session.job());
        benchmark::DoNotOptimize(check.exact.residual);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["members"] = frame.session.job().NM;
    state.counters["calculation_ms"] = calculation * 1000;
    // Against a whole Calculate, which runs the check once.
    state.counters["share_of_calculation"] = best / calculation;
    state.counters["solved"] = frame.session.exactCheck().exact.solved ? 1 : 0;
}

} // namespace

BENCHMARK(exactCheckOfRegularFrame)
    ->ArgsProduct({{100, 1000, 10000}, {1, 2}})
    ->ArgNames({"members", "option"})
    ->Unit(benchmark::kMillisecond);

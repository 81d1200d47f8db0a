// The exact check's share of a calculation: the direct-stiffness analysis and
// its comparison, on the regular frames the calculation benchmark calculates.
#include "frame_store.h"
#include "analysis/exact/ExactCheck.h"
#include "analysis/exact/ExactStiffness.h"
#include "model/FrameJob.h"
#include "store/SampleJobs.h"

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

/// The stiffness of a square concrete frame, before and after the design widens
/// a few dozen ribs by a tenth, as it does between the solves of an exact run.
struct WidenedFrame {
    Eigen::SparseMatrix<double> before, after;
    explicit WidenedFrame(int bays)
    {
        auto job = regularFrame(bays, bays, 1);
        before = assembleStiffness(*gatherStiffness(*job));
        for (int m = 1; m <= job->NM; m += job->NM / 40) job->BRDA.set(m, job->BRDA[m] * 1.1f);
        after = assembleStiffness(*gatherStiffness(*job));
    }
};

/// Eigen's own factorisation, ordering included: what the others are set against.
void eigenFactorisation(benchmark::State& state)
{
    const WidenedFrame frame(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> eigen(frame.after);
        benchmark::DoNotOptimize(eigen.info());
    }
    state.counters["unknowns"] = static_cast<double>(frame.after.cols());
}

/// A factorisation with no earlier factor, in one thread or two.
void freshFactorisation(benchmark::State& state)
{
    const WidenedFrame frame(static_cast<int>(state.range(0)));
    exact::StiffnessFactor f;
    for (auto _ : state) {
        f.factorise(frame.after, nullptr, static_cast<int>(state.range(1)));
        benchmark::DoNotOptimize(f.info());
    }
    state.counters["threads_used"] = f.threadsUsed();
}

/// The factor formed again from the one before the ribs widened.
void refactorisation(benchmark::State& state)
{
    const WidenedFrame frame(static_cast<int>(state.range(0)));
    exact::StiffnessFactor earlier, f;
    earlier.factorise(frame.before);
    for (auto _ : state) {
        f.factorise(frame.after, &earlier, static_cast<int>(state.range(1)));
        benchmark::DoNotOptimize(f.info());
    }
    state.counters["rows_formed_share"] = static_cast<double>(f.rowsFormed()) / static_cast<double>(frame.after.cols());
}

} // namespace

BENCHMARK(eigenFactorisation)->Arg(70)->Arg(122)->ArgName("bays")->Unit(benchmark::kMillisecond);
BENCHMARK(freshFactorisation)
    ->ArgsProduct({{70, 122}, {1, 2}})
    ->ArgNames({"bays", "threads"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(refactorisation)
    ->ArgsProduct({{70, 122}, {1, 2}})
    ->ArgNames({"bays", "threads"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(exactCheckOfRegularFrame)
    ->ArgsProduct({{100, 1000, 10000}, {1, 2}})
    ->ArgNames({"members", "option"})
    ->Unit(benchmark::kMillisecond);

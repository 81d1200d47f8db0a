// The exact check's share of a calculation: the direct-stiffness analysis and
// its comparison, on the regular frames the calculation benchmark calculates.
#include "analysis/exact/ExactCheck.h"
#include "dialogs/ScriptedDialogs.h"
#include "model/FrameJob.h"
#include "session/ProgramSession.h"
#include "store/JobDatabase.h"
#include "store/JobWriter.h"
#include "store/SampleJobs.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

namespace {

using namespace kestro;

/// A calculated regular frame of 10 storeys and about `members` members.
class CalculatedFrame {
public:
    CalculatedFrame(long members, int designOption)
        : folder_(std::filesystem::temp_directory_path() / ("kestro-exact-bench-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(folder_);
        const int storeys = 10, bays = std::max(1, static_cast<int>((members / storeys - 1) / 2));
        session.startUp((folder_ / "resultlever").string());
        insertJob(store, *regularFrame(bays, storeys, designOption), code);
    }
    ~CalculatedFrame() { std::filesystem::remove_all(folder_); }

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

    JobDatabase store;
    ScriptedDialogs dialogs;
    ProgramSession session{store, dialogs};
    std::int32_t code = 0;

private:
    std::filesystem::path folder_;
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

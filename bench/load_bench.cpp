// Loading a stored regular frame into the model, as Calculate does before the
// analysis: the job check, then the loader, in one read transaction.
#include "dialogs/ScriptedDialogs.h"
#include "model/FrameJob.h"
#include "session/JobLoader.h"
#include "store/JobCheck.h"
#include "store/JobDatabase.h"
#include "store/JobWriter.h"
#include "store/SampleJobs.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using namespace kestro;

/// A store in a temporary folder holding one regular frame of 10 storeys and
/// about `members` members.
class StoredFrame {
public:
    StoredFrame(long members, int designOption)
        : folder_(std::filesystem::temp_directory_path() / ("kestro-load-bench-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(folder_);
        const int storeys = 10, bays = std::max(1, static_cast<int>((members / storeys - 1) / 2));
        store.open((folder_ / "resultlever").string());
        insertJob(store, *regularFrame(bays, storeys, designOption), code);
    }
    ~StoredFrame() { std::filesystem::remove_all(folder_); }

    JobDatabase store;
    std::int32_t code = 0;

private:
    std::filesystem::path folder_;
};

void loadRegularFrame(benchmark::State& state)
{
    StoredFrame frame(state.range(0), static_cast<int>(state.range(1)));
    FrameJob job;
    RunMode mode;
    ScriptedDialogs dialogs;
    mode.RunCount = 1;
    mode.forCalculation();
    job.JobCode = frame.code; // as Calculate sets it
    for (auto _ : state) {
        dialogs.report().set("");
        dialogs.statusHistory.clear();
        ReadTransaction read(frame.store);
        RunContext run{job, frame.store, mode, dialogs, {}};
        benchmark::DoNotOptimize(loadJob(run, frame.code));
    }
    if (frame.store.takeError()) state.SkipWithError("the store reported an error");
    state.counters["members"] = job.NM;
}

void checkRegularFrame(benchmark::State& state)
{
    StoredFrame frame(state.range(0), static_cast<int>(state.range(1)));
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

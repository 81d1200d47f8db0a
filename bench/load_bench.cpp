// Loading a stored job of 1, 10 and 100 thousand members... of a regular
// multi-storey frame, from the store into the model, as Calculate does.
#include "core/FrameJob.h"
#include "core/JobDatabase.h"
#include "core/JobLoader.h"
#include "core/JobWriter.h"
#include "core/ScriptedDialogs.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using namespace kestro;

/// A frame of `bays` bays and `storeys` storeys: columns then beams.
std::unique_ptr<FrameJob> regularFrame(int bays, int storeys)
{
    auto job = std::make_unique<FrameJob>();
    const int nj = (bays + 1) * (storeys + 1);
    const int nm = (bays + 1) * storeys + bays * storeys;
    job->Description = "frame " + std::to_string(nm);
    job->NM = static_cast<std::int16_t>(nm);
    job->NJ = static_cast<std::int16_t>(nj);
    job->CONCD = 1;
    job->reset(nm, nj);
    auto joint = [&](int column, int level) { return level * (bays + 1) + column + 1; };
    for (int level = 0; level <= storeys; ++level)
        for (int column = 0; column <= bays; ++column) {
            const int j = joint(column, level);
            job->X.set(j, 6.0f * static_cast<float>(column));
            job->Y.set(j, 3.5f * static_cast<float>(level));
            job->SC.set(j, level == 0 ? 1 : 0);
        }
    int m = 0;
    for (int level = 0; level < storeys; ++level)
        for (int column = 0; column <= bays; ++column) {
            ++m;
            job->LJ.set(m, static_cast<std::int16_t>(joint(column, level)));
            job->RJ.set(m, static_cast<std::int16_t>(joint(column, level + 1)));
        }
    for (int level = 1; level <= storeys; ++level)
        for (int column = 0; column < bays; ++column) {
            ++m;
            job->LJ.set(m, static_cast<std::int16_t>(joint(column, level)));
            job->RJ.set(m, static_cast<std::int16_t>(joint(column + 1, level)));
            job->W.set(m, 20);
            job->DLW.set(m, 1);
        }
    for (int k = 1; k <= nm; ++k) {
        job->HCDA.set(k, 450);
        job->BRDA.set(k, 300);
        computeMemberGeometry(*job, k);
    }
    return job;
}

void loadStoredFrame(benchmark::State& state)
{
    const int bays = 10;
    const int storeys = static_cast<int>(state.range(0)) / (2 * bays + 1);
    const auto folder = std::filesystem::temp_directory_path() / ("kestro-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    JobDatabase store;
    store.open((folder / "resultlever").string());
    std::int32_t code = 0;
    insertJob(store, *regularFrame(bays, storeys), code);

    FrameJob job;
    RunMode mode;
    mode.RunCount = 1;
    ScriptedDialogs dialogs;
    for (auto _ : state) {
        mode.FromDatabase = true;
        job.JobCode = code;
        RunContext run{job, store, mode, dialogs, {}};
        benchmark::DoNotOptimize(loadJob(run, code));
    }
    state.counters["members"] = job.NM;
    state.counters["model_bytes_per_member"] = static_cast<double>(job.arrayBytes()) / job.NM;
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(loadStoredFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

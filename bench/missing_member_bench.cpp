// A job with one member row missing, calculated all the same (as --force does):
// the missing member's ends are joint 0, which no support reaches, so the
// displacement sweeps must still end early instead of running NM - 1 times.
#include "dialogs/ScriptedDialogs.h"
#include "model/FrameJob.h"
#include "session/ProgramSession.h"
#include "store/JobDatabase.h"
#include "store/JobWriter.h"
#include "store/SampleJobs.h"

#include <SQLiteCpp/Statement.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using namespace kestro;

void calculateFrameWithAMissingMember(benchmark::State& state)
{
    const auto folder = std::filesystem::temp_directory_path() / ("kestro-missing-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    {
        JobDatabase store;
        ScriptedDialogs dialogs;
        ProgramSession session{store, dialogs};
        session.startUp((folder / "resultlever").string());
        // 10 storeys, more bays: s * (2b + 1) members.
        const int bays = std::max(1, static_cast<int>((state.range(0) / 10 - 1) / 2));
        std::int32_t code = 0;
        insertJob(store, *regularFrame(bays, 10, 1), code);
        const auto missing = static_cast<int>(state.range(0) / 2);
        SQLite::Statement drop(store.connection(), "DELETE FROM Members WHERE \"JOB CODE\" = ? AND M = ?");
        drop.bind(1, code);
        drop.bind(2, missing);
        drop.exec();
        session.forceCalculation = true;
        for (auto _ : state) {
            session.calculateJob(code, "frame");
            benchmark::DoNotOptimize(session.job().TotalDispX[1]);
        }
        state.counters["members"] = session.job().NM;
    }
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(calculateFrameWithAMissingMember)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

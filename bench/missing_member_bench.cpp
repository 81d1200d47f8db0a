// A job with one member row missing, calculated all the same (as --force does):
// the missing member's ends are joint 0, which no support reaches, so the
// displacement sweeps run to their full count; they must cost the missing
// member's own solves, not NM - 1 sweeps of the frame.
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
        const auto bases = state.range(1) == 1 ? BaseSupport::Pinned : BaseSupport::Fixed;
        insertJob(store, *regularFrame(bays, 10, 1, bases), code);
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

// Fixed bases (the rest of the frame is reached from them) and pinned bases (no joint
// is ever known, and the missing member's joint 0 swings from sweep to sweep).
BENCHMARK(calculateFrameWithAMissingMember)
    ->ArgsProduct({{1000, 10000, 30000}, {0, 1}})
    ->ArgNames({"members", "pinned"})
    ->Unit(benchmark::kMillisecond);

// The whole Calculate of a regular multi-storey, multi-bay frame stored in a
// job database: loading from the store, the analysis and the design.
#include "core/FrameJob.h"
#include "core/JobDatabase.h"
#include "core/JobWriter.h"
#include "core/ProgramSession.h"
#include "core/SampleJobs.h"
#include "core/ScriptedDialogs.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace kestro;

long peakResidentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

/// About `members` members: 20 bays wide, as many storeys as it takes.
void calculateRegularFrame(benchmark::State& state)
{
    const int designOption = static_cast<int>(state.range(1));
    const int bays = 20;
    const int storeys = std::max(1, static_cast<int>(state.range(0)) / (2 * bays + 1));
    const auto folder = std::filesystem::temp_directory_path() / ("kestro-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    {
        JobDatabase store;
        ScriptedDialogs dialogs;
        ProgramSession session(store, dialogs);
        session.startUp((folder / "resultlever").string());
        std::int32_t code = 0;
        insertJob(store, *regularFrame(bays, storeys, designOption), code);

        const long before = peakResidentKilobytes();
        for (auto _ : state) {
            session.calculateJob(code, "frame");
            benchmark::DoNotOptimize(session.job().AxialForceN[1]);
        }
        const double members = session.job().NM;
        state.counters["members"] = members;
        state.counters["model_bytes_per_member"] = static_cast<double>(session.job().arrayBytes()) / members;
        state.counters["peak_rss_growth_bytes_per_member"] =
            static_cast<double>(peakResidentKilobytes() - before) * 1024.0 / members;
        state.SetComplexityN(static_cast<benchmark::IterationCount>(members));
    }
    std::filesystem::remove_all(folder);
}

/// The RESULT command's text for every member of a calculated frame.
void resultReportOfRegularFrame(benchmark::State& state)
{
    const int bays = 20;
    const int storeys = std::max(1, static_cast<int>(state.range(0)) / (2 * bays + 1));
    const auto folder = std::filesystem::temp_directory_path() / ("kestro-bench-report-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    {
        JobDatabase store;
        ScriptedDialogs dialogs;
        ProgramSession session(store, dialogs);
        session.startUp((folder / "resultlever").string());
        std::int32_t code = 0;
        insertJob(store, *regularFrame(bays, storeys, 1), code);
        session.calculateJob(code, "frame");
        dialogs.responder = [](const InputRequest& r) -> std::optional<std::string> {
            return r.prompt.find("start") != std::string::npos || r.prompt.find("START") != std::string::npos
                       ? "1"
                       : "32767";
        };
        std::size_t lines = 0;
        for (auto _ : state) {
            dialogs.report().set("");
            dialogs.buttons = {AnswerYes};
            session.showResults();
            lines = dialogs.report().lineCount();
        }
        state.counters["members"] = session.job().NM;
        state.counters["report_lines"] = static_cast<double>(lines);
    }
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(resultReportOfRegularFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK(calculateRegularFrame)
    ->ArgsProduct({{100, 1000, 10000}, {1, 2}})
    ->ArgNames({"members", "option"})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

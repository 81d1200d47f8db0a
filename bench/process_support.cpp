/*
 * Gives the whole-process benchmarks a scratch folder, the kestro-cli to run, stores written by a
 * child process, timed child runs and small readings of the system. A benchmark first settles the
 * cli with usableCli, then writes each store into a TempFolder with writeFrameStore and times it
 * with bestOf. For a foreign store, writeFrameStore calls dropOwnIndexes after the job is inserted
 * and the store is closed.
 */
#include "process_support.h"

#include "model/FrameJob.h"
#include "store/JobDatabase.h"
#include "store/JobWriter.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace kestro::bench {

TempFolder::TempFolder(const std::string& stem)
    : path(fs::temp_directory_path() / (stem + "-" + std::to_string(getpid())))
{
    // A folder left by an earlier process with the same id is emptied first, so no stale store is
    // read.
    fs::remove_all(path);
    fs::create_directories(path);
}

TempFolder::~TempFolder()
{
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
}

std::string findCli(const char* argv0)
{
    std::error_code ec;
    // /proc/self/exe gives the real executable wherever it was started from; argv0 made absolute
    // is only the fallback.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) self = fs::absolute(argv0);
    // Looks beside the executable first, then one folder up.
    for (const fs::path& folder : {self.parent_path(), self.parent_path().parent_path()})
        if (fs::exists(folder / "kestro-cli", ec)) return (folder / "kestro-cli").string();
    return {};
}

std::string usableCli(std::string cli, const char* argv0, const char* program)
{
    if (cli.empty()) cli = findCli(argv0);
    // A path that was found must also be executable; otherwise the caller gets an empty string and
    // stops.
    if (cli.empty() || access(cli.c_str(), X_OK) != 0) {
        std::cerr << program << ": no kestro-cli to run" << (cli.empty() ? "" : " at " + cli)
                  << " (give --cli PATH)\n";
        return {};
    }
    return cli;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    double one = 0;
    // to_string gives six decimals, and the first four characters keep 0.52 from 0.520000 or 12.5
    // from 12.500000.
    return in >> one ? std::to_string(one).substr(0, 4) : "unknown";
}

void dropOwnIndexes(const fs::path& storePath)
{
    SQLite::Database db(storePath.string(), SQLite::OPEN_READWRITE);
    std::vector<std::string> indexes;
    // Only indexes whose names match kestro_% are dropped; in LIKE the underscore matches any
    // single character.
    SQLite::Statement list(db, "SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'kestro_%';");
    while (list.executeStep()) indexes.push_back(list.getColumn(0).getString());
    for (const auto& index : indexes) db.exec("DROP INDEX \"" + index + "\";");
}

std::string writeFrameStore(const fs::path& storePath, FrameShape shape, const FrameSize& size, int designOption,
                            bool foreign)
{
    // The frame is built apart, to keep this process (and the peak its children report) small.
    return runApart([&] {
        std::string code;
        {
            JobDatabase store;
            if (auto error = store.open(storePath.string())) throw std::runtime_error(error->message());
            const auto job = regularFrame(size.bays, size.storeys, designOption, shapeBases(shape));
            std::int32_t stored = 0;
            if (auto error = insertJob(store, *job, stored)) throw std::runtime_error(error->message());
            code = std::to_string(stored);
        }
        if (foreign) dropOwnIndexes(storePath);
        return code;
    });
}

BestRun bestOf(int repeat, const std::string& cli, const std::vector<std::string>& args, const fs::path& logPath,
               const std::string& what, const std::function<void()>& prepare)
{
    BestRun best;
    for (int i = 0; i < repeat; ++i) {
        if (prepare) prepare();
        const ChildRun run = runChild(cli, args, logPath.string());
        // A non-zero exit or a signal stops all timing at once, with the child's log in the
        // message.
        if (run.exitCode != 0)
            throw std::runtime_error("kestro-cli " + what + " " +
                                     (run.signal ? "was ended by signal " + std::to_string(run.signal)
                                                 : "exited with " + std::to_string(run.exitCode)) +
                                     ":\n" + readFile(logPath));
        // Seconds start at 1e300, so the first run always sets them. The fastest time and the
        // largest peak are kept separately and may come from different runs.
        best.seconds = std::min(best.seconds, run.seconds);
        best.peakKiB = std::max(best.peakKiB, run.peakResidentKiB);
    }
    return best;
}

void addRunOptions(CLI::App& app, RunOptions& options, const std::string& each)
{
    app.add_option("--cli", options.cli, "the kestro-cli to run (default: the one beside this program)");
    app.add_option("--sizes", options.sizes, "about how many members each frame has")
        ->delimiter(',')
        ->check(CLI::Range(1L, 32767L));
    app.add_option("--repeat", options.repeat, "runs of each " + each + "; the table shows the fastest")
        ->check(CLI::Range(1, 1000));
    app.add_flag("--foreign", options.foreign,
                 "the frames in a store without this program's indexes, as another program makes it");
}

void printOwnPeak()
{
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    // ru_maxrss is in KiB on Linux, so one division by 1024 gives MiB.
    std::printf("\nthis program's own peak: %.1f MiB\n", static_cast<double>(self.ru_maxrss) / 1024.0);
}

double growthExponent(double t1, long n1, double t2, long n2)
{
    // Fits t = c n^k through two points: 2 s at 1000 members and 16 s at 8000 give log 8 / log 8 =
    // 1.
    return std::log(t2 / t1) / std::log(static_cast<double>(n2) / static_cast<double>(n1));
}

} // namespace kestro::bench

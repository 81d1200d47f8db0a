#pragma once
// What the whole-process benchmarks share: a scratch folder, the kestro-cli
// to run, stores written as this program or another program leaves them, and
// the best of several timed runs.
#include "child_process.h"
#include "frame_shapes.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace kestro::bench {

/// A temporary folder, removed with what it holds.
class TempFolder {
public:
    explicit TempFolder(const std::string& stem);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path path;
};

/// kestro-cli beside this program, or one folder up (the bench/ folder of a build).
std::string findCli(const char* argv0);
/// The cli itself, or an empty string and a message on standard error when it cannot be run.
std::string usableCli(std::string cli, const char* argv0, const char* program);

std::string readFile(const std::filesystem::path& path);
std::string loadAverage();

/// Writes a store at storePath holding the regular frame of this shape and
/// size, in a child process; gives back its job code. A foreign store has
/// the same tables and none of this program's indexes, as another program
/// leaves them.
std::string writeFrameStore(const std::filesystem::path& storePath, FrameShape shape, const FrameSize& size,
                            int designOption, bool foreign);

/// A store with the tables only, as another program makes it before any job.
void dropOwnIndexes(const std::filesystem::path& storePath);

struct BestRun {
    double seconds = 1e300;
    long peakKiB = 0;
};

/// Runs the cli `repeat` times and keeps the fastest time and the largest
/// peak; before each run `prepare` (untimed) may restore what the last run
/// changed. Throws with the cli's log when a run fails.
BestRun bestOf(int repeat, const std::string& cli, const std::vector<std::string>& args,
               const std::filesystem::path& logPath, const std::string& what,
               const std::function<void()>& prepare = {});

/// What both whole-process benchmarks take from their command line.
struct RunOptions {
    std::string cli;
    std::vector<long> sizes{1000, 10000, 30000};
    int repeat = 7;
    bool foreign = false;
};

/// --cli, --sizes, --repeat and --foreign; `each` names what one run times ("frame", "command").
void addRunOptions(CLI::App& app, RunOptions& options, const std::string& each);

/// This program's own peak: a child's peak reads at least this much when it was started.
void printOwnPeak();

/// log(t2 / t1) / log(n2 / n1).
double growthExponent(double t1, long n1, double t2, long n2);

} // namespace kestro::bench

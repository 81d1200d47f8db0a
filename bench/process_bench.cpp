// The whole kestro-cli process calculating regular frames of four shapes and
// three sizes, as a user runs it: time and peak memory of `calc --json`, the
// best of a few runs, and how the time grows with the members.
#include "child_process.h"
#include "frame_shapes.h"

#include "model/FrameJob.h"
#include "store/JobDatabase.h"
#include "store/JobWriter.h"

#include <CLI/CLI.hpp>
#include <SQLiteCpp/SQLiteCpp.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace kestro;
using namespace kestro::bench;

namespace {

struct Options {
    std::string cli;
    std::vector<long> sizes{1000, 10000, 30000};
    int repeat = 7;
    std::vector<std::string> shapes;
    int design = 1;
    bool foreign = false;
};

struct Row {
    FrameShape shape;
    FrameSize size;
    double bestSeconds = 0;
    long peakKiB = 0;
};

/// A temporary folder, removed with what it holds.
class TempFolder {
public:
    TempFolder() : path(fs::temp_directory_path() / ("kestro-process-bench-" + std::to_string(getpid())))
    {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    const fs::path path;
};

/// kestro-cli beside this program, or one folder up (the bench/ folder of a build).
std::string findCli(const char* argv0)
{
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) self = fs::absolute(argv0);
    for (const fs::path& folder : {self.parent_path(), self.parent_path().parent_path()})
        if (fs::exists(folder / "kestro-cli", ec)) return (folder / "kestro-cli").string();
    return {};
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// What is wrong with the results of a frame's calculation, empty when nothing:
/// the table is only worth reading if the child calculated the frame it names.
std::string resultProblem(const fs::path& jsonPath, const FrameSize& size, BaseSupport bases)
{
    std::ifstream in(jsonPath);
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) return "its JSON cannot be read";
    if (doc["job"]["NM"] != size.members())
        return "it calculated " + doc["job"]["NM"].dump() + " members, not " + std::to_string(size.members());
    // The first bays + 1 members are the ground-storey columns, base joint first.
    double largest = 0;
    for (int m = 0; m <= size.bays; ++m) {
        const auto& moment = doc["members"][m]["EndMomentKNm"][0];
        if (!moment.is_number()) return "member " + std::to_string(m + 1) + " has no base moment";
        largest = std::max(largest, std::abs(moment.get<double>()));
    }
    constexpr double Negligible = 1e-3; // kNm
    if (bases == BaseSupport::Pinned && largest > Negligible)
        return "a pinned base carries a moment of " + std::to_string(largest) + " kNm";
    if (bases == BaseSupport::Fixed && largest <= Negligible) return "no fixed base carries a moment";
    return {};
}

/// One shape and size: a store holding the frame, then `repeat` calculations.
Row measure(const Options& options, FrameShape shape, long members, const fs::path& folder)
{
    Row row{shape, frameSize(shape, members)};
    const std::string stem = shapeName(shape) + "-" + std::to_string(row.size.members());
    const fs::path storePath = folder / (stem + ".db"), jsonPath = folder / (stem + ".json"),
                   logPath = folder / (stem + ".log");
    // The frame and its results are handled apart, to keep this process small.
    const std::string code = runApart([&] {
        JobDatabase store;
        if (auto error = store.open(storePath.string())) throw std::runtime_error(error->message());
        const auto job = regularFrame(row.size.bays, row.size.storeys, options.design, shapeBases(shape));
        std::int32_t stored = 0;
        if (auto error = insertJob(store, *job, stored)) throw std::runtime_error(error->message());
        if (options.foreign) {
            // As another program leaves a store: the same tables, none of this program's indexes.
            SQLite::Database db(storePath.string(), SQLite::OPEN_READWRITE);
            std::vector<std::string> indexes;
            SQLite::Statement list(db, "SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'kestro_%';");
            while (list.executeStep()) indexes.push_back(list.getColumn(0).getString());
            for (const auto& index : indexes) db.exec("DROP INDEX \"" + index + "\";");
        }
        return std::to_string(stored);
    });
    const std::vector<std::string> args{"kestro-cli", "--db", storePath.string(), "calc", "--code", code, "--json",
                                        jsonPath.string()};
    row.bestSeconds = 1e300;
    for (int i = 0; i < options.repeat; ++i) {
        const ChildRun run = runChild(options.cli, args, logPath.string());
        if (run.exitCode != 0)
            throw std::runtime_error("kestro-cli on the " + stem + " frame " +
                                     (run.signal ? "was ended by signal " + std::to_string(run.signal)
                                                 : "exited with " + std::to_string(run.exitCode)) +
                                     ":\n" + readFile(logPath));
        if (i == 0) runApart([&] {
            if (auto problem = resultProblem(jsonPath, row.size, shapeBases(shape)); !problem.empty())
                throw std::runtime_error("kestro-cli on the " + stem + " frame: " + problem);
            return std::string();
        });
        row.bestSeconds = std::min(row.bestSeconds, run.seconds);
        row.peakKiB = std::max(row.peakKiB, run.peakResidentKiB);
    }
    fs::remove(jsonPath);
    fs::remove(storePath);
    return row;
}

std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    double one = 0;
    return in >> one ? std::to_string(one).substr(0, 4) : "unknown";
}

void printRow(const Row& row)
{
    std::printf("%-8s %6d %8d %8ld %10.3f %10.1f %11.2f\n", shapeName(row.shape).c_str(), row.size.bays,
                row.size.storeys, row.size.members(), row.bestSeconds, static_cast<double>(row.peakKiB) / 1024.0,
                static_cast<double>(row.peakKiB) / static_cast<double>(row.size.members()));
    std::fflush(stdout);
}

/// log(t_last / t_first) / log(n_last / n_first) per shape, over its smallest and largest frame.
void printGrowth(const std::vector<Row>& rows, const std::vector<FrameShape>& shapes)
{
    std::printf("\n%-8s %17s %10s\n", "shape", "members", "exponent");
    for (FrameShape shape : shapes) {
        std::vector<Row> mine;
        std::copy_if(rows.begin(), rows.end(), std::back_inserter(mine), [&](const Row& r) { return r.shape == shape; });
        if (mine.size() < 2) continue;
        const auto [first, last] = std::minmax_element(mine.begin(), mine.end(), [](const Row& a, const Row& b) {
            return a.size.members() < b.size.members();
        });
        if (last->size.members() <= first->size.members()) continue;
        const double exponent = std::log(last->bestSeconds / first->bestSeconds) /
                                std::log(static_cast<double>(last->size.members()) /
                                         static_cast<double>(first->size.members()));
        std::printf("%-8s %7ld -> %6ld %10.2f\n", shapeName(shape).c_str(), first->size.members(),
                    last->size.members(), exponent);
    }
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Times the whole kestro-cli calc of regular frames: wide (10 storeys), square, tall (10 bays) "
                 "and wide on pinned bases."};
    Options options;
    app.add_option("--cli", options.cli, "the kestro-cli to run (default: the one beside this program)");
    app.add_option("--sizes", options.sizes, "about how many members each frame has")
        ->delimiter(',')
        ->check(CLI::Range(1L, 32767L));
    app.add_option("--repeat", options.repeat, "runs of each frame; the table shows the fastest")
        ->check(CLI::Range(1, 1000));
    app.add_option("--shapes", options.shapes, "which shapes (wide, square, tall, pinned; default all)")
        ->delimiter(',')
        ->check(CLI::IsMember({"wide", "square", "tall", "pinned"}));
    app.add_option("--design", options.design, "design option of the frames (1 concrete, 2 or 3 steel)")
        ->check(CLI::Range(1, 3));
    app.add_flag("--foreign", options.foreign,
                 "the frames in a store without this program's indexes, as another program makes it");
    CLI11_PARSE(app, argc, argv);

    if (options.cli.empty()) options.cli = findCli(argv[0]);
    if (options.cli.empty() || access(options.cli.c_str(), X_OK) != 0) {
        std::cerr << "kestro_process_bench: no kestro-cli to run" << (options.cli.empty() ? "" : " at " + options.cli)
                  << " (give --cli PATH)\n";
        return 2;
    }
    std::vector<FrameShape> shapes;
    for (FrameShape shape : allShapes())
        if (options.shapes.empty() ||
            std::find(options.shapes.begin(), options.shapes.end(), shapeName(shape)) != options.shapes.end())
            shapes.push_back(shape);

    std::printf("kestro-cli calc --json, whole process: %s\n", options.cli.c_str());
    if (options.foreign) std::printf("stores without this program's indexes, as another program makes them\n");
    std::printf("design option %d, best of %d runs, load average %s when started\n\n", options.design,
                options.repeat, loadAverage().c_str());
    std::printf("%-8s %6s %8s %8s %10s %10s %11s\n", "shape", "bays", "storeys", "members", "seconds", "peak MiB",
                "KiB/member");
    std::fflush(stdout);
    try {
        TempFolder folder;
        std::vector<Row> rows;
        for (FrameShape shape : shapes)
            for (long members : options.sizes) {
                rows.push_back(measure(options, shape, members, folder.path));
                printRow(rows.back());
            }
        printGrowth(rows, shapes);
        // A child's peak reads at least this program's own peak when it was started.
        rusage self{};
        getrusage(RUSAGE_SELF, &self);
        std::printf("\nthis program's own peak: %.1f MiB\n", static_cast<double>(self.ru_maxrss) / 1024.0);
    } catch (const std::exception& e) {
        std::cerr << "kestro_process_bench: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

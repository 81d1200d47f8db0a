// The whole kestro-cli process calculating regular frames of four shapes and
// three sizes, as a user runs it: time and peak memory of `calc --json`, the
// best of a few runs, and how the time grows with the members.
#include "process_support.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;
using namespace kestro;
using namespace kestro::bench;

namespace {

// Holds the shared run options plus the shape names from --shapes, the design option and whether
// to time the exact analysis as well.
struct Options : RunOptions {
    // Empty means every shape. The names are those shapeName gives, and rows follow the order of
    // allShapes, not the command line.
    std::vector<std::string> shapes;
    int design = 1;
    bool exact = false;
};

// One table line. The size is the one frameSize rounded to, not the one asked for, so members() is
// the count the child really calculated.
struct Row {
    FrameShape shape;
    FrameSize size;
    double bestSeconds = 0;
    long peakKiB = 0;
    double exactSeconds = 0; ///< the same frame with --analysis exact, when asked
};

/// What is wrong with the results of a frame's calculation, empty when nothing:
/// the table is only worth reading if the child calculated the frame it names.
std::string resultProblem(const fs::path& jsonPath, const FrameSize& size, BaseSupport bases)
{
    std::ifstream in(jsonPath);
    // Parsed without exceptions, so a truncated or empty file gives a discarded value instead of
    // throwing.
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) return "its JSON cannot be read";
    // The count the child reports must equal the rounded frame's s * (2b + 1); otherwise the
    // timing belongs to some other frame.
    if (doc["job"]["NM"] != size.members())
        return "it calculated " + doc["job"]["NM"].dump() + " members, not " + std::to_string(size.members());
    // The first bays + 1 members are the ground-storey columns, base joint first.
    double largest = 0;
    // Indices 0 to bays are the ground columns, and entry 0 of EndMomentKNm is read as the moment
    // at the base joint.
    for (int m = 0; m <= size.bays; ++m) {
        const auto& moment = doc["members"][m]["EndMomentKNm"][0];
        if (!moment.is_number()) return "member " + std::to_string(m + 1) + " has no base moment";
        largest = std::max(largest, std::abs(moment.get<double>()));
    }
    // Anything within 0.001 kNm counts as no moment, so rounding in the solve does not fail a
    // pinned frame.
    constexpr double Negligible = 1e-3; // kNm
    if (bases == BaseSupport::Pinned && largest > Negligible)
        return "a pinned base carries a moment of " + std::to_string(largest) + " kNm";
    // A fixed frame must show some base moment; otherwise its bases were not calculated as fixed.
    if (bases == BaseSupport::Fixed && largest <= Negligible) return "no fixed base carries a moment";
    return {};
}

/// One shape and size: a store holding the frame, then `repeat` calculations
/// (and as many exact ones when asked).
Row measure(const Options& options, FrameShape shape, long members, const fs::path& folder)
{
    Row row{shape, frameSize(shape, members)};
    // The stem carries the real member count, for example wide-10010, so stores of different sizes
    // never share a file name.
    const std::string stem = shapeName(shape) + "-" + std::to_string(row.size.members());
    const fs::path storePath = folder / (stem + ".db"), jsonPath = folder / (stem + ".json"),
                   logPath = folder / (stem + ".log");
    // The store is written once, and the same job code is calculated by every run, method and
    // exact alike.
    const std::string code = writeFrameStore(storePath, shape, row.size, options.design, options.foreign);
    const auto calculate = [&](const std::string& analysis) {
        const std::vector<std::string> args{"kestro-cli", "--db", storePath.string(), "calc", "--code", code,
                                            "--analysis", analysis, "--json", jsonPath.string()};
        // Each run overwrites the same JSON and log files, so only the last run's JSON is checked
        // afterwards.
        const BestRun best = bestOf(options.repeat, options.cli, args, logPath, "on the " + stem + " frame");
        // The check goes through runApart, as writeFrameStore does, so the parsed JSON need not
        // stay in this process.
        runApart([&] {
            if (auto problem = resultProblem(jsonPath, row.size, shapeBases(shape)); !problem.empty())
                throw std::runtime_error("kestro-cli on the " + stem + " frame (" + analysis + "): " + problem);
            return std::string();
        });
        // The row keeps the larger peak of the method and exact passes.
        row.peakKiB = std::max(row.peakKiB, best.peakKiB);
        return best.seconds;
    };
    row.bestSeconds = calculate("method");
    // Without --exact, exactSeconds stays 0 and the exact columns are never printed.
    if (options.exact) row.exactSeconds = calculate("exact");
    // Files are removed after each frame, so the scratch folder holds at most one frame's store at
    // a time.
    fs::remove(jsonPath);
    fs::remove(storePath);
    return row;
}

// The column widths here must match the formats in printRow, or the table misaligns.
void printHeading(const Options& options)
{
    std::printf("%-8s %6s %8s %8s %10s %10s %11s", "shape", "bays", "storeys", "members", "seconds", "peak MiB",
                "KiB/member");
    if (options.exact) std::printf(" %10s %7s", "exact s", "ratio");
    std::printf("\n");
    std::fflush(stdout);
}

void printRow(const Options& options, const Row& row)
{
    // KiB per member divides the peak by the real count: a 102400 KiB peak over 10010 members
    // prints 10.23.
    std::printf("%-8s %6d %8d %8ld %10.3f %10.1f %11.2f", shapeName(row.shape).c_str(), row.size.bays,
                row.size.storeys, row.size.members(), row.bestSeconds, static_cast<double>(row.peakKiB) / 1024.0,
                static_cast<double>(row.peakKiB) / static_cast<double>(row.size.members()));
    // The ratio is exact time over method time; above 1 means the exact analysis was slower.
    if (options.exact) std::printf(" %10.3f %7.2f", row.exactSeconds, row.exactSeconds / row.bestSeconds);
    std::printf("\n");
    std::fflush(stdout);
}

/// The exponent per shape over its smallest and largest frame.
void printGrowth(const Options& options, const std::vector<Row>& rows, const std::vector<FrameShape>& shapes)
{
    std::printf("\n%-8s %17s %10s%s\n", "shape", "members", "exponent", options.exact ? "    exact" : "");
    for (FrameShape shape : shapes) {
        std::vector<Row> mine;
        std::copy_if(rows.begin(), rows.end(), std::back_inserter(mine), [&](const Row& r) { return r.shape == shape; });
        // A shape needs at least two sizes to give an exponent, so with one --sizes value it gets
        // no line.
        if (mine.size() < 2) continue;
        const auto [first, last] = std::minmax_element(mine.begin(), mine.end(), [](const Row& a, const Row& b) {
            return a.size.members() < b.size.members();
        });
        const long n1 = first->size.members(), n2 = last->size.members();
        // Sizes that round to the same frame give n2 equal to n1 and a zero denominator, so they
        // are skipped.
        if (n2 <= n1) continue;
        // The exponent k fits t ∝ n^k through the smallest and largest frames: 1 s at 1000 members
        // and 100 s at 10000 give 2.
        std::printf("%-8s %7ld -> %6ld %10.2f", shapeName(shape).c_str(), n1, n2,
                    growthExponent(first->bestSeconds, n1, last->bestSeconds, n2));
        if (options.exact) std::printf(" %8.2f", growthExponent(first->exactSeconds, n1, last->exactSeconds, n2));
        std::printf("\n");
    }
}

} // namespace

// Parses the options and settles the kestro-cli to run, then measures every chosen shape at every
// size, printing each row as soon as it is measured.
int main(int argc, char** argv)
{
    CLI::App app{"Times the whole kestro-cli calc of regular frames: wide (10 storeys), square, tall (10 bays) "
                 "and wide on pinned bases."};
    Options options;
    addRunOptions(app, options, "frame");
    app.add_option("--shapes", options.shapes, "which shapes (wide, square, tall, pinned; default all)")
        ->delimiter(',')
        ->check(CLI::IsMember({"wide", "square", "tall", "pinned"}));
    app.add_option("--design", options.design, "design option of the frames (1 concrete, 2 or 3 steel)")
        ->check(CLI::Range(1, 3));
    app.add_flag("--exact", options.exact, "also calculate each frame with --analysis exact, beside the method");
    CLI11_PARSE(app, argc, argv);

    // Exits with 2 when no runnable kestro-cli is found; usableCli has already said why on
    // standard error.
    options.cli = usableCli(options.cli, argv[0], "kestro_process_bench");
    if (options.cli.empty()) return 2;
    std::vector<FrameShape> shapes;
    for (FrameShape shape : allShapes())
        if (options.shapes.empty() ||
            std::find(options.shapes.begin(), options.shapes.end(), shapeName(shape)) != options.shapes.end())
            shapes.push_back(shape);

    std::printf("kestro-cli calc --json, whole process: %s\n", options.cli.c_str());
    if (options.foreign) std::printf("stores without this program's indexes, as another program makes them\n");
    // The one-minute load average at the start shows whether other work on the machine may have
    // skewed the times.
    std::printf("design option %d, best of %d runs, load average %s when started\n\n", options.design,
                options.repeat, loadAverage().c_str());
    printHeading(options);
    try {
        // Created inside the try, so its folder is removed during unwinding even when a
        // measurement throws.
        TempFolder folder("kestro-process-bench");
        std::vector<Row> rows;
        for (FrameShape shape : shapes)
            for (long members : options.sizes) {
                rows.push_back(measure(options, shape, members, folder.path));
                // Each row is printed and flushed as soon as it is measured, so a long run shows
                // progress and keeps every row measured before a failure.
                printRow(options, rows.back());
            }
        printGrowth(options, rows, shapes);
        // Printed last, as a floor for the children's peaks, which read at least this process's
        // size when it started them.
        printOwnPeak();
    } catch (const std::exception& e) {
        std::cerr << "kestro_process_bench: " << e.what() << '\n';
        // Any failure, whether a child run or a result check, ends with exit code 1 and no growth
        // table.
        return 1;
    }
    return 0;
}

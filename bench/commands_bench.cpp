// Every kestro-cli command but the calculation itself, as a user runs it on
// wide frames of a few sizes: time and peak memory of the whole process, the
// best of a few runs, and how the time grows with the members. A command
// whose time grows faster than the members, or that takes more than two
// seconds at the largest size, is marked.
#include "process_support.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>

namespace fs = std::filesystem;
using namespace kestro;
using namespace kestro::bench;

namespace {

struct Options : RunOptions {
    std::vector<std::string> shapes{"wide"};
    std::vector<std::string> commands;
    int listJobs = 100;
    long listMembers = 1000;
};

/// Where a command reads and writes, for one frame.
struct Frame {
    fs::path store, pristine, jobFile, output, log;
    std::string code;
    long members = 0;
};

/// One command of the table: its arguments for a frame, and what must be put
/// back before each run (a command that adds a job starts from the same store).
struct Command {
    std::string name;
    std::function<std::vector<std::string>(const Frame&)> args;
    bool writesStore = false;
};

std::vector<std::string> onStore(const Frame& f, std::vector<std::string> rest)
{
    std::vector<std::string> args{"kestro-cli", "--db", f.store.string()};
    args.insert(args.end(), rest.begin(), rest.end());
    return args;
}

std::vector<std::string> drawing(const Frame& f, const char* format)
{
    return onStore(f, {"draw", "--code", f.code, "--plot", "3", format, f.output.string()});
}

const std::vector<Command>& allCommands()
{
    // A type 1 unit (braced vertical) has four members; 1 m a unit keeps
    // 30,000 members inside the coordinates a job holds.
    static const std::vector<Command> commands{
        {"generate",
         [](const Frame& f) {
             const long units = std::max(1L, f.members / 4);
             return onStore(f, {"generate", "--type", "1", "--total", std::to_string(units), "--unit-height", "1",
                                "--unit-width", "4", "--name", "Generated"});
         },
         true},
        {"export", [](const Frame& f) { return onStore(f, {"export", "--code", f.code, "--json", f.output.string()}); }},
        {"import", [](const Frame& f) { return onStore(f, {"import", f.jobFile.string()}); }, true},
        {"check", [](const Frame& f) { return onStore(f, {"check", "--code", f.code, "--json", f.output.string()}); }},
        {"calc --report", [](const Frame& f) { return onStore(f, {"calc", "--code", f.code, "--report"}); }},
        {"calc --report --pdf",
         [](const Frame& f) { return onStore(f, {"calc", "--code", f.code, "--report", "--pdf", f.output.string()}); }},
        {"calc --sheet", [](const Frame& f) { return onStore(f, {"calc", "--code", f.code, "--sheet", f.output.string()}); }},
        {"view", [](const Frame& f) {
             return onStore(f, {"view", "--code", f.code, "--press", "main", "--press", "members", "--press", "loads",
                                "--json", f.output.string()});
         }},
        {"draw --plot 1 --svg",
         [](const Frame& f) { return onStore(f, {"draw", "--code", f.code, "--plot", "1", "--svg", f.output.string()}); }},
        {"draw --plot 3 --svg", [](const Frame& f) { return drawing(f, "--svg"); }},
        {"draw --plot 3 --dxf", [](const Frame& f) { return drawing(f, "--dxf"); }},
        {"draw --plot 3 --pdf", [](const Frame& f) { return drawing(f, "--pdf"); }},
        {"draw --plot 3 --png", [](const Frame& f) { return drawing(f, "--png"); }},
        {"draw --plot 3 --json", [](const Frame& f) { return drawing(f, "--json"); }},
    };
    return commands;
}

struct Row {
    std::string command;
    long members = 0;
    BestRun best;
};

constexpr double SlowSeconds = 2.0;
constexpr double SteepExponent = 1.15;

void printRow(const Row& row)
{
    std::printf("%-22s %8ld %10.3f %10.1f\n", row.command.c_str(), row.members, row.best.seconds,
                static_cast<double>(row.best.peakKiB) / 1024.0);
    std::fflush(stdout);
}

FrameShape shapeNamed(const std::string& name)
{
    for (FrameShape shape : allShapes())
        if (shapeName(shape) == name) return shape;
    return FrameShape::Wide;
}

/// The frame's store, a copy to put it back from, and its job file.
Frame prepareFrame(const Options& options, const std::string& shapeText, const fs::path& folder, long members)
{
    const FrameShape shape = shapeNamed(shapeText);
    const FrameSize size = frameSize(shape, members);
    Frame f;
    f.members = size.members();
    const std::string stem = shapeText + "-" + std::to_string(f.members);
    f.store = folder / (stem + ".db");
    f.pristine = folder / (stem + "-pristine.db");
    f.jobFile = folder / (stem + "-job.json");
    f.output = folder / (stem + ".out");
    f.log = folder / (stem + ".log");
    f.code = writeFrameStore(f.store, shape, size, 1, options.foreign);
    fs::copy_file(f.store, f.pristine, fs::copy_options::overwrite_existing);
    const ChildRun run = runChild(options.cli, onStore(f, {"export", "--code", f.code, "--json", f.jobFile.string()}),
                                  f.log.string());
    if (run.exitCode != 0) throw std::runtime_error("kestro-cli export of the " + stem + " frame failed:\n" + readFile(f.log));
    return f;
}

Row measure(const Options& options, const Command& command, const Frame& f)
{
    Row row{command.name, f.members, {}};
    const auto putBack = [&] { fs::copy_file(f.pristine, f.store, fs::copy_options::overwrite_existing); };
    row.best = bestOf(options.repeat, options.cli, command.args(f), f.log,
                      command.name + " of " + std::to_string(f.members) + " members",
                      command.writesStore ? std::function<void()>(putBack) : std::function<void()>());
    if (command.writesStore) putBack();
    fs::remove(f.output);
    return row;
}

/// `list` on a store of many jobs of the same size.
Row measureList(const Options& options, const fs::path& folder)
{
    const FrameShape shape = shapeNamed(options.shapes.front());
    const FrameSize size = frameSize(shape, options.listMembers);
    const fs::path store = folder / "many-jobs.db", jobFile = folder / "many-jobs-job.json",
                   log = folder / "many-jobs.log";
    const std::string code = writeFrameStore(store, shape, size, 1, false);
    const auto run = [&](std::vector<std::string> rest) {
        std::vector<std::string> args{"kestro-cli", "--db", store.string()};
        args.insert(args.end(), rest.begin(), rest.end());
        const ChildRun child = runChild(options.cli, args, log.string());
        if (child.exitCode != 0) throw std::runtime_error("kestro-cli " + rest[0] + " failed:\n" + readFile(log));
    };
    run({"export", "--code", code, "--json", jobFile.string()});
    for (int i = 1; i < options.listJobs; ++i) run({"import", jobFile.string()});
    if (options.foreign) dropOwnIndexes(store);
    Row row{"list (" + std::to_string(options.listJobs) + " jobs)", static_cast<long>(options.listJobs) * size.members(), {}};
    row.best = bestOf(options.repeat, options.cli, {"kestro-cli", "--db", store.string(), "list"}, log, "list");
    fs::remove(store);
    return row;
}

void printGrowth(const std::vector<Row>& rows)
{
    std::printf("\n%-22s %17s %10s\n", "command", "members", "exponent");
    std::map<std::string, std::vector<const Row*>> byCommand;
    std::vector<std::string> order;
    for (const Row& row : rows) {
        if (!byCommand.count(row.command)) order.push_back(row.command);
        byCommand[row.command].push_back(&row);
    }
    for (const std::string& command : order) {
        const auto& mine = byCommand[command];
        const Row* first = mine.front();
        const Row* last = mine.back();
        if (mine.size() < 2 || last->members <= first->members) continue;
        const double exponent = growthExponent(first->best.seconds, first->members, last->best.seconds, last->members);
        const bool slow = last->best.seconds > SlowSeconds;
        std::printf("%-22s %7ld -> %6ld %10.2f%s%s\n", command.c_str(), first->members, last->members, exponent,
                    exponent > SteepExponent ? "  steeper than the members" : "",
                    slow ? "  over 2 s" : "");
    }
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Times every kestro-cli command but calc --json on regular frames (wide, 10 storeys, by default)."};
    Options options;
    std::vector<std::string> names;
    for (const Command& c : allCommands()) names.push_back(c.name);
    names.push_back("list");
    addRunOptions(app, options, "command");
    app.add_option("--shapes", options.shapes, "the frames' shapes, a table each (wide, square, tall, pinned; default wide)")
        ->delimiter(',')
        ->check(CLI::IsMember({"wide", "square", "tall", "pinned"}));
    app.add_option("--commands", options.commands, "which commands (default all), by the names the table shows")
        ->delimiter(',')
        ->check(CLI::IsMember(names));
    app.add_option("--list-jobs", options.listJobs, "jobs in the store that list reads")->check(CLI::Range(1, 1000));
    CLI11_PARSE(app, argc, argv);

    options.cli = usableCli(options.cli, argv[0], "kestro_commands_bench");
    if (options.cli.empty()) return 2;
    // The picture writers need a platform; the window system may be absent.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const auto chosen = [&](const std::string& name) {
        return options.commands.empty() ||
               std::find(options.commands.begin(), options.commands.end(), name) != options.commands.end();
    };

    std::printf("kestro-cli commands, whole process: %s\n", options.cli.c_str());
    if (options.foreign) std::printf("stores without this program's indexes, as another program makes them\n");
    std::printf("best of %d runs, load average %s when started\n", options.repeat, loadAverage().c_str());
    try {
        TempFolder folder("kestro-commands-bench");
        for (const std::string& shape : options.shapes) {
            std::printf("\n%s frames\n%-22s %8s %10s %10s\n", shape.c_str(), "command", "members", "seconds",
                        "peak MiB");
            std::fflush(stdout);
            std::vector<Row> rows;
            std::vector<Frame> frames;
            for (long members : options.sizes) frames.push_back(prepareFrame(options, shape, folder.path, members));
            for (const Command& command : allCommands()) {
                if (!chosen(command.name)) continue;
                for (const Frame& f : frames) {
                    rows.push_back(measure(options, command, f));
                    printRow(rows.back());
                }
            }
            for (const Frame& f : frames) {
                std::error_code ec;
                fs::remove(f.store, ec);
                fs::remove(f.pristine, ec);
                fs::remove(f.jobFile, ec);
            }
            if (shape == options.shapes.front() && chosen("list")) {
                rows.push_back(measureList(options, folder.path));
                printRow(rows.back());
            }
            printGrowth(rows);
        }
        printOwnPeak();
    } catch (const std::exception& e) {
        std::cerr << "kestro_commands_bench: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

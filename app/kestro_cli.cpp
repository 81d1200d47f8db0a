// kestro-cli: the batch front end on the same core as the program's windows.
#include "core/JobDatabase.h"
#include "core/ProgramFolder.h"
#include "core/ProgramSession.h"
#include "core/ResultsJson.h"
#include "core/ScriptedDialogs.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitBadArguments = 2;

/// A failure the user can mend with other arguments.
struct BadArguments : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct CannotOpen : std::runtime_error {
    CannotOpen(const std::string& path, const kestro::DbError& error)
        : std::runtime_error("cannot open the job database " + path + ": " + error.description + " (error " +
                             std::to_string(error.number) + ")")
    {
    }
};

struct CalcOptions {
    std::string jobName;
    std::int32_t code = 0;
    std::string jsonPath;
};

int listJobs(kestro::JobDatabase& store)
{
    for (const auto& job : store.listJobs()) std::cout << job.code << '\t' << job.description << '\n';
    return 0;
}

kestro::JobListEntry findJob(kestro::JobDatabase& store, const CalcOptions& options)
{
    if (!options.jobName.empty()) {
        if (auto found = store.findJobByName(options.jobName)) return *found;
        throw BadArguments("no job is named \"" + options.jobName + "\"");
    }
    kestro::JobListEntry found;
    bool any = false;
    for (const auto& job : store.listJobs())
        if (job.code == options.code) {
            found = job;
            any = true;
        }
    if (!any) throw BadArguments("no job has the code " + std::to_string(options.code));
    return found;
}

void writeText(const std::string& path, const std::string& text)
{
    if (path == "-") {
        std::cout << text;
        return;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

int calculate(kestro::JobDatabase& store, const std::string& dbPath, const CalcOptions& options)
{
    kestro::ScriptedDialogs dialogs;
    kestro::ProgramSession session(store, dialogs);
    if (auto error = session.startUp(dbPath)) throw CannotOpen(dbPath, *error);
    const auto job = findJob(store, options);
    session.calculateJob(job.code, job.description);
    if (!options.jsonPath.empty()) writeText(options.jsonPath, kestro::resultsJson(session.job()).dump(2) + "\n");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"KESTRO-7QX batch front end: works on the plane-frame jobs of a job database."};
    std::string dbPath;
    app.add_option("--db", dbPath, "job database file (default: resultlever in the program's folder)");
    app.require_subcommand(1);
    auto* list = app.add_subcommand("list", "print the code and name of every job, in table order");
    auto* calc = app.add_subcommand("calc", "calculate one job as Calculate Selected Job does");
    CalcOptions calcOptions;
    auto* byName = calc->add_option("--job", calcOptions.jobName, "name of the job (the last job of that name)");
    auto* byCode = calc->add_option("--code", calcOptions.code, "JOB CODE of the job");
    byName->excludes(byCode);
    byCode->excludes(byName);
    calc->add_option("--json", calcOptions.jsonPath, "write the results as JSON to this file ('-' for the output)");
    calc->callback([&] {
        if (!*byName && !*byCode) throw CLI::ValidationError("calc", "give --job NAME or --code N");
    });

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e);
        return status == 0 ? 0 : ExitBadArguments;
    }

    try {
        kestro::JobDatabase store;
        if (dbPath.empty()) dbPath = kestro::defaultStorePath();
        if (list->parsed()) {
            if (auto error = store.open(dbPath)) throw CannotOpen(dbPath, *error);
            return listJobs(store);
        }
        if (calc->parsed()) return calculate(store, dbPath, calcOptions);
    } catch (const BadArguments& e) {
        std::cerr << "kestro-cli: " << e.what() << '\n';
        return ExitBadArguments;
    } catch (const kestro::EndProgram&) {
        std::cerr << "kestro-cli: the calculation was ended\n";
        return ExitFailure;
    } catch (const std::exception& e) {
        std::cerr << "kestro-cli: " << e.what() << '\n';
        return ExitFailure;
    }
    return ExitBadArguments;
}

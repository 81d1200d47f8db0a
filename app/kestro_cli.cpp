// kestro-cli: the batch front end on the same core as the program's windows.
#include "store/JobDatabase.h"
#include "store/ProgramFolder.h"
#include "session/ProgramSession.h"
#include "report/ResultsJson.h"
#include "dialogs/ScriptedDialogs.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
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
    bool report = false;
    int from = 1;
    int to = kestro::MaxCount;
    std::string reactions = "yes";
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
    if (options.report) {
        // The RESULT command's questions answered from the options.
        dialogs.responder = [&](const kestro::InputRequest& request) -> std::optional<std::string> {
            std::string prompt = request.prompt;
            std::transform(prompt.begin(), prompt.end(), prompt.begin(), [](unsigned char c) { return std::tolower(c); });
            if (prompt.find("start member") != std::string::npos) return std::to_string(options.from);
            if (prompt.find("end member") != std::string::npos) return std::to_string(options.to);
            return std::nullopt;
        };
        dialogs.buttons = {options.reactions == "yes" ? kestro::Answer::Yes : kestro::Answer::No};
        const std::size_t before = dialogs.report().text().size();
        session.showResults();
        std::string added = dialogs.report().text().substr(before);
        if (!added.empty() && added.front() == '\n') added.erase(0, 1);
        std::cout << added << '\n';
    }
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
    calc->add_flag("--report", calcOptions.report, "print the text the RESULT command writes");
    calc->add_option("--from", calcOptions.from, "first member of the report (default 1)");
    calc->add_option("--to", calcOptions.to, "last member of the report (default the last)");
    calc->add_option("--reactions", calcOptions.reactions, "list the support reactions (yes or no, default yes)")
        ->check(CLI::IsMember({"yes", "no"}));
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

// kestro-cli: the batch front end on the same core as the program's windows.
#include "core/JobDatabase.h"
#include "core/ProgramFolder.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitBadArguments = 2;

int listJobs(kestro::JobDatabase& store)
{
    for (const auto& job : store.listJobs()) std::cout << job.code << '\t' << job.description << '\n';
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

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e);
        return status == 0 ? 0 : ExitBadArguments;
    }

    try {
        kestro::JobDatabase store;
        if (dbPath.empty()) dbPath = kestro::defaultStorePath();
        if (auto error = store.open(dbPath)) {
            std::cerr << "kestro-cli: cannot open the job database " << dbPath << ": " << error->description
                      << " (error " << error->number << ")\n";
            return ExitFailure;
        }
        if (list->parsed()) return listJobs(store);
    } catch (const std::exception& e) {
        std::cerr << "kestro-cli: " << e.what() << '\n';
        return ExitFailure;
    }
    return ExitBadArguments;
}

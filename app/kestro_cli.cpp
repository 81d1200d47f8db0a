// kestro-cli: the batch front end on the same layers as the program's windows.
// Usage: kestro-cli [--db PATH] COMMAND [options]
#include "cli/CliCommand.h"
#include "dialogs/UserDialogs.h"
#include "store/ProgramFolder.h"

#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <iostream>

using namespace kestro::cli;

int main(int argc, char** argv)
{
#if defined(__GLIBC__)
    // One heap for both threads of a calculation: a second arena for the exact check
    // would not reuse what the loading freed, and the peak would grow by that much.
    mallopt(M_ARENA_MAX, 1);
#endif
    CLI::App app{"KESTRO-7QX batch front end: works on the plane-frame jobs of a job database."};
    std::string dbPath;
    auto* db = app.add_option("--db", dbPath, "job database file (default: resultlever beside the program when one is there, otherwise "
                              "~/.local/share/kestro/resultlever, in $XDG_DATA_HOME/kestro/ when that is set)");
    app.require_subcommand(1);
    app.fallthrough(); // --db may follow the command as well
    app.set_version_flag("--version", std::string("kestro-cli ") + KESTRO_VERSION);

    std::vector<std::unique_ptr<CliCommand>> commands;
    commands.push_back(makeInitCommand());
    commands.push_back(makeListCommand());
    commands.push_back(makeCalcCommand());
    commands.push_back(makeCheckCommand());
    commands.push_back(makeExportCommand());
    commands.push_back(makeImportCommand());
    commands.push_back(makeDrawCommand());
    commands.push_back(makeViewCommand());
    commands.push_back(makeGenerateCommand());
    std::vector<std::pair<CLI::App*, CliCommand*>> declared;
    for (auto& command : commands) declared.emplace_back(command->declare(app), command.get());

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e);
        return status == 0 ? ExitSuccess : ExitBadArguments;
    }

    try {
        kestro::JobDatabase store;
        CliContext context{store, db->count() > 0 ? dbPath : kestro::defaultStorePath()};
        for (auto& [subcommand, command] : declared) {
            if (!subcommand->parsed()) continue;
            // Only init makes a store: a mistyped path is never created by another command.
            if (subcommand->get_name() != "init") {
                namespace fs = std::filesystem;
                std::error_code ec;
                if (context.dbPath.empty()) throw BadArguments("no job database was named: --db needs a path");
                if (!fs::exists(context.dbPath, ec))
                    throw BadArguments("no job database at " + context.dbPath + " (kestro-cli init " +
                                       context.dbPath + " creates one)");
                if (fs::is_directory(context.dbPath, ec))
                    throw BadArguments(context.dbPath + " is a folder, not a job database");
            }
            // No output of any command may land on the store, whichever name it goes by.
            refuseOutputsOntoStore(command->outputPaths(), context.dbPath);
            return command->run(context);
        }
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

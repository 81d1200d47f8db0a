// kestro-cli: the batch front end on the same layers as the program's windows.
// Usage: kestro-cli [--db PATH] COMMAND [options]
#include "cli/CliCommand.h"
#include "dialogs/UserDialogs.h"
#include "store/ProgramFolder.h"

#include <iostream>

using namespace kestro::cli;

int main(int argc, char** argv)
{
    CLI::App app{"KESTRO-7QX batch front end: works on the plane-frame jobs of a job database."};
    std::string dbPath;
    app.add_option("--db", dbPath, "job database file (default: resultlever in the program's folder)");
    app.require_subcommand(1);

    std::vector<std::unique_ptr<CliCommand>> commands;
    commands.push_back(makeListCommand());
    commands.push_back(makeCalcCommand());
    commands.push_back(makeExportCommand());
    commands.push_back(makeImportCommand());
    commands.push_back(makeDrawCommand());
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
        CliContext context{store, dbPath.empty() ? kestro::defaultStorePath() : dbPath};
        for (auto& [subcommand, command] : declared)
            if (subcommand->parsed()) return command->run(context);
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

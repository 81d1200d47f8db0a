// list: the code and name of every job, in table order.
#include "CliCommand.h"

#include <iostream>

namespace kestro::cli {
namespace {

class ListCommand : public CliCommand {
public:
    CLI::App* declare(CLI::App& app) override
    {
        return app.add_subcommand("list", "print the code and name of every job, in table order");
    }

    int run(CliContext& context) override
    {
        if (auto error = context.store.open(context.dbPath)) throw CannotOpen(context.dbPath, *error);
        for (const auto& job : context.store.listJobs()) std::cout << job.code << '\t' << job.description << '\n';
        return ExitSuccess;
    }
};

} // namespace

std::unique_ptr<CliCommand> makeListCommand() { return std::make_unique<ListCommand>(); }

} // namespace kestro::cli

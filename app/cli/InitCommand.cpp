// init: a new job store with the steel catalogue and the sample jobs.
#include "CliCommand.h"

#include <filesystem>
#include <iostream>

namespace kestro::cli {
namespace {

class InitCommand : public CliCommand {
public:
    CLI::App* declare(CLI::App& app) override
    {
        auto* init = app.add_subcommand("init", "create a new job database with the steel catalogue and the sample jobs");
        init->add_option("path", path_, "the file to create (default: the --db path)");
        return init;
    }

    int run(CliContext& context) override
    {
        namespace fs = std::filesystem;
        const std::string path = path_.empty() ? context.dbPath : path_;
        if (path.empty()) throw BadArguments("init needs the path of the file to create");
        std::error_code ec;
        if (fs::exists(path, ec) && (fs::is_directory(path, ec) || fs::file_size(path, ec) > 0))
            throw BadArguments(path + " exists already; init creates only a new job database");
        if (auto error = context.store.open(path, OpenMode::CreateOrUpdate)) throw CannotOpen(path, *error);
        std::cout << "created the job database " << path << " with " << context.store.listJobs().size()
                  << " sample jobs\n";
        return ExitSuccess;
    }

private:
    std::string path_;
};

} // namespace

std::unique_ptr<CliCommand> makeInitCommand() { return std::make_unique<InitCommand>(); }

} // namespace kestro::cli

// list: the code and name of every job, in table order; the store is only read.
#include "CliCommand.h"
#include "model/EscapedText.h"

#include "store/JobAnalysis.h"

#include <nlohmann/json.hpp>

#include <iostream>

namespace kestro::cli {
namespace {

class ListCommand : public CliCommand {
public:
    CLI::App* declare(CLI::App& app) override
    {
        auto* list = app.add_subcommand("list", "print the code and name of every job, in table order");
        list->add_flag("--json", json_, "print the jobs as a JSON array of {code, name, analysis}");
        return list;
    }

    int run(CliContext& context) override
    {
        openExistingStore(context);
        const auto jobs = context.store.listJobs();
        if (auto error = context.store.takeError()) throw CannotOpen(context.dbPath, *error);
        if (json_) {
            auto out = nlohmann::json::array();
            for (const auto& job : jobs)
                out.push_back({{"code", job.code},
                               {"name", job.description},
                               {"analysis", analysisName(storedAnalysis(context.store, job.code))}});
            if (auto error = context.store.takeError()) throw CannotOpen(context.dbPath, *error);
            std::cout << jsonWithEscapedMarks(out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace)) << '\n';
            return ExitSuccess;
        }
        for (const auto& job : jobs) std::cout << job.code << '\t' << escapedText(job.description) << '\n';
        return ExitSuccess;
    }

private:
    bool json_ = false;
};

} // namespace

std::unique_ptr<CliCommand> makeListCommand() { return std::make_unique<ListCommand>(); }

} // namespace kestro::cli

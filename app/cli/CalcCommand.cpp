// calc: one job calculated as Calculate Selected Job does; its RESULT text
// and its results as JSON.
#include "CliCommand.h"

#include "dialogs/ScriptedDialogs.h"
#include "model/FrameJob.h"
#include "report/ResultsJson.h"
#include "session/ProgramSession.h"

#include <algorithm>
#include <cctype>
#include <iostream>

namespace kestro::cli {
namespace {

class CalcCommand : public CliCommand {
public:
    CLI::App* declare(CLI::App& app) override
    {
        auto* calc = app.add_subcommand("calc", "calculate one job as Calculate Selected Job does");
        job_.declare(*calc);
        calc->add_option("--json", jsonPath_, "write the results as JSON to this file ('-' for the output)");
        calc->add_flag("--report", report_, "print the text the RESULT command writes");
        calc->add_option("--from", from_, "first member of the report (default 1)");
        calc->add_option("--to", to_, "last member of the report (default the last)");
        calc->add_option("--reactions", reactions_, "list the support reactions (yes or no, default yes)")
            ->check(CLI::IsMember({"yes", "no"}));
        calc->callback([this] {
            if (!job_.given()) throw CLI::ValidationError("calc", "give --job NAME or --code N");
        });
        return calc;
    }

    int run(CliContext& context) override
    {
        ScriptedDialogs dialogs;
        ProgramSession session(context.store, dialogs);
        if (auto error = session.startUp(context.dbPath)) throw CannotOpen(context.dbPath, *error);
        const auto job = job_.find(context.store);
        session.calculateJob(job.code, job.description);
        if (report_) printResults(session, dialogs);
        if (!jsonPath_.empty()) writeText(jsonPath_, resultsJson(session.job()).dump(2) + "\n");
        return ExitSuccess;
    }

private:
    /// The RESULT command with its questions answered from the options.
    void printResults(ProgramSession& session, ScriptedDialogs& dialogs) const
    {
        dialogs.responder = [this](const InputRequest& request) -> std::optional<std::string> {
            std::string prompt = request.prompt;
            std::transform(prompt.begin(), prompt.end(), prompt.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            if (prompt.find("start member") != std::string::npos) return std::to_string(from_);
            if (prompt.find("end member") != std::string::npos) return std::to_string(to_);
            return std::nullopt;
        };
        dialogs.buttons = {reactions_ == "yes" ? Answer::Yes : Answer::No};
        const std::size_t before = session.report().text().size();
        session.showResults();
        std::string added = session.report().text().substr(before);
        if (!added.empty() && added.front() == '\n') added.erase(0, 1);
        std::cout << added << '\n';
    }

    JobChoice job_;
    std::string jsonPath_;
    bool report_ = false;
    int from_ = 1;
    int to_ = MaxCount;
    std::string reactions_ = "yes";
};

} // namespace

std::unique_ptr<CliCommand> makeCalcCommand() { return std::make_unique<CalcCommand>(); }

} // namespace kestro::cli

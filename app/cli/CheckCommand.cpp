// check: one job calculated, and its results set beside an exact analysis of
// the same frame, member end by member end and support by support.
#include "CliCommand.h"
#include "model/EscapedText.h"

#include "dialogs/ScriptedDialogs.h"
#include "model/FrameJob.h"
#include "report/CalcSheet.h"
#include "report/CriticalLoadReport.h"
#include "report/ExactCheckReport.h"
#include "report/ResultText.h"
#include "session/ProgramSession.h"

#include <iostream>

namespace kestro::cli {
namespace {

// Runs the check subcommand: it opens the session read-only, calculates the chosen job, prints the
// dialogs' messages and the check's notes, and waits for the exact analysis with its critical
// load. A job not calculated, or an exact check that did not run, is exit 1 with nothing written.
// Otherwise the comparison table, moduli, design rounds and items needing attention go to standard
// output unless the JSON goes there; the JSON holds the job, the exact analysis, alphaCr with its
// remark or note, and the attention list. An exact analysis that was not solved is exit 1, after
// the outputs.
class CheckCommand : public CliCommand {
public:
    CLI::App* declare(CLI::App& app) override
    {
        auto* check = app.add_subcommand("check", "calculate one job and set its results beside an exact analysis");
        job_.declare(*check);
        analysis_.declare(*check);
        check->add_option("--json", jsonPath_, "write the exact analysis and the differences as JSON ('-' for the output)");
        check->callback([this] {
            if (!job_.given()) throw CLI::ValidationError("check", "give --job NAME or --code N");
        });
        return check;
    }

    int run(CliContext& context) override
    {
        ScriptedDialogs dialogs;
        ProgramSession session(context.store, dialogs);
        if (auto error = session.startUp(context.dbPath, OpenMode::ReadOnly)) throw CannotOpen(context.dbPath, *error);
        const auto job = job_.find(context.store);
        session.analysisOverride = analysis_.chosen();
        session.calculateJob(job.code, job.description);
        for (const auto& message : dialogs.messages) std::cerr << "kestro-cli: " << message << '\n';
        printCheckNotes(session.lastCheck(), session.job());
        const ExactCheck& check = session.exactCheckWithCriticalLoad();
        if (!session.calculated() || !check.ran) {
            std::cerr << "kestro-cli: job " << job.code << " was not calculated\n";
            return ExitFailure;
        }
        const auto attention = needingAttention(session.job(), &check);
        // The table goes to the output unless the JSON does.
        if (jsonPath_ != "-") {
            std::cout << job.code << '\t' << escapedText(job.description) << '\n';
            for (const auto& line : exactCheckTable(session.job(), check)) std::cout << line << '\n';
            std::cout << "MODULI: " << ModuliText << '\n';
            for (const auto& line : designRoundLines(session.job())) std::cout << line << '\n';
            for (const auto& item : attention) std::cout << "NEEDS ATTENTION: " << item << '\n';
        }
        if (!jsonPath_.empty()) {
            nlohmann::ordered_json doc;
            doc["job"] = {{"code", job.code}, {"name", job.description}};
            doc["exact"] = exactJson(check);
            if (const auto critical = checkedCriticalLoad(session.job(), check)) {
                doc["alphaCr"] = critical->found ? nlohmann::ordered_json(critical->alpha) : nullptr;
                doc[critical->found ? "alphaCrRemark" : "alphaCrNote"] =
                    critical->found ? criticalLoadRemark(critical->alpha) : critical->failure;
            }
            doc["attention"] = attention;
            writeText(jsonPath_, jsonWithEscapedMarks(doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace)) + "\n");
        }
        if (!check.exact.solved) {
            std::cerr << "kestro-cli: no exact analysis of job " << job.code << ": " << check.exact.failure << '\n';
            return ExitFailure;
        }
        return ExitSuccess;
    }

    std::vector<std::string> outputPaths() const override { return {jsonPath_}; }

private:
    JobChoice job_;
    AnalysisChoice analysis_;
    std::string jsonPath_;
};

} // namespace

std::unique_ptr<CliCommand> makeCheckCommand() { return std::make_unique<CheckCommand>(); }

} // namespace kestro::cli

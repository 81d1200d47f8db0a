// view: the VIEW INPUT run of one job and the tabular view's buttons pressed
// in order on one fresh grid; the cells that hold text, as JSON.
#include "CliCommand.h"
#include "model/EscapedText.h"

#include "dialogs/ScriptedDialogs.h"
#include "input/TabularInput.h"
#include "session/ProgramSession.h"

#include <nlohmann/json.hpp>

#include <iostream>

namespace kestro::cli {
namespace {

class ViewCommand : public CliCommand {
public:
    CLI::App* declare(CLI::App& app) override
    {
        auto* view = app.add_subcommand("view", "show a job's input in the tabular view, as VIEW INPUT does");
        job_.declare(*view);
        view->add_option("--press", presses_, "a button of the view: main, members, loads, joints or cases (repeatable, in order)")
            ->required()
            ->check(CLI::IsMember({"main", "members", "loads", "joints", "cases"}));
        view->add_option("--json", jsonPath_, "write the cells as JSON to this file ('-' for the output)")->required();
        view->callback([this] {
            if (!job_.given()) throw CLI::ValidationError("view", "give --job NAME or --code N");
        });
        return view;
    }

    int run(CliContext& context) override
    {
        openExistingStore(context);
        ScriptedDialogs dialogs;
        ProgramSession session(context.store, dialogs);
        if (auto error = session.startUp(context.dbPath, OpenMode::ReadOnly)) throw CannotOpen(context.dbPath, *error);
        const auto job = job_.find(context.store);
        refuseJobThatCannotBeRead(context.store, job);

        TabularInput view(session.job());
        bool shown = false;
        session.showTabularView = [this, &view, &shown] {
            shown = true;
            for (const auto& press : presses_) {
                if (press == "main") view.showMainDetails();
                else if (press == "members") view.showMembers();
                else if (press == "cases") view.showCases();
                else if (press == "joints") view.showJoints();
                else view.showPointLoads();
            }
        };
        // The run VIEW INPUT starts for a chosen job.
        session.mode().forInputView();
        session.job().JobCode = job.code;
        session.job().Description = job.description;
        session.startRun(job.code);
        for (const auto& message : dialogs.messages) std::cerr << "kestro-cli: " << message << '\n';
        if (!shown) {
            std::cerr << "kestro-cli: job " << job.code << " could not be read\n";
            return ExitFailure;
        }

        auto cells = nlohmann::json::object();
        for (const auto& [place, text] : view.grid().filledCells())
            cells[std::to_string(place.first) + "," + std::to_string(place.second)] = text;
        nlohmann::json out{{"cells", cells}};
        writeText(jsonPath_, jsonWithEscapedMarks(out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace)) + "\n");
        return ExitSuccess;
    }

    std::vector<std::string> outputPaths() const override { return {jsonPath_}; }

private:
    JobChoice job_;
    std::vector<std::string> presses_;
    std::string jsonPath_;
};

} // namespace

std::unique_ptr<CliCommand> makeViewCommand() { return std::make_unique<ViewCommand>(); }

} // namespace kestro::cli

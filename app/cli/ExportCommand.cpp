// export: a stored job as a job file (JSON), as the input forms would show it.
#include "CliCommand.h"
#include "model/EscapedText.h"
#include "report/Utf8Text.h"

#include "dialogs/ScriptedDialogs.h"
#include "input/JobFile.h"
#include "model/FrameJob.h"
#include "session/ProgramSession.h"
#include "store/StoredJobTables.h"

#include <iostream>

namespace kestro::cli {
namespace {

class ExportCommand : public CliCommand {
public:
    CLI::App* declare(CLI::App& app) override
    {
        auto* command = app.add_subcommand("export", "write a stored job as a job file (JSON)");
        job_.declare(*command);
        command->add_option("--json", path_, "the job file to write ('-' for the output)")->required();
        command->callback([this] {
            if (!job_.given()) throw CLI::ValidationError("export", "give --job NAME or --code N");
        });
        return command;
    }

    int run(CliContext& context) override
    {
        if (auto error = context.store.open(context.dbPath, OpenMode::ReadOnly)) throw CannotOpen(context.dbPath, *error);
        const auto chosen = job_.find(context.store);
        // A job that cannot be read faithfully is not written: its faults would become zeros.
        refuseJobThatCannotBeRead(context.store, chosen);

        ScriptedDialogs dialogs;
        ProgramSession session(context.store, dialogs);
        session.startRun(0); // the start-up run
        // The job as MODIFY INPUT loads it for the forms.
        session.mode().forEditing();
        session.job().Description = chosen.description;
        session.job().JobCode = chosen.code;
        session.startRun(chosen.code);
        if (!dialogs.messages.empty()) {
            for (const auto& message : dialogs.messages) std::cerr << "kestro-cli: " << message << '\n';
            return ExitFailure;
        }
        keepStoredSections(context.store, session.job());
        const auto file = jobFileJson(session.job());
        if (!file.problems.empty()) {
            for (const auto& problem : file.problems) std::cerr << "kestro-cli: " << problem << '\n';
            return ExitFailure;
        }
        // Another program's store may hold a name that is not UTF-8: its bytes are replaced, and said so.
        if (firstNonUtf8Byte(session.job().Description) != std::string::npos)
            std::cerr << "kestro-cli: note: the name of job " << chosen.code
                      << " is not UTF-8 text: the bytes that are not are written as U+FFFD\n";
        writeText(path_,
                  jsonWithEscapedMarks(file.json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace)) + "\n");
        return ExitSuccess;
    }

    std::vector<std::string> outputPaths() const override { return {path_}; }

private:
    /// The forms show the sections after the minimum dimensions of the
    /// calculation; the file carries them as the engineer stored them.
    static void keepStoredSections(JobDatabase& store, FrameJob& job)
    {
        StoredJobTables stored(store, job.JobCode);
        const Field sizes[] = {Field::HCDA, Field::BRDA, Field::TFWDA, Field::TFDDA, Field::BFWDA, Field::BFDDA};
        for (int m = 1; m <= job.NM; ++m)
            for (const Field field : sizes)
                if (const auto value = stored.value(field, FieldAt{m, 0, 0}))
                    setFromStored(job, jobField(field), FieldAt{m, 0, 0}, *value);
    }

    JobChoice job_;
    std::string path_;
};

} // namespace

std::unique_ptr<CliCommand> makeExportCommand() { return std::make_unique<ExportCommand>(); }

} // namespace kestro::cli

// import: a job file (JSON) checked whole, then saved as a new job.
#include "CliCommand.h"

#include "dialogs/ScriptedDialogs.h"
#include "input/JobFile.h"
#include "model/FrameJob.h"
#include "store/JobSaver.h"
#include "store/SteelTableLoader.h"

#include <fstream>
#include <algorithm>
#include <iostream>
#include <vector>
#include <sstream>

namespace kestro::cli {
namespace {

/// Bytes of the largest job file read: a 32767-member job file is well under it.
constexpr std::size_t LargestJobFile = 64u << 20;
/// Characters of the longest name a new job takes (a stored name is never cut).
constexpr std::size_t LongestJobName = 200;

/// Characters of a UTF-8 text: the bytes that begin one.
std::size_t characterCount(const std::string& text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
}

class ImportCommand : public CliCommand {
public:
    CLI::App* declare(CLI::App& app) override
    {
        auto* command = app.add_subcommand("import", "check a job file (JSON) and save it as a new job; prints its code");
        command->add_option("file", path_, "the job file")->required();
        nameOption_ = command->add_option("--name", name_, "the name of the new job (default: the name in the file)");
        return command;
    }

    int run(CliContext& context) override
    {
        std::ifstream in(path_, std::ios::binary);
        if (!in) throw BadArguments("cannot read " + path_);
        // At most 64 MB, read a piece at a time: a device without end (/dev/zero) is not read until memory runs out.
        std::string text;
        std::vector<char> piece(1 << 16);
        while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
            text.append(piece.data(), static_cast<std::size_t>(in.gcount()));
            if (text.size() > LargestJobFile)
                throw BadArguments(path_ + " is larger than 64 MB, more than any job file holds");
        }
        if (in.bad()) throw BadArguments("cannot read " + path_);

        // A SQLite file that is no job database is not made one here: init does that.
        openExistingStore(context);
        if (auto error = context.store.open(context.dbPath)) throw CannotOpen(context.dbPath, *error);
        // The catalogue names the steel sections of the file.
        auto catalogue = std::make_unique<FrameJob>();
        loadSteelTable(*catalogue, context.store);
        auto job = std::make_unique<FrameJob>();
        const auto problems = readJobFile(text, catalogue->Steel, *job);
        if (!problems.empty()) {
            for (const auto& problem : problems) std::cerr << "kestro-cli: " << path_ << ": " << problem << '\n';
            std::cerr << "kestro-cli: nothing was imported\n";
            return ExitBadArguments;
        }
        if (*nameOption_) job->Description = name_;
        if (job->Description.empty()) throw BadArguments(path_ + ": the job has no name; give --name NAME");
        if (const std::size_t length = characterCount(job->Description); length > LongestJobName)
            throw BadArguments("the job's name has " + std::to_string(length) + " characters; a name has at most " +
                               std::to_string(LongestJobName));

        ScriptedDialogs dialogs;
        dialogs.answers = {job->Description};
        std::int32_t code = 0;
        // The job is kept only when it passes the check a calculation runs: a job
        // stored that calc then refuses helps nobody.
        StoreSavepoint trial(context.store);
        if (!saveJob(context.store, *job, dialogs, /*asNew=*/true, code)) {
            std::cerr << "kestro-cli: " << (dialogs.messages.empty() ? "the job was not saved" : dialogs.messages.back())
                      << '\n';
            return ExitFailure;
        }
        const TrialOutcome outcome =
            keepJobThatPassesItsCheck(context.store, trial, code, false, path_ + ": ", "nothing was imported");
        if (!outcome.kept) return outcome.status;
        for (const auto& warning : outcome.warnings) std::cerr << "kestro-cli: note: " << warning << '\n';
        std::cout << code << '\n';
        return ExitSuccess;
    }

private:
    std::string path_;
    std::string name_;
    CLI::Option* nameOption_ = nullptr;
};

} // namespace

std::unique_ptr<CliCommand> makeImportCommand() { return std::make_unique<ImportCommand>(); }

} // namespace kestro::cli

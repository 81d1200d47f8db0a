#pragma once
// The commands of kestro-cli: each declares its options on the parser and
// runs once the arguments are parsed. Exit status: 0 success, 1 failure,
// 2 bad arguments or an unknown job; messages go to standard error.
#include "model/FrameJob.h"
#include "store/JobCheck.h"
#include "store/JobDatabase.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestro::cli {

constexpr int ExitSuccess = 0;
constexpr int ExitFailure = 1;
constexpr int ExitBadArguments = 2;

/// A failure the user can mend with other arguments (exit 2).
struct BadArguments : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The job database could not be opened (exit 1).
struct CannotOpen : std::runtime_error {
    CannotOpen(const std::string& path, const DbError& error);
};

/// What every command works on: the store and the path it is to be opened at.
struct CliContext {
    JobDatabase& store;
    std::string dbPath;
};

/// Opens the store read-only after refusing (BadArguments) a path that is
/// empty, missing, a folder, or a SQLite file without the job tables; a file
/// that is not SQLite at all is CannotOpen. Nothing in the file is changed.
void openExistingStore(CliContext& context);

/// The set of loads --combination names (case aside); none for "envelope" or
/// no name. A name the job does not have is refused (BadArguments) with the
/// names it has.
std::optional<std::size_t> chosenLoadSet(const FrameJob& job, const std::string& name);

class CliCommand {
public:
    virtual ~CliCommand() = default;
    /// Adds the command and its options to the parser; returns the subcommand.
    virtual CLI::App* declare(CLI::App& app) = 0;
    /// Runs the command after a successful parse; returns the exit status.
    virtual int run(CliContext& context) = 0;
    /// The files the command will write (empty entries and "-" are none); each
    /// is refused before the command runs when it would land on the store.
    virtual std::vector<std::string> outputPaths() const { return {}; }
};

/// A job chosen by --job NAME or --code N.
struct JobChoice {
    std::string name;
    std::int32_t code = 0;
    CLI::Option* byName = nullptr;
    CLI::Option* byCode = nullptr;

    /// Declares the two exclusive options on a command.
    void declare(CLI::App& command);
    /// Whether one of them was given.
    bool given() const;
    /// The chosen job: the last job of exactly that name, else the one job whose
    /// name matches without regard to case; BadArguments naming the nearest
    /// jobs when none matches.
    JobListEntry find(JobDatabase& store) const;
};

/// The job's check, as a calculation runs it: a read error of the store or a
/// problem that keeps the job from being read faithfully is a failure (exit 1)
/// listing what is wrong; a frame only unfinished (no support yet) passes.
void refuseJobThatCannotBeRead(JobDatabase& store, const JobListEntry& job);

/// How a job saved on trial ends: kept, or refused by its check or the store.
struct TrialOutcome {
    bool kept = false;
    int status = 0;       ///< the exit status when not kept
    std::vector<std::string> warnings; ///< the check's notes of a kept job
};

/// The check a calculation runs, on a job just saved inside `trial`: the job is
/// kept when it passes (unfinishedAllowed: a frame only without supports yet
/// passes too); otherwise the problems go to standard error after `prefix`,
/// then `nothingDone`, and the save is undone: exit 2, or 1 for the store.
TrialOutcome keepJobThatPassesItsCheck(JobDatabase& store, StoreSavepoint& trial, std::int32_t code,
                                       bool unfinishedAllowed, const std::string& prefix, const std::string& nothingDone);

/// BadArguments unless --from and --to (either may be absent) lie inside the
/// job's members, from not after to.
void checkMemberRange(JobDatabase& store, std::int32_t code, std::optional<long> from, std::optional<long> to);

/// --analysis method|exact: the analysis of one run instead of the job's own
/// choice, which stays in the store as it is.
struct AnalysisChoice {
    std::string name;

    void declare(CLI::App& command);
    /// None when the option was not given.
    std::optional<AnalysisKind> chosen() const;
};

/// BadArguments when one of the paths would write onto the store at storePath.
/// The notes of the check of the job just calculated, on standard error: those
/// of every run, then those true only of a moment-distribution run.
void printCheckNotes(const JobCheck& check, const FrameJob& job);

void refuseOutputsOntoStore(const std::vector<std::string>& paths, const std::string& storePath);

/// Writes text to a file through a temporary file renamed at the end, so that
/// a failure leaves no half-written file; "-" is the standard output.
void writeText(const std::string& path, const std::string& text);
/// As writeText, the text made by `write` as it goes; when it throws, the
/// temporary file is removed and the exception passes on.
void writeStream(const std::string& path, const std::function<void(std::ostream&)>& write);

/// A text with the characters that act on a terminal shown as escapes.
std::string escapedText(const std::string& text);

std::unique_ptr<CliCommand> makeInitCommand();
std::unique_ptr<CliCommand> makeListCommand();
std::unique_ptr<CliCommand> makeCalcCommand();
std::unique_ptr<CliCommand> makeCheckCommand();
std::unique_ptr<CliCommand> makeExportCommand();
std::unique_ptr<CliCommand> makeImportCommand();
std::unique_ptr<CliCommand> makeDrawCommand();
std::unique_ptr<CliCommand> makeViewCommand();
std::unique_ptr<CliCommand> makeGenerateCommand();

} // namespace kestro::cli

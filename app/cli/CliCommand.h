#pragma once
// The commands of kestro-cli: each declares its options on the parser and
// runs once the arguments are parsed. Exit status: 0 success, 1 failure,
// 2 bad arguments or an unknown job; messages go to standard error.
#include "store/JobDatabase.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <memory>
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

class CliCommand {
public:
    virtual ~CliCommand() = default;
    /// Adds the command and its options to the parser; returns the subcommand.
    virtual CLI::App* declare(CLI::App& app) = 0;
    /// Runs the command after a successful parse; returns the exit status.
    virtual int run(CliContext& context) = 0;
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
    /// The chosen job; BadArguments when no job matches.
    JobListEntry find(JobDatabase& store) const;
};

/// Writes text to a file, or to the standard output for "-".
void writeText(const std::string& path, const std::string& text);

std::unique_ptr<CliCommand> makeListCommand();
std::unique_ptr<CliCommand> makeCalcCommand();
std::unique_ptr<CliCommand> makeExportCommand();
std::unique_ptr<CliCommand> makeImportCommand();
std::unique_ptr<CliCommand> makeDrawCommand();

} // namespace kestro::cli

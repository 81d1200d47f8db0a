/*
 * Shared helpers of the kestro-cli commands: opening an existing job database, choosing a job by
 * code or by name with suggestions when no name matches, checking a member range and a combination
 * name against a job, running a stored job's check before it is read or kept, and writing outputs.
 * Arguments a user can mend raise BadArguments (exit 2); store and file failures raise CannotOpen
 * or runtime_error. Files are written through writeOutputFile with a temporary file, while "-"
 * writes straight to standard output.
 */
#include "CliCommand.h"

#include "model/EscapedText.h"
#include "model/OutputFile.h"
#include "report/ResultRequest.h"
#include "store/JobAnalysis.h"
#include "store/JobCheck.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace kestro::cli {
namespace {

std::string lower(std::string text)
{
    // The cast to unsigned char keeps bytes above 127 from reaching std::tolower as negative
    // values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

/// Edits (insert, delete, change) from one text to the other, letter case ignored.
std::size_t distance(const std::string& a, const std::string& b)
{
    // One row of the edit table is kept: row[j] is the distance from the first i letters of x to
    // the first j of y, and diagonal holds the previous row's row[j-1]. E.g. "Kestro" and
    // "kestrel" lower to "kestro" and "kestrel": change o to e and insert l, giving 2.
    const std::string x = lower(a), y = lower(b);
    std::vector<std::size_t> row(y.size() + 1);
    for (std::size_t j = 0; j <= y.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= x.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= y.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[y.size()];
}

std::string quoted(const JobListEntry& job)
{
    // A name is shown up to a length that fits a message, cut between characters.
    constexpr std::size_t Shown = 200;
    std::string name = job.description;
    if (name.size() > Shown) {
        // Backs up over UTF-8 continuation bytes (10xxxxxx) so the cut lands on the start of a
        // character; e.g. when a two-byte character starts at byte 199, cut becomes 199 and both
        // its bytes are dropped.
        std::size_t cut = Shown;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xc0) == 0x80) --cut;
        name = name.substr(0, cut) + "...";
    }
    // The code follows the name so that jobs of equal or similar names can be told apart and
    // chosen with --code.
    return "\"" + escapedText(name) + "\" (" + std::to_string(job.code) + ")";
}

} // namespace

// The message names the path, the store's description of the error and its number.
CannotOpen::CannotOpen(const std::string& path, const DbError& error)
    : std::runtime_error("cannot open the job database " + path + ": " + error.description + " (error " +
                         std::to_string(error.number) + ")")
{
}

void openExistingStore(CliContext& context)
{
    namespace fs = std::filesystem;
    const std::string& path = context.dbPath;
    if (path.empty()) throw BadArguments("no job database was named: --db needs a path");
    std::error_code ec;
    // With the error_code overloads a file system error does not throw: exists then returns false
    // and the path is reported as missing.
    if (!fs::exists(path, ec))
        throw BadArguments("no job database at " + path + " (kestro-cli init " + path + " creates one)");
    if (fs::is_directory(path, ec)) throw BadArguments(path + " is a folder, not a job database");
    if (auto error = context.store.open(path, OpenMode::ReadOnly)) throw CannotOpen(path, *error);
    // Checked only once the file has opened; a SQLite file without the tables is refused with exit
    // 2.
    if (!context.store.hasJobTables())
        throw BadArguments(path + " is not a job database: it has no Jobs, Members, Point Loads and Joints tables");
}

void JobChoice::declare(CLI::App& command)
{
    byName = command.add_option("--job", name, "name of the job (exactly, else without regard to case)");
    byCode = command.add_option("--code", code, "JOB CODE of the job");
    // Exclusion is declared both ways so CLI11 rejects a command line that gives both.
    byName->excludes(byCode);
    byCode->excludes(byName);
}

// The null checks allow a call before declare; an option pointer converts to true only when the
// option was given.
bool JobChoice::given() const { return (byName && *byName) || (byCode && *byCode); }

JobListEntry JobChoice::find(JobDatabase& store) const
{
    const auto jobs = store.listJobs();
    // A store error while listing is a runtime failure, not an unknown job.
    if (auto error = store.takeError()) throw std::runtime_error(error->description + " (error " + std::to_string(error->number) + ")");
    if (byName && *byName) {
        // Two jobs of one name: picking either silently could calculate the wrong one.
        std::vector<JobListEntry> same;
        for (const auto& job : jobs)
            if (job.description == name) same.push_back(job);
        if (same.size() > 1) {
            std::string message = "several jobs are named \"" + escapedText(name) + "\":";
            for (const auto& job : same) message += " " + quoted(job);
            throw BadArguments(message + "; give --code");
        }
        // Reached only when at most one job has exactly this name.
        if (auto found = store.findJobByName(name)) return *found;
        std::vector<JobListEntry> alike;
        for (const auto& job : jobs)
            if (lower(job.description) == lower(name)) alike.push_back(job);
        // A single case-insensitive match is taken; e.g. --job "frame a" finds "Frame A" when no
        // other job lowers to the same text.
        if (alike.size() == 1) return alike.front();
        std::string message = "no job is named \"" + escapedText(name) + "\"";
        if (alike.size() > 1) {
            message = "several jobs are named \"" + escapedText(name) + "\" in other letter cases:";
            for (const auto& job : alike) message += " " + quoted(job);
            throw BadArguments(message);
        }
        // Each distance once, over a bounded start of both names: a name of a
        // megabyte would otherwise take seconds.
        constexpr std::size_t Compared = 200;
        const std::string wanted = name.substr(0, Compared);
        std::vector<std::pair<std::size_t, std::size_t>> nearest; // distance, index
        nearest.reserve(jobs.size());
        for (std::size_t i = 0; i < jobs.size(); ++i)
            nearest.emplace_back(distance(jobs[i].description.substr(0, Compared), wanted), i);
        // stable_sort keeps jobs of equal distance in listing order, and at most three are named.
        std::stable_sort(nearest.begin(), nearest.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        if (!nearest.empty()) {
            message += "; the nearest:";
            for (std::size_t i = 0; i < std::min<std::size_t>(3, nearest.size()); ++i)
                message += (i ? ", " : " ") + quoted(jobs[nearest[i].second]);
        }
        throw BadArguments(message);
    }
    // With --code, when several listed jobs share the code the last one listed is returned.
    JobListEntry found;
    bool any = false;
    for (const auto& job : jobs)
        if (job.code == code) {
            found = job;
            any = true;
        }
    if (!any) throw BadArguments("no job has the code " + std::to_string(code));
    return found;
}

void AnalysisChoice::declare(CLI::App& command)
{
    command.add_option("--analysis", name,
                       "calculate with moment distribution (method), the exact analysis (exact) or the second-order "
                       "analysis (second-order) instead of the job's own choice, for this run only")
        ->check(CLI::IsMember({"method", "exact", "second-order"}));
}

// An unset option leaves name empty; the mapping itself is analysisNamed's.
std::optional<AnalysisKind> AnalysisChoice::chosen() const { return analysisNamed(name); }

void writeStream(const std::string& path, const std::function<void(std::ostream&)>& write)
{
    // Standard output is written directly, with no temporary file.
    if (path == "-") {
        write(std::cout);
        return;
    }
    // An exception from write is caught inside writeOutputFile's callback so the callback can
    // report failure there, and is rethrown afterwards so the caller sees the original exception
    // rather than "failed".
    std::exception_ptr failure;
    const std::string error = writeOutputFile(path, [&](const std::string& temporary) -> std::string {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return "cannot write " + path;
        try {
            write(out);
        } catch (...) {
            failure = std::current_exception();
            return "failed";
        }
        // Closing flushes; the stream state after close catches a write that failed on flush, with
        // errno's text.
        out.close();
        return out ? std::string() : "cannot write " + path + ": " + std::strerror(errno);
    });
    if (failure) std::rethrow_exception(failure);
    if (!error.empty()) throw std::runtime_error(error);
}

void refuseJobThatCannotBeRead(JobDatabase& store, const JobListEntry& job)
{
    // Jobs numbered 216 or lower are read as concrete, as a first calculation reads them.
    const JobCheck check = checkStoredJob(store, job.code, 1);
    // A store read error is a runtime failure, exit 1.
    if (check.storeError) throw std::runtime_error(check.storeError->message());
    if (!check.unreadable()) {
        // Shown and written as stored; what stops its calculation is said.
        for (const auto& problem : check.calculationOnly)
            std::cerr << "kestro-cli: note: job " << job.code << " cannot be calculated: " << problem << '\n';
        return;
    }
    // Every problem is listed, each on its own line after "- ".
    std::string text = "job " + std::to_string(job.code) + " fails its checks:";
    for (const auto& problem : check.problems) text += "\n- " + problem;
    throw std::runtime_error(text);
}

TrialOutcome keepJobThatPassesItsCheck(JobDatabase& store, StoreSavepoint& trial, std::int32_t code,
                                       bool unfinishedAllowed, const std::string& prefix, const std::string& nothingDone)
{
    TrialOutcome out;
    const JobCheck check = checkStoredJob(store, code, 1);
    // With unfinishedAllowed the job is refused only for problems beyond an unfinished frame;
    // otherwise any failed check refuses it.
    if (unfinishedAllowed ? check.beyondUnfinished() : !check.passed()) {
        if (check.storeError) std::cerr << "kestro-cli: " << check.storeError->message() << '\n';
        for (const auto& problem : check.problems) {
            // Problems of an unfinished frame are not printed when they are allowed.
            const bool unfinished =
                std::find(check.unfinished.begin(), check.unfinished.end(), problem) != check.unfinished.end();
            if (!unfinishedAllowed || !unfinished) std::cerr << "kestro-cli: " << prefix << problem << '\n';
        }
        std::cerr << "kestro-cli: " << nothingDone << '\n';
        // A store error is exit 1; problems in the job itself are exit 2.
        out.status = check.storeError ? ExitFailure : ExitBadArguments;
        return out;
    }
    // keep can still fail in the store after the check passed; its error is taken and printed, and
    // the outcome is exit 1.
    if (!trial.keep()) {
        const auto error = store.takeError();
        std::cerr << "kestro-cli: the job was not saved" << (error ? ": " + error->message() : std::string()) << '\n';
        out.status = ExitFailure;
        return out;
    }
    out.kept = true;
    out.warnings = check.warnings;
    return out;
}

void checkMemberRange(JobDatabase& store, std::int32_t code, std::optional<long> from, std::optional<long> to)
{
    // With neither bound the store is not read at all.
    if (!from && !to) return;
    const auto stored = store.fieldLookup(Table::Jobs, "NM", "[JOB CODE]=" + std::to_string(code));
    const auto nm = stored ? numberOf(*stored) : std::nullopt;
    if (!nm) return; // the job's check names a count that cannot be read
    const long members = static_cast<long>(*nm);
    // A missing bound defaults to 1 or NM; e.g. with NM 12, --from 5 alone checks 5..12, --from 13
    // is outside, and --from 8 --to 3 is refused as reversed.
    const long first = from.value_or(1), last = to.value_or(members);
    if (first < 1 || first > members || last < 1 || last > members)
        throw BadArguments("--from and --to must lie inside 1.." + std::to_string(members) + ", the job's members");
    if (first > last) throw BadArguments("--from " + std::to_string(first) + " is after --to " + std::to_string(last));
}

void printCheckNotes(const JobCheck& check, const FrameJob& job)
{
    for (const auto& warning : check.warnings) std::cerr << "kestro-cli: note: " << warning << '\n';
    if (job.Analysis == AnalysisKind::Method)
        for (const auto& note : check.methodNotes) std::cerr << "kestro-cli: note: " << note << '\n';
}

void refuseOutputsOntoStore(const std::vector<std::string>& paths, const std::string& storePath)
{
    // The first path that would write onto the store stops the run, with outputOntoStore's message
    // as is.
    for (const auto& path : paths)
        if (const std::string error = outputOntoStore(path, storePath); !error.empty()) throw BadArguments(error);
}

void writeText(const std::string& path, const std::string& text)
{
    writeStream(path, [&text](std::ostream& out) { out << text; });
}

std::string escapedText(const std::string& text) { return escapedControls(text); }

std::optional<std::size_t> chosenLoadSet(const FrameJob& job, const std::string& name)
{
    // An empty name means no --combination: the envelope.
    if (name.empty()) return std::nullopt;
    if (const auto named = loadSetNamed(job, name)) return *named;
    std::string names;
    // E.g. load sets ULS and SLS give "(it has ULS, SLS, and envelope)".
    for (const LoadSet& set : job.loadSets()) names += (names.empty() ? "" : ", ") + set.name;
    throw BadArguments("the job has no combination named " + name + " (it has " + names + ", and envelope)");
}

} // namespace kestro::cli

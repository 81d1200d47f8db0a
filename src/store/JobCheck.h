#pragma once
// The check of a stored job before it is calculated: its rows read as they are
// stored, so that a job the calculation would turn into zeros or nonsense is
// named, with what is wrong, instead of calculated.
#include "store/JobDatabase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestro {

struct JobCheck {
    std::optional<DbError> storeError; ///< a read failed, or the store lacks a table or field
    std::vector<std::string> problems; ///< the job is not calculated (unless forced)
    std::vector<std::string> warnings; ///< calculated, with a note
    /// Notes true only of a moment-distribution run (members entered right to left).
    std::vector<std::string> methodNotes;
    /// The problems that only say the frame is not finished (no support holds
    /// it): it reads faithfully, so its input may be shown and written out.
    std::vector<std::string> unfinished;
    /// The problems that only stop the calculation (a section the catalogue
    /// lacks, a load beyond its member): the values read faithfully, so the
    /// job may be shown and written out as stored.
    std::vector<std::string> calculationOnly;
    /// Some problem, listed or not, is a value that cannot be read faithfully.
    bool readingProblem = false;
    /// NM or NJ is no count the model can hold: no run reads the job, forced or not.
    bool countsUnreadable = false;
    /// Some value cannot be shown or written out as it is stored.
    bool unreadable() const { return storeError || readingProblem; }
    /// Some problem beyond an unfinished frame: a job file holding it is not taken in.
    bool beyondUnfinished() const { return unreadable() || !calculationOnly.empty(); }
    bool passed() const { return !storeError && problems.empty(); }
};

/// "joint 2 is no support: its rotation release has no effect (…)": a release
/// ("horizontal", "vertical", "rotation") stored at a joint that is no support.
std::string releaseAtNoSupportNote(long joint, const char* release);

/// Beyond this many, problems are summed up in one line.
constexpr std::size_t MaxListedProblems = 20;
/// Members longer than this have diagrams only up to it (mm).
constexpr double LongestDiagramMm = 30000;

/// Checks the job with the given code as stored. previousOption is the design
/// option the loader keeps for a job numbered 216 or lower.
/// Every field the table gives a check is checked.
JobCheck checkStoredJob(JobDatabase& store, std::int32_t code, int previousOption,
                        const JobFieldTable& fields = jobFields());

} // namespace kestro

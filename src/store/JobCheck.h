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
    /// The problems that only say the frame is not finished (no support holds
    /// it): it reads faithfully, so its input may be shown and written out.
    std::vector<std::string> unfinished;
    /// NM or NJ is no count the model can hold: no run reads the job, forced or not.
    bool countsUnreadable = false;
    /// Some problem beyond an unfinished frame.
    bool unreadable() const { return storeError || problems.size() > unfinished.size(); }
    bool passed() const { return !storeError && problems.empty(); }
};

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

#pragma once
// Writes a whole job model into the store: as a new job, or over the rows of
// the stored job.
#include "store/JobDatabase.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace kestro {

class FrameJob;

/// Adds the job's row, one row per member, ten point-load rows per member,
/// one row per joint and its analysis row, in one transaction; code receives
/// the new JOB CODE.
/// Lengths go to the store in metres and the slope in degrees.
std::optional<DbError> insertJob(JobDatabase& store, const FrameJob& job, std::int32_t& code);

/// Writes the job under the given name in one transaction: after a failure
/// the store is as it was. The job's analysis row goes with it. asNew adds it
/// with a new JOB CODE; otherwise the
/// rows of job `code` are rewritten, and the rows of members, point loads and
/// joints the store lacks (the counts were raised) are added. Rows beyond
/// lowered counts are left as they are: the loader never reads them. A stored
/// job that is no longer there is added as new. code receives the code of the
/// job written; an empty name becomes "Job " and that code.
/// Each row holds the fields of the table given.
std::optional<DbError> writeJob(JobDatabase& store, const FrameJob& job, std::string_view name, bool asNew,
                                std::int32_t& code, const JobFieldTable& fields = jobFields());

} // namespace kestro

#pragma once
// Writes a whole job model into the store as a new job.
#include "store/JobDatabase.h"

#include <cstdint>
#include <optional>

namespace kestro {

class FrameJob;

/// Adds the job's row, one row per member, ten point-load rows per member and
/// one row per joint, in one transaction; code receives the new JOB CODE.
/// Lengths go to the store in metres and the slope in degrees.
std::optional<DbError> insertJob(JobDatabase& store, const FrameJob& job, std::int32_t& code);

} // namespace kestro

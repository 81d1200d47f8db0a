#pragma once
// The steel catalogue read from the store's steelsec table into the model.
namespace kestro {

class FrameJob;
class JobDatabase;

/// Fills job.Steel from steelsec in table order; a later row for the same
/// position overwrites an earlier one; a cell that does not convert is skipped.
void loadSteelTable(FrameJob& job, JobDatabase& store);

} // namespace kestro

#pragma once
// SAVE: the whole model into the store under the name the engineer gives.
#include <cstdint>

namespace kestro {

class FrameJob;
class JobDatabase;
class UserDialogs;

/// Asks the job's name, then writes the job in one transaction: asNew adds it
/// with a new JOB CODE, otherwise the stored job `job.JobCode` is rewritten
/// (rows for raised counts are added). A failing write is shown and tried
/// again up to three times; after that nothing is stored and "The job was not
/// saved:" says why. On success code, job.JobCode and job.Description are
/// those of the stored job; the model is otherwise left as it is. The caller
/// refreshes the job list. An empty answer keeps the current name.
bool saveJob(JobDatabase& store, FrameJob& job, UserDialogs& dialogs, bool asNew, std::int32_t& code);

} // namespace kestro

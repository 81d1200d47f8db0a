#include "store/JobSaver.h"

#include "dialogs/PromptedInput.h"
#include "model/FrameJob.h"
#include "model/NumberText.h"
#include "store/JobWriter.h"

#include <sqlite3.h>

#include <string>

namespace kestro {

bool saveJob(JobDatabase& store, FrameJob& job, UserDialogs& dialogs, bool asNew, std::int32_t& code)
{
    dialogs.setStatus("SAVING...");
    code = job.JobCode;

    PromptOptions options;
    options.defaultAnswer = job.Description;
    const std::string answer = promptValue(dialogs, 0, 0, "What name would you like to give this job?", options);
    // A cancelled question does not wipe the name the job is listed by.
    const std::string name = trimBlanks(answer).empty() ? job.Description : answer;

    // Another job of the same name is asked about: two jobs of one name are told apart only by code.
    for (const auto& other : store.listJobs())
        if (other.description == name && (asNew || other.code != job.JobCode)) {
            const Answer keep = dialogs.messageBox("A job named \"" + name + "\" is stored already (job " +
                                                       std::to_string(other.code) +
                                                       "). Save this one under the same name as well?",
                                                   Buttons::YesNo, "Save");
            if (keep != Answer::Yes) {
                dialogs.setStatus("");
                return false;
            }
            break;
        }

    // Each try is the whole save: a failed one has left nothing behind.
    constexpr int Retries = 3;
    for (int failures = 0;;) {
        std::int32_t written = code;
        const auto error = writeJob(store, job, name, asNew, written);
        if (!error) {
            code = written;
            job.JobCode = written;
            job.Description = name.empty() ? "Job " + std::to_string(written) : name;
            dialogs.setStatus("");
            return true;
        }
        // Only a store busy with another writer may take the save on a later try.
        const int primary = error->number & 0xff;
        const bool busy = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
        if (++failures > Retries || !busy) {
            dialogs.messageBox("The job was not saved:\n" + error->message(), Buttons::OkOnly, {});
            dialogs.setStatus("");
            return false;
        }
        dialogs.messageBox(error->message(), Buttons::OkOnly, {});
    }
}

} // namespace kestro

#include "model/FrameJob.h"
#include "session/ProgramSession.h"
#include "dialogs/ScriptedDialogs.h"
#include "support/TestStore.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kestro;

TEST(CalculationDriver, RunEndsInItsFixedState)
{
    test::TempFolder folder;
    JobDatabase store;
    ScriptedDialogs dialogs;
    ProgramSession session(store, dialogs);
    session.startUp(folder.file("resultlever"));
    const auto jobs = store.listJobs();
    ASSERT_FALSE(jobs.empty());

    for (const auto& entry : jobs) {
        dialogs.report().set("");
        const int runsBefore = session.mode().RunCount;
        session.calculateJob(entry.code, entry.description);
        const FrameJob& job = session.job();
        EXPECT_EQ(job.DesignPass, 0) << entry.description;
        EXPECT_EQ(session.mode().RunCount, runsBefore + 2) << "the loader and the final stage each count the run";
        EXPECT_EQ(dialogs.status(), "Job " + std::to_string(entry.code) + " calculated") << "the status says what was done";
        EXPECT_FALSE(session.mode().SaveAsNew);
        const std::string closing = "if there is some discrepancy between numerical and \n graphic,numerical results should be used";
        const std::string& text = dialogs.report().text();
        // The closing remark, once, and after it only the exact check's lines.
        const auto at = text.find(closing);
        ASSERT_NE(at, std::string::npos) << text;
        EXPECT_EQ(text.find(closing, at + 1), std::string::npos) << "appended once";
        const std::string after = text.substr(at + closing.size());
        EXPECT_EQ(after.rfind("\nEXACT CHECK: ", 0), 0u) << after;
        EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), after.find("\nWARNING: ") == std::string::npos ? 1 : 2)
            << after;
        for (int m = 1; m <= job.NM; ++m) {
            EXPECT_EQ(job.LeftMomentSignNote[m], "HOGGING   if negative                  ");
            if (job.AMS[m] == 0) EXPECT_EQ(job.AxialSignNote[m], "") << "a level member gets no note";
            else EXPECT_NE(job.AxialSignNote[m], "");
        }
    }
    // A save says so too.
    dialogs.answers = {"Saved copy"};
    session.saveFromForm(/*asNew=*/true);
    const auto saved = store.findJobByName("Saved copy");
    ASSERT_TRUE(saved);
    EXPECT_EQ(dialogs.status(), "Job " + std::to_string(saved->code) + " saved");
}

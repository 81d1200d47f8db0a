#include "model/FrameJob.h"
#include "session/ProgramSession.h"
#include "dialogs/ScriptedDialogs.h"
#include "support/TestStore.h"

#include <gtest/gtest.h>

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
        EXPECT_EQ(dialogs.status(), "") << "the status line is emptied when the run ends";
        EXPECT_FALSE(session.mode().SaveAsNew);
        const std::string closing = "if there is some discrepancy between numerical and \n graphic,numerical results should be used";
        const std::string& text = dialogs.report().text();
        ASSERT_GE(text.size(), closing.size());
        EXPECT_EQ(text.substr(text.size() - closing.size()), closing);
        EXPECT_EQ(text.find(closing), text.size() - closing.size()) << "appended once";
        for (int m = 1; m <= job.NM; ++m) {
            EXPECT_EQ(job.LeftMomentSignNote[m], "HOGGING   if negative                  ");
            if (job.AMS[m] == 0) EXPECT_EQ(job.AxialSignNote[m], "") << "a level member gets no note";
            else EXPECT_NE(job.AxialSignNote[m], "");
        }
    }
}

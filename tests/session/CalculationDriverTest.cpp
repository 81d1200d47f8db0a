/*
 * Runs ProgramSession calculations on the stored sample jobs with scripted dialogs and checks the
 * state each run leaves behind: design pass, run count, status text, report ending and per-member
 * sign notes. A save-as-new is also checked for its status. The second test throws EndProgram from
 * the progress box at each point the stages report progress. It checks that every stop leaves no
 * results and that a fresh Calculate afterwards produces the same report as the first full run.
 */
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
    // Starting up fills the store with the sample jobs, which the assertion below requires. The
    // file passed in lives in the temporary folder.
    session.startUp(folder.file("resultlever"));
    const auto jobs = store.listJobs();
    ASSERT_FALSE(jobs.empty());

    for (const auto& entry : jobs) {
        // The report is cleared per job so the search for the closing remark sees only this job's
        // text.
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
        // rfind with position 0 is a starts-with test. It returns 0 only when the text after the
        // closing remark begins with the exact check line.
        EXPECT_EQ(after.rfind("\nEXACT CHECK: ", 0), 0u) << after;
        // The text after the remark has one line break for the exact check line, or two when a
        // warning line follows. For example, "\nEXACT CHECK: ...\nWARNING: ..." counts 2.
        EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), after.find("\nWARNING: ") == std::string::npos ? 1 : 2)
            << after;
        for (int m = 1; m <= job.NM; ++m) {
            EXPECT_EQ(job.results().LeftMomentSignNote[m], "HOGGING   if negative                  ");
            // A member whose AMS is zero must have an empty axial note, and every other member
            // must have some note.
            if (job.AMS[m] == 0)
                EXPECT_EQ(job.results().AxialSignNote[m], "") << "a level member gets no note";
            else
                EXPECT_NE(job.results().AxialSignNote[m], "");
        }
    }
    // A save says so too.
    dialogs.answers = {"Saved copy"};
    session.saveFromForm(/*asNew=*/true);
    const auto saved = store.findJobByName("Saved copy");
    ASSERT_TRUE(saved);
    EXPECT_EQ(dialogs.status(), "Job " + std::to_string(saved->code) + " saved");
}

TEST(CalculationDriver, CancelInTheProgressBoxLeavesNoResultsAndAFreshRunWorks)
{
    // The progress box's Cancel at each point the stages report: the command
    // stops there, no results are offered, and the next Calculate is whole.
    struct StoppingDialogs : ScriptedDialogs {
        // reports counts calls to progress. Because it is incremented before the comparison, a
        // stopAt of 0 never matches and the run goes to the end.
        int stopAt = 0, reports = 0;
        std::vector<std::string> said;
        void progress(const std::string& what) override
        {
            said.push_back(what);
            if (++reports == stopAt) throw EndProgram{};
        }
    };
    test::TempFolder folder;
    JobDatabase store;
    StoppingDialogs dialogs;
    ProgramSession session(store, dialogs);
    session.startUp(folder.file("resultlever"));
    const auto sample = store.listJobs().front();
    // A full run counts the progress points and keeps the whole report for the comparison at the
    // end.
    session.calculateJob(sample.code, sample.description);
    ASSERT_TRUE(session.calculated());
    const std::string whole = dialogs.report().text();
    const int points = dialogs.reports;
    ASSERT_GE(points, 4);
    EXPECT_NE(dialogs.said.front().find("Calculating job " + std::to_string(sample.code)), std::string::npos);

    for (int stop = 1; stop <= points; ++stop) {
        SCOPED_TRACE(dialogs.said[static_cast<std::size_t>(stop - 1)]);
        // The counter is reset each pass so the throw comes at the stop-th report of this run.
        dialogs.reports = 0;
        dialogs.stopAt = stop;
        EXPECT_THROW(session.calculateJob(sample.code, sample.description), EndProgram);
        EXPECT_FALSE(session.calculated());
        dialogs.messages.clear();
        // With no calculation, showResults only posts a message, which must be the single one
        // recorded.
        session.showResults();
        EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Calculate the job first"});
    }
    dialogs.stopAt = 0;
    // Clearing drops the partial text of the stopped runs, so only the fresh run's report is
    // compared with the first one.
    dialogs.report().set("");
    session.calculateJob(sample.code, sample.description);
    ASSERT_TRUE(session.calculated());
    EXPECT_EQ(dialogs.report().text(), whole);
}

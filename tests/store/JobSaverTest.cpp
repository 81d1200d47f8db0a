/*
 * Tests saving a job through the dialogs: a save as new asks for a name, takes a fresh code and
 * writes the job, member, point-load and joint rows, while a save over the job keeps its code and
 * updates those rows. The fixture holds a test store, scripted dialogs whose queued answers and
 * buttons reply to each prompt, and the first sample job. Its save helper queues one name answer
 * and checks saveJob's result. Row counts, field lookups and a sum over five tables let each test
 * check what the store holds after a plain save, a duplicate-name question, an empty name, a
 * failure midway or an analysis change.
 */
#include "dialogs/ScriptedDialogs.h"
#include "store/JobAnalysis.h"
#include "store/JobSaver.h"
#include "store/JobWriter.h"
#include "store/SampleJobs.h"
#include "support/TestStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <array>

using namespace kestro;
using kestro::test::TestStore;

namespace {

struct JobSaverTest : ::testing::Test {
    TestStore t;
    ScriptedDialogs dialogs;
    std::unique_ptr<FrameJob> job = std::move(sampleJobs()[0]); // concrete portal: 3 members, 4 joints

    // Gives the job's row counts in Jobs, Members, Point Loads and Joints, in that order.
    std::array<long, 4> rows(std::int32_t code)
    {
        return {t.store.countRows(Table::Jobs, code), t.store.countRows(Table::Members, code),
                t.store.countRows(Table::PointLoads, code), t.store.countRows(Table::Joints, code)};
    }
    // Sums every row of five tables, whatever their job. Any row that a failed save adds or leaves
    // behind therefore changes the total.
    long allRows()
    {
        SQLite::Statement count(t.store.connection(), R"sql(SELECT (SELECT count(*) FROM "Jobs") +
            (SELECT count(*) FROM "Members") + (SELECT count(*) FROM "Point Loads") + (SELECT count(*) FROM "Joints") +
            (SELECT count(*) FROM "Job Analysis");)sql");
        count.executeStep();
        return count.getColumn(0).getInt64();
    }
    double stored(Table table, const char* field, const std::string& criteria)
    {
        const auto v = t.store.fieldLookup(table, field, criteria);
        // -1 means no field was found and -999 means a field that holds no number, so neither can
        // pass for a stored value.
        return v ? numberOf(*v).value_or(-999) : -1;
    }
    std::string name(std::int32_t code)
    {
        const auto v = t.store.fieldLookup(Table::Jobs, "Description", "[JOB CODE]=" + std::to_string(code));
        return v ? textOf(*v) : "(none)";
    }
    // Queues the answer for the name prompt and then saves. code starts at -1, so a save that sets
    // no code shows it.
    std::int32_t save(bool asNew, const std::string& answer, bool expectSaved = true)
    {
        dialogs.answers.push_back(answer);
        std::int32_t code = -1;
        EXPECT_EQ(saveJob(t.store, *job, dialogs, asNew, code), expectSaved);
        return code;
    }
};

} // namespace

TEST_F(JobSaverTest, AsNewWritesEveryRowWithTheNewCodeInStoredUnits)
{
    const auto code = save(/*asNew=*/true, "Portal copy");
    EXPECT_GT(code, 220);
    EXPECT_EQ(job->JobCode, code);
    EXPECT_EQ(job->Description, "Portal copy");
    // The expected counts are one job row, three member rows, ten point-load rows per member (30)
    // and four joint rows.
    EXPECT_EQ(rows(code), (std::array<long, 4>{1, 3, 30, 4}));
    EXPECT_EQ(name(code), "Portal copy");
    EXPECT_EQ(dialogs.asked.at(0).prompt, "What name would you like to give this job?");
    EXPECT_EQ(dialogs.asked.at(0).defaultAnswer, "Concrete portal frame, fixed bases");
    // The status reads SAVING... during the save and is cleared after it.
    EXPECT_EQ(dialogs.statusHistory, (std::vector<std::string>{"SAVING...", ""}));

    const std::string c = std::to_string(code);
    // Member 1 is vertical (90 degrees, 4 m); member 2 is the 6 m beam with a load at 3 m.
    // 22/14 rad held as a float, in degrees with 22/7 for pi.
    EXPECT_NEAR(stored(Table::Members, "AMS(M)", "[JOB CODE] = " + c + " AND [M]=1"), 90.0, 1e-5);
    EXPECT_FLOAT_EQ(stored(Table::Members, "C10", "[JOB CODE] = " + c + " AND [M]=1"), 4.0);
    EXPECT_FLOAT_EQ(stored(Table::Members, "C10", "[JOB CODE] = " + c + " AND [M]=2"), 6.0);
    EXPECT_EQ(stored(Table::Members, "bfp", "[JOB CODE] = " + c + " AND [M]=2"), 6);
    EXPECT_EQ(stored(Table::Members, "tfp", "[JOB CODE] = " + c + " AND [M]=2"), 6);
    // Member 2's first point load sits at 3 m with 50. Its tenth point is stored even though it
    // holds 0.
    EXPECT_FLOAT_EQ(stored(Table::PointLoads, "C50", "[JOB CODE]=" + c + "AND [M]=2AND [P]=1"), 3.0);
    EXPECT_FLOAT_EQ(stored(Table::PointLoads, "LX(M,P)", "[JOB CODE]=" + c + "AND [M]=2AND [P]=1"), 50.0);
    EXPECT_EQ(stored(Table::PointLoads, "LX(M,P)", "[JOB CODE]=" + c + "AND [M]=2AND [P]=10"), 0);
    EXPECT_EQ(stored(Table::Members, "X(J2)", "[JOB CODE] = " + c + " AND [M]=2"), 6);

    // Saving as new twice with the same answer makes two jobs of that name.
    const auto second = save(/*asNew=*/true, "Portal copy");
    EXPECT_NE(second, code);
    EXPECT_EQ(rows(second), rows(code));
}

TEST_F(JobSaverTest, UpdateKeepsTheCodeAndAddsTheRowsOfRaisedCounts)
{
    const auto code = save(/*asNew=*/true, "Portal");
    // Raises W of member 2 to 40. The save over the job must keep its code, rename it to the new
    // answer and store the 40.
    job->W.set(2, 40);
    const auto again = save(/*asNew=*/false, "Portal, heavier");
    EXPECT_EQ(again, code);
    EXPECT_EQ(rows(code), (std::array<long, 4>{1, 3, 30, 4}));
    EXPECT_EQ(name(code), "Portal, heavier");
    EXPECT_EQ(stored(Table::Members, "W(M)", "[JOB CODE] = " + std::to_string(code) + " AND [M]=2"), 40);

    // A fourth member to a fifth joint, in the spare halves of the arrays.
    job->NM = 4;
    job->NJ = 5;
    job->LJ.set(4, 3);
    job->RJ.set(4, 5);
    job->X.set(5, 9);
    job->Y.set(5, 4);
    job->RR.set(5, 1);
    job->NP.set(4, 1);
    job->LX.set(4, 1, 12);
    save(/*asNew=*/false, "Portal, extended");
    const std::string c = std::to_string(code);
    // The raised counts add one member, ten point-load rows and one joint, giving 4, 40 and 5.
    EXPECT_EQ(rows(code), (std::array<long, 4>{1, 4, 40, 5}));
    EXPECT_EQ(stored(Table::Members, "RJ(M)", "[JOB CODE] = " + c + " AND [M]=4"), 5);
    EXPECT_EQ(stored(Table::Members, "X(J2)", "[JOB CODE] = " + c + " AND [M]=4"), 9);
    EXPECT_EQ(stored(Table::PointLoads, "LX(M,P)", "[JOB CODE]=" + c + "AND [M]=4AND [P]=1"), 12);
    EXPECT_EQ(stored(Table::Joints, "RR(J)", "[JOB CODE] = " + c + " AND [J]= 5"), 1);

    // Lowered counts leave the rows beyond them; the job row holds the new counts.
    job->NM = 2;
    save(/*asNew=*/false, "Portal, extended");
    EXPECT_EQ(rows(code), (std::array<long, 4>{1, 4, 40, 5}));
    EXPECT_EQ(stored(Table::Jobs, "NM", "[JOB CODE]=" + c), 2);
}

TEST_F(JobSaverTest, UpdateOfAJobNoLongerStoredAddsItAnew)
{
    const auto code = save(/*asNew=*/true, "Portal");
    // deleteJob gives a false value on success. The save over the vanished code then writes a new
    // job with all its rows.
    ASSERT_FALSE(t.store.deleteJob(code));
    const auto again = save(/*asNew=*/false, "Portal");
    EXPECT_NE(again, code);
    EXPECT_EQ(rows(again), (std::array<long, 4>{1, 3, 30, 4}));
}

TEST_F(JobSaverTest, ANameAnotherJobHasIsAskedAbout)
{
    const auto code = save(/*asNew=*/true, "My portal 6x4");
    const auto before = t.store.listJobs().size();
    dialogs.messages.clear();
    // Answering No to the duplicate-name question makes saveJob return false and store nothing.
    dialogs.buttons = {Answer::No};
    save(/*asNew=*/true, "My portal 6x4", /*expectSaved=*/false);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The question names the other job's code.
    EXPECT_EQ(dialogs.messages[0], "A job named \"My portal 6x4\" is stored already (job " + std::to_string(code) +
                                       "). Save this one under the same name as well?");
    EXPECT_EQ(t.store.listJobs().size(), before) << "No: nothing stored";
    dialogs.buttons = {Answer::Yes};
    const auto twin = save(/*asNew=*/true, "My portal 6x4");
    EXPECT_NE(twin, code);
    EXPECT_EQ(t.store.listJobs().size(), before + 1);
    // Saved over itself, it is asked about the other job of its name only.
    dialogs.messages.clear();
    save(/*asNew=*/false, "My portal 6x4");
    EXPECT_EQ(dialogs.messages.size(), 1u) << "asked only about the other job of that name";
}

TEST_F(JobSaverTest, AnEmptyNameKeepsTheCurrentName)
{
    // The empty answer, then No ("continue"): the job keeps its name.
    const auto code = save(/*asNew=*/true, "");
    EXPECT_EQ(name(code), "Concrete portal frame, fixed bases");
    // With no current name and a blank answer, the job is named "Job" followed by its new code,
    // both in the store and in the job itself.
    job->Description.clear();
    const auto nameless = save(/*asNew=*/true, "  ");
    EXPECT_EQ(name(nameless), "Job " + std::to_string(nameless));
    EXPECT_EQ(job->Description, name(nameless));
}

TEST_F(JobSaverTest, AFailureInTheMiddleLeavesTheStoreAsItWas)
{
    const auto code = save(/*asNew=*/true, "Portal");
    // Records the row total before the failing saves. Each failure must leave this sum unchanged.
    const long before = allRows();
    const struct {
        const char* trigger;
        bool asNew;
    } cases[] = {
        {R"sql(CREATE TRIGGER failing BEFORE INSERT ON "Point Loads" WHEN NEW."M" = 2
               BEGIN SELECT RAISE(ABORT, 'disk went away'); END;)sql", true},
        {R"sql(CREATE TRIGGER failing BEFORE UPDATE ON "Joints" WHEN NEW."J" = 3
               BEGIN SELECT RAISE(ABORT, 'disk went away'); END;)sql", false},
        // The analysis row is written last: the job's rows written before it go with it.
        {R"sql(CREATE TRIGGER failing BEFORE INSERT ON "Job Analysis"
               BEGIN SELECT RAISE(ABORT, 'disk went away'); END;)sql", true},
    };
    for (const auto& c : cases) {
        t.store.connection().exec(c.trigger);
        dialogs.messages.clear();
        // W of member 2 becomes 99 each time, so a member row that got written would show as
        // something other than the stored 25.
        job->W.set(2, 99);
        const auto failed = save(c.asNew, "Renamed", /*expectSaved=*/false);
        // A failed save leaves the out code at the job's code, not at -1, and the job keeps both
        // its code and its name.
        EXPECT_EQ(failed, code);
        EXPECT_EQ(allRows(), before);
        EXPECT_EQ(name(code), "Portal");
        EXPECT_EQ(stored(Table::Members, "W(M)", "[JOB CODE] = " + std::to_string(code) + " AND [M]=2"), 25);
        EXPECT_EQ(job->JobCode, code);
        EXPECT_EQ(job->Description, "Portal");
        // Only a store busy with another writer is tried again: this failure ends the save at once.
        ASSERT_EQ(dialogs.messages.size(), 1u);
        // rfind at position 0 checks that the message starts with the prefix. The trigger's text
        // must also appear in it.
        EXPECT_EQ(dialogs.messages[0].rfind("The job was not saved:\n", 0), 0u) << dialogs.messages[0];
        EXPECT_NE(dialogs.messages[0].find("disk went away"), std::string::npos);
        EXPECT_EQ(dialogs.status(), "");
        // Each trigger is dropped before the next case creates one under the same name.
        t.store.connection().exec("DROP TRIGGER failing;");
    }
}

TEST_F(JobSaverTest, TheJobsAnalysisIsSavedWithItAndCopiedToANewJob)
{
    // The analysis kind is stored with the job, and a save as new copies it.
    job->Analysis = AnalysisKind::Exact;
    const auto code = save(/*asNew=*/true, "Portal, exact");
    const auto copy = save(/*asNew=*/true, "Portal, exact, copy");
    EXPECT_EQ(storedAnalysis(t.store, code), AnalysisKind::Exact);
    EXPECT_EQ(storedAnalysis(t.store, copy), AnalysisKind::Exact);

    // Saved over the copy: its one row changes, the original's stays.
    job->Analysis = AnalysisKind::Method;
    EXPECT_EQ(save(/*asNew=*/false, "Portal, exact, copy"), copy);
    EXPECT_EQ(storedAnalysis(t.store, copy), AnalysisKind::Method);
    // Saving over the copy keeps one analysis row for it rather than adding a second.
    EXPECT_EQ(test::analysisRows(t.store, copy), 1);
    EXPECT_EQ(storedAnalysis(t.store, code), AnalysisKind::Exact);
    EXPECT_EQ(rows(copy), (std::array<long, 4>{1, 3, 30, 4})) << "the job tables hold what they held";
}

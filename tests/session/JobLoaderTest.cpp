/*
 * Tests of loadJob, the step that fills a FrameJob from the store at the start of a run. Each test
 * writes a model with insertJob. It then calls loadJob through a RunContext built from the
 * fixture's job, store, run mode and scripted dialogs, and checks the outcome, the model's fields
 * and what the dialogs recorded. Some tests change stored rows with raw SQL to stand for older or
 * damaged stores. The fixture's job lives for the whole test, so a later load in the same test
 * starts from whatever the earlier load left in it.
 */
#include "dialogs/ScriptedDialogs.h"
#include "model/FrameJob.h"
#include "session/JobLoader.h"
#include "store/JobWriter.h"
#include "support/TestStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

using namespace kestro;

namespace {

/// A store, a model and a run as Calculate starts it.
struct LoaderFixture : ::testing::Test {
    test::TestStore t;
    // The model every load fills. It is reused across loads in one test, so fields the stored job
    // does not set keep the previous load's values.
    FrameJob job;
    RunMode mode;
    ScriptedDialogs dialogs;

    // With RunCount at 0 the load only counts the run and returns RunEnds (see
    // FirstRunOnlyCountsItself), so the fixture starts at 1 to reach the reading.
    LoaderFixture() { mode.RunCount = 1; }

    // Writes the model as a new job and returns the code the store gave it; a false result from
    // insertJob means the write succeeded.
    std::int32_t store(const FrameJob& model)
    {
        std::int32_t code = 0;
        EXPECT_FALSE(insertJob(t.store, model, code));
        return code;
    }
    // Sets the mode and code as a Calculate run would, then loads. The RunContext is rebuilt on
    // each call but refers to the fixture's own members, so results land in job, mode and dialogs.
    LoadOutcome calculate(std::int32_t code)
    {
        mode.FromDatabase = true;
        job.JobCode = code;
        RunContext run{job, t.store, mode, dialogs, {}};
        return loadJob(run, code);
    }
    // Runs raw SQL on the store's connection, changing rows without going through the writer.
    void exec(const std::string& sql) { t.store.connection().exec(sql); }
};

} // namespace

TEST_F(LoaderFixture, ReadsAStoredJob)
{
    const auto code = store(*test::fixtureJob());
    ASSERT_EQ(calculate(code), LoadOutcome::Analyse);
    EXPECT_EQ(job.NM, 2);
    EXPECT_EQ(job.NJ, 3);
    EXPECT_EQ(job.CONCD, 1);
    EXPECT_FLOAT_EQ(job.LoadFactor, 1.6f);
    EXPECT_EQ(job.LJ[2], 2);
    EXPECT_EQ(job.RJ[2], 3);
    EXPECT_FLOAT_EQ(job.W[2], 20);
    EXPECT_FLOAT_EQ(job.LENMM[2], 5000);
    EXPECT_FLOAT_EQ(job.X[3], 9);
    EXPECT_FLOAT_EQ(job.C50(2, 1), 2500) << "distances are held in millimetres";
    EXPECT_FLOAT_EQ(job.LX(2, 1), 25);
    EXPECT_EQ(job.DLP(2, 1), 1);
    EXPECT_FLOAT_EQ(job.RR[3], 1);
    EXPECT_EQ(job.tfp[1], 6);
    EXPECT_TRUE(mode.InputViewReady);
    EXPECT_FALSE(mode.SaveAsNew);
    // The status shows ACCESSING DATA first and ANALYSIS IN PROGRESS last.
    EXPECT_EQ(dialogs.status(), "ANALYSIS IN PROGRESS..");
    EXPECT_EQ(dialogs.statusHistory.front(), "ACCESSING DATA...");
    EXPECT_EQ(dialogs.report().text(), "\nANALYSIS RESULTS TO APPEAR BELOW ");
    // Concrete minimum dimensions: a 5 m member is at least 250 deep; the rib at least 200.
    EXPECT_FLOAT_EQ(job.HCDA[2], 400);
    EXPECT_GT(job.KR[2], 0);
}

TEST_F(LoaderFixture, SupportListAndSeenMarksFollowTheMemberOrder)
{
    // Members 1: 4-2, 2: 2-3, 3: 1-3, 4: 4-1; supports at joints 1, 3 and 4.
    auto model = test::fixtureJob();
    model->NM = 4;
    model->NJ = 4;
    model->reset(4, 4);
    // Index 0 is unused: joint 1 is at 0, joint 2 at 4, joint 3 at 8 and joint 4 at 12.
    const float xs[] = {0, 0, 4, 8, 12};
    for (int j = 1; j <= 4; ++j) model->X.set(j, xs[j]);
    for (int j : {1, 3, 4}) model->SC.set(j, 1);
    // Row 0 is unused; row m holds member m's left and right joint.
    const int ends[][2] = {{0, 0}, {4, 2}, {2, 3}, {1, 3}, {4, 1}};
    for (int m = 1; m <= 4; ++m) {
        model->LJ.set(m, static_cast<std::int16_t>(ends[m][0]));
        model->RJ.set(m, static_cast<std::int16_t>(ends[m][1]));
        computeMemberGeometry(*model, m);
    }
    ASSERT_EQ(calculate(store(*model)), LoadOutcome::Analyse);

    // Supports are listed in the order their joints are first met while walking the members' left
    // then right joints. Member 1 meets joint 4 (12), member 2 meets joint 3 (8) and member 3
    // meets joint 1 (0).
    ASSERT_EQ(job.NSUPP, 3);
    EXPECT_FLOAT_EQ(job.SUPX[1], 12) << "joint 4, met first as member 1's left joint";
    EXPECT_FLOAT_EQ(job.SUPX[2], 8) << "joint 3, member 2's right joint";
    EXPECT_FLOAT_EQ(job.SUPX[3], 0) << "joint 1, member 3's left joint";

    // NB(m, j) is 1 when joint j was already met at an earlier member. Joints 4 and 2 are new at
    // member 1. At member 2, joint 2 is seen and 3 is new. At member 3, joint 1 is new and 3 is
    // seen. At member 4, both joints are seen.
    EXPECT_EQ(job.NB(1, 4), 0);
    EXPECT_EQ(job.NB(1, 2), 0);
    EXPECT_EQ(job.NB(2, 2), 1) << "joint 2 shared with member 1";
    EXPECT_EQ(job.NB(2, 3), 0);
    EXPECT_EQ(job.NB(3, 1), 0);
    EXPECT_EQ(job.NB(3, 3), 1);
    EXPECT_EQ(job.NB(4, 4), 1);
    EXPECT_EQ(job.NB(4, 1), 1);
}

TEST_F(LoaderFixture, PointLoadsAreReadOnlyUpToTheCount)
{
    auto model = test::fixtureJob();
    // With a count of 0, member 1's stored LX of 99 is never read and stays 0.
    model->NP.set(1, 0);
    model->LX.set(1, 1, 99); // stored, but the member has no point loads
    model->NP.set(2, 12);    // more than the ten rows the store holds
    model->LX.set(2, 10, 7);
    const auto code = store(*model);
    calculate(code);
    EXPECT_FLOAT_EQ(job.LX(1, 1), 0);
    EXPECT_FLOAT_EQ(job.LX(2, 10), 7);
    EXPECT_FLOAT_EQ(job.NP[2], 12);
}

TEST_F(LoaderFixture, DesignOptionIsReadOnlyForCodesAbove216)
{
    auto steel = test::fixtureJob("Steel");
    steel->CONCD = 2;
    const auto steelCode = store(*steel);
    const auto concreteCode = store(*test::fixtureJob("Concrete"));
    // An older store: renumber the concrete job into the old range.
    exec("UPDATE Jobs SET \"JOB CODE\"=200 WHERE \"JOB CODE\"=" + std::to_string(concreteCode));
    // The job's rows in the other three tables move to code 200 too, so the whole job is found
    // under the old number.
    for (const char* table : {"Members", "\"Point Loads\"", "Joints"})
        exec(std::string("UPDATE ") + table + " SET \"JOB CODE\"=200 WHERE \"JOB CODE\"=" + std::to_string(concreteCode));

    calculate(steelCode);
    EXPECT_EQ(job.CONCD, 2);
    EXPECT_FLOAT_EQ(job.LoadFactor, 1.0f);
    // The job loaded is shared with the steel load above, so CONCD still holds that load's 2; NM
    // of 2 shows the renumbered job was read.
    calculate(200);
    EXPECT_EQ(job.CONCD, 2) << "a job numbered 216 or less keeps the previous run's option";
    EXPECT_EQ(job.NM, 2);
}

TEST_F(LoaderFixture, StoredCountOutsideTheFieldRangeIsRefusedWithAMessage)
{
    const auto code = store(*test::fixtureJob());
    calculate(code);
    // 40000 lies outside the 0 to 32767 range the count field takes; the load is refused, NM keeps
    // the 2 from the first load, and one message quotes the stored value.
    exec("UPDATE Jobs SET NM=40000 WHERE \"JOB CODE\"=" + std::to_string(code));
    calculate(code);
    EXPECT_EQ(job.NM, 2);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("40000"), std::string::npos);
}

TEST_F(LoaderFixture, NewJobAsksTheCountsOfferingThePreviousOnes)
{
    auto exact = test::fixtureJob();
    exact->Analysis = AnalysisKind::Exact;
    calculate(store(*exact));
    EXPECT_EQ(job.Analysis, AnalysisKind::Exact);
    mode.FromDatabase = false;
    mode.EditInput = true;
    // Members gets 5 and joints gets an empty answer. Supports gets "x", which is refused, and the
    // fourth prompt takes its offered 2 once the scripted answers run out.
    dialogs.answers = {"5", "", "x"};
    // The scripted button answer is No, and the load returns RunEnds.
    dialogs.buttons = {Answer::No};
    RunContext run{job, t.store, mode, dialogs, {}};
    EXPECT_EQ(loadJob(run, 0), LoadOutcome::RunEnds);

    ASSERT_EQ(dialogs.asked.size(), 4u) << "a non-numeric answer is asked again";
    EXPECT_EQ(dialogs.asked[0].prompt, "Input Number of members:");
    EXPECT_EQ(dialogs.asked[0].defaultAnswer, "2");
    EXPECT_EQ(dialogs.asked[1].prompt, "Input Number of joints:");
    EXPECT_EQ(dialogs.asked[1].defaultAnswer, "3");
    EXPECT_EQ(dialogs.asked[2].defaultAnswer, "2");
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back(), "Input Number of environment Supports(column foundations): \"x\" is not a whole "
                                       "number from 0 to 32767; type it again.");
    EXPECT_EQ(job.NM, 5);
    EXPECT_EQ(job.NJ, 3) << "an empty answer keeps the previous number";
    EXPECT_EQ(job.SN, 2) << "the offered number, taken when asked again";
    EXPECT_EQ(job.CONCD, 1);
    EXPECT_EQ(job.Analysis, AnalysisKind::Method) << "a new job does not inherit the previous job's analysis";
    EXPECT_EQ(job.LJ[1], 0) << "a new job's arrays stay zero";
}

TEST_F(LoaderFixture, FirstRunOnlyCountsItself)
{
    // On the first run the load only counts the run: RunCount goes to 1, nothing is read and the
    // report stays empty.
    mode.RunCount = 0;
    const auto code = store(*test::fixtureJob());
    EXPECT_EQ(calculate(code), LoadOutcome::RunEnds);
    EXPECT_EQ(mode.RunCount, 1);
    EXPECT_EQ(job.NM, 0);
    EXPECT_TRUE(dialogs.report().text().empty());
}

TEST_F(LoaderFixture, DamagedStoredJobsLoadWithoutHarm)
{
    // Joint numbers outside 1..NJ, a missing member row, NP far above 10, text in numeric fields.
    const auto code = store(*test::fixtureJob());
    const std::string c = std::to_string(code);
    // Member 1's left joint is far beyond the joint arrays, and its point-load count is far above
    // the ten stored rows.
    exec("UPDATE Members SET \"LJ(M)\"=30000, \"NP(M)\"=1e9 WHERE M=1 AND \"JOB CODE\"=" + c);
    exec("UPDATE Members SET \"RJ(M)\"=-4, HCDA='deep' WHERE M=2 AND \"JOB CODE\"=" + c);
    // The job claims three members but only two member rows exist, so member 3 keeps zeros.
    exec("UPDATE Jobs SET NM=3 WHERE \"JOB CODE\"=" + c);
    EXPECT_EQ(calculate(code), LoadOutcome::Analyse);
    EXPECT_EQ(job.LJ[1], 30000);
    EXPECT_EQ(job.LENMM[1], 0) << "a member with a joint outside the arrays keeps its zero length";
    EXPECT_EQ(job.LJ[3], 0);
}

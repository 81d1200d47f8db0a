// The analysis a job is calculated with: read from the program's table "Job
// Analysis", moment distribution wherever the store says nothing else, and
// overridden for one run without a word written to the store.
#include "dialogs/ScriptedDialogs.h"
#include "session/ProgramSession.h"
#include "store/JobAnalysis.h"
#include "store/JobWriter.h"
#include "support/TestStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace kestro;

namespace {

// Reads the whole file as raw bytes, so a before-and-after comparison catches any write at all.
std::string bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// True when the store's file holds the "Job Analysis" table.
bool hasAnalysisTable(JobDatabase& store) { return store.connection().tableExists("Job Analysis"); }

} // namespace

TEST(JobAnalysis, OnlyTheTwoTextsChooseAndAnythingElseReadsAsMomentDistribution)
{
    test::TestStore t;
    // Every sample job in a new test store reads as moment distribution and has exactly one row in
    // the table.
    for (const auto& sample : t.store.listJobs()) {
        EXPECT_EQ(storedAnalysis(t.store, sample.code), AnalysisKind::Method) << sample.description;
        EXPECT_EQ(test::analysisRows(t.store, sample.code), 1) << sample.description;
    }

    // Only the lower-case 'exact' and 'method' choose, so 'EXACT' falls back to Method: the match
    // is case sensitive.
    const struct {
        const char* value; ///< the row's ANALYSIS; none for no row
        AnalysisKind expected;
    } cases[] = {
        {"'exact'", AnalysisKind::Exact}, {"'method'", AnalysisKind::Method}, {"'EXACT'", AnalysisKind::Method},
        {"'sway'", AnalysisKind::Method}, {"NULL", AnalysisKind::Method},     {"1", AnalysisKind::Method},
        {nullptr, AnalysisKind::Method},
    };
    for (const auto& c : cases) {
        // The job's row is removed before each case, so a case sees at most its own single row, or
        // none.
        t.store.connection().exec(R"sql(DELETE FROM "Job Analysis" WHERE "JOB CODE" = 218;)sql");
        if (c.value)
            t.store.connection().exec(std::string(R"sql(INSERT INTO "Job Analysis" VALUES (218, )sql") + c.value + ");");
        EXPECT_EQ(storedAnalysis(t.store, 218), c.expected) << (c.value ? c.value : "no row");
    }
    EXPECT_FALSE(t.store.takeError());
}

TEST(JobAnalysis, AStoreWithoutTheTableCalculatesByMomentDistributionAndReadOnlyStaysUntouched)
{
    test::TempFolder folder;
    const std::string path = folder.file("older");
    {
        JobDatabase made;
        ASSERT_FALSE(made.open(path));
        made.connection().exec(R"sql(DROP TABLE "Job Analysis";)sql");
    }
    const std::string before = bytes(path);

    JobDatabase store;
    ScriptedDialogs dialogs;
    ProgramSession session(store, dialogs);
    ASSERT_FALSE(session.startUp(path, OpenMode::ReadOnly));
    // The calculation must replace this leftover with moment distribution because the store has no
    // table.
    session.job().Analysis = AnalysisKind::Exact; // left by an earlier run
    session.calculateJob(217, "Concrete portal frame, fixed bases");
    EXPECT_TRUE(session.calculated()) << session.report().text();
    EXPECT_EQ(session.job().Analysis, AnalysisKind::Method);
    EXPECT_FALSE(hasAnalysisTable(store));
    EXPECT_EQ(bytes(path), before);

    // Opened for writing, the store gains the table; its jobs still read as moment distribution.
    ASSERT_FALSE(store.open(path));
    EXPECT_TRUE(hasAnalysisTable(store));
    EXPECT_EQ(storedAnalysis(store, 217), AnalysisKind::Method);
    EXPECT_EQ(test::analysisRows(store, 217), 0);
}

TEST(JobAnalysis, TheOverrideChoosesForTheCalculationOnly)
{
    test::TestStore t;
    ScriptedDialogs dialogs;
    ProgramSession session(t.store, dialogs);
    session.startRun(0);

    const struct {
        AnalysisKind stored;
        std::optional<AnalysisKind> forRun; ///< kestro-cli --analysis
        AnalysisKind calculated;
    } cases[] = {
        {AnalysisKind::Exact, std::nullopt, AnalysisKind::Exact},
        {AnalysisKind::Exact, AnalysisKind::Method, AnalysisKind::Method},
        {AnalysisKind::Method, AnalysisKind::Exact, AnalysisKind::Exact},
    };
    // The override, when set, decides the calculated analysis; the stored value never changes.
    for (const auto& c : cases) {
        auto job = test::fixtureJob();
        job->Analysis = c.stored;
        std::int32_t code = 0;
        ASSERT_FALSE(insertJob(t.store, *job, code));
        session.analysisOverride = c.forRun;
        session.calculateJob(code, job->Description);
        EXPECT_TRUE(session.calculated()) << code;
        EXPECT_EQ(session.job().Analysis, c.calculated) << code;
        EXPECT_EQ(storedAnalysis(t.store, code), c.stored) << code;

        // The forms edit the job's own choice.
        session.mode().forEditing();
        session.job().JobCode = code;
        session.startRun(code);
        EXPECT_EQ(session.job().Analysis, c.stored) << code;
    }
}

// Load cases, their loads and the combinations in the program's own tables:
// written with the job, read back as written, copied by a save as new,
// deleted with the job, and absent without a word in a store without them.
#include "dialogs/ScriptedDialogs.h"
#include "session/ProgramSession.h"
#include "store/JobLoadingTables.h"
#include "store/JobWriter.h"
#include "support/TestStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace kestro;

namespace {

/// G and Q (patterned), Q's loads on both members, and two combinations.
JobLoading portalLoading()
{
    // G is case 1 and Q is case 2, by their order. The factors below name cases by these numbers,
    // as the spoil that gives "case \"G\" has two factors" confirms.
    JobLoading l;
    l.cases = {{"G", CaseKind::Permanent, false}, {"Q", CaseKind::Imposed, true}};
    l.loads = {{2, 1, true, 5.0f, 1, 0}, {2, 2, false, 12.5f, 2, 1500.0f}, {2, 2, false, 3.0f, 1, 250.0f}};
    // ULS 1 takes G at 1.4 and Q at 1.6, and SLS takes both at 1.0. Only ULS 1's G factor sets its
    // optional third value.
    l.combinations = {{"ULS 1", LimitState::Ultimate, LoadPattern::Alternate, {{1, 1.4, 1.0}, {2, 1.6, std::nullopt}}},
                      {"SLS", LimitState::Serviceability, LoadPattern::None, {{1, 1.0, std::nullopt}, {2, 1.0, std::nullopt}}}};
    return l;
}

// Counts one job's rows in a table. The table name is spliced into the SQL between quotes, so it
// must be one of the fixed names the tests pass. The result is -1 only if the count yields no row.
long rowsOf(JobDatabase& store, const char* table, std::int32_t code)
{
    SQLite::Statement count(store.connection(),
                            std::string("SELECT count(*) FROM \"") + table + "\" WHERE \"JOB CODE\" = ?;");
    count.bind(1, code);
    return count.executeStep() ? count.getColumn(0).getInt() : -1;
}

} // namespace

TEST(JobLoadingTables, WrittenWithTheJobReadBackCopiedAndDeletedWithIt)
{
    test::TestStore t;
    auto job = test::fixtureJob();
    job->Loading = portalLoading();
    // The loading must pass its checks against the job's member count before it is written, so the
    // round trip below works on accepted data.
    ASSERT_TRUE(loadingProblems(job->Loading, job->NM).empty());
    std::int32_t code = 0;
    // insertJob gives a false value on success and sets code to the new job's code.
    ASSERT_FALSE(insertJob(t.store, *job, code));
    std::vector<std::string> problems;
    // Reading back must give exactly the loading written and report nothing through the optional
    // problem list.
    EXPECT_EQ(storedLoading(t.store, code, &problems), portalLoading());
    EXPECT_TRUE(problems.empty());

    // The loader reads it with the job, and a save as new copies it.
    ScriptedDialogs dialogs;
    ProgramSession session(t.store, dialogs);
    // The session starts with no job and is put in editing mode. The run on the stored code then
    // loads the job, its loading included.
    session.startRun(0);
    session.mode().forEditing();
    session.job().JobCode = code;
    session.startRun(code);
    ASSERT_EQ(session.job().Loading, portalLoading());
    // copy starts at the job's own code, so a save as new has to replace it with another code to
    // pass the check below.
    std::int32_t copy = code;
    ASSERT_FALSE(writeJob(t.store, session.job(), "Copy", /*asNew=*/true, copy));
    EXPECT_NE(copy, code);
    EXPECT_EQ(storedLoading(t.store, copy), portalLoading());

    // A save of the job as it stands replaces its rows; a job of one set of loads keeps none.
    session.job().Loading.combinations.pop_back();
    ASSERT_FALSE(writeJob(t.store, session.job(), "Fixture beam", /*asNew=*/false, code));
    EXPECT_EQ(storedLoading(t.store, code).combinations.size(), 1u);
    // An empty loading saved over the job must clear every one of its case rows.
    session.job().Loading = {};
    ASSERT_FALSE(writeJob(t.store, session.job(), "Fixture beam", /*asNew=*/false, code));
    EXPECT_TRUE(storedLoading(t.store, code).empty());
    EXPECT_EQ(rowsOf(t.store, "Load Cases", code), 0);

    // Deleting the copy must clear its rows from all four loading tables and leave no pending
    // store error.
    ASSERT_FALSE(t.store.deleteJob(copy));
    for (const char* table : {"Load Cases", "Case Loads", "Load Combinations", "Combination Factors"})
        EXPECT_EQ(rowsOf(t.store, table, copy), 0) << table;
    EXPECT_FALSE(t.store.takeError());
}

TEST(JobLoadingTables, AStoreWithoutTheTablesReadsOneSetOfLoads)
{
    test::TestStore t;
    // Drops the four loading tables, so the store has none of them.
    for (const char* table : {"Load Cases", "Case Loads", "Load Combinations", "Combination Factors"})
        t.store.connection().exec(std::string("DROP TABLE \"") + table + "\";");
    std::vector<std::string> problems;
    // With the tables gone, the read gives an empty loading and no problem, and job 217 still
    // calculates.
    EXPECT_TRUE(storedLoading(t.store, 217, &problems).empty());
    EXPECT_TRUE(problems.empty());
    ScriptedDialogs dialogs;
    ProgramSession session(t.store, dialogs);
    session.startRun(0);
    session.calculateJob(217, "Concrete portal frame, fixed bases");
    EXPECT_TRUE(session.calculated()) << session.report().text();
    EXPECT_FALSE(t.store.takeError());
}

TEST(LoadCases, EveryNameAndFactorIsCheckedBeforeTheLoadingIsTaken)
{
    const struct {
        void (*spoil)(JobLoading&);
        const char* problem;
    } cases[] = {
        {[](JobLoading& l) { l.cases[1].name = "G"; }, "load case \"G\" is named twice"},
        {[](JobLoading& l) { l.cases[0].name = "A name of 21 letters"; l.cases[0].name += "x"; },
         "a name has at most 20 characters"},
        {[](JobLoading& l) { l.cases[0].name = "  "; }, "load case has no name"},
        {[](JobLoading& l) { l.loads[0].loadCase = 3; }, "a load of case 3, which the job does not have"},
        {[](JobLoading& l) { l.loads[0].loadCase = 1; }, "the first case's loads are the member tables'"},
        {[](JobLoading& l) { l.loads[0].member = 9; }, "a load on member 9, which the job does not have"},
        {[](JobLoading& l) { l.combinations[0].factors[1].factor = std::nan(""); }, "a factor is not a finite number"},
        {[](JobLoading& l) { l.combinations[0].factors[1].loadCase = 1; }, "case \"G\" has two factors"},
        {[](JobLoading& l) { l.combinations[1].factors.clear(); }, "combination \"SLS\" has no factor"},
        {[](JobLoading& l) { l.combinations[1].name = "ULS 1"; }, "combination \"ULS 1\" is named twice"},
    };
    for (const auto& c : cases) {
        JobLoading loading = portalLoading();
        c.spoil(loading);
        // Two is the member count, so member 9 lies outside it. Each spoil must yield exactly one
        // problem, and that problem must contain the expected text.
        const auto problems = loadingProblems(loading, 2);
        ASSERT_EQ(problems.size(), 1u) << c.problem;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
    // An empty loading falls back to the default loading built with the same 1.6.
    EXPECT_EQ(effectiveLoading({}, 1.6), defaultLoading(1.6));
    // The default loading built with 1.0 carries 1.0 as its first combination's first factor.
    EXPECT_EQ(defaultLoading(1.0).combinations.at(0).factors.at(0).factor, 1.0);
}

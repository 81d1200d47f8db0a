/*
 * These tests exercise the job store. They cover the criteria parser that turns bracketed field
 * tests into conditions, and how a new, foreign, empty or non-database file is opened, seeded and
 * indexed. They also cover field lookup by loosely written names, job lookup by name,
 * all-or-nothing deletion, and read errors that wait to be taken. Most tests build a TestStore or
 * a temporary folder, write the file directly through SQLiteCpp where a store must be damaged or
 * made by hand, and then compare the store's answers with direct SQL counts.
 */
#include "dialogs/ScriptedDialogs.h"
#include "session/ProgramSession.h"
#include "store/Criteria.h"
#include "store/JobDatabase.h"
#include "store/JobWriter.h"
#include "support/TestStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace kestro;
using kestro::test::TestStore;

namespace {

// Gives -1 when no value was found and -999 when the value is not a number, so a failed comparison
// shows which case occurred.
double number(const std::optional<DbValue>& v) { return v ? numberOf(*v).value_or(-999) : -1; }

// Stores the fixture job under the given name and returns its code; a failed insert is reported,
// but the test carries on with the code.
std::int32_t storeFixture(JobDatabase& store, const std::string& name = "Fixture beam")
{
    std::int32_t code = 0;
    auto error = insertJob(store, *test::fixtureJob(name), code);
    EXPECT_FALSE(error);
    return code;
}

} // namespace

TEST(Criteria, ParsesTheStoresCriteriaForms)
{
    const struct {
        const char* text;
        std::vector<std::pair<std::string, double>> conditions;
    } cases[] = {
        {"[JOB CODE]=7", {{"JOB CODE", 7}}},
        {"[M]=3AND [JOB CODE]=7", {{"M", 3}, {"JOB CODE", 7}}},
        {"[M]=3AND [P] =2AND [JOB CODE]=217", {{"M", 3}, {"P", 2}, {"JOB CODE", 217}}},
        {" [JOB CODE]= 9 AND [j]= 4", {{"JOB CODE", 9}, {"j", 4}}},
        {"[JOB CODE] = 9 and [M]=1", {{"JOB CODE", 9}, {"M", 1}}},
    };
    // Field names keep their case as written ("j"), AND may be in any case, and blanks around
    // brackets, the equals sign and AND are optional.
    for (const auto& c : cases) {
        const auto parsed = parseCriteria(c.text);
        ASSERT_TRUE(parsed) << c.text;
        ASSERT_EQ(parsed->size(), c.conditions.size()) << c.text;
        for (std::size_t i = 0; i < c.conditions.size(); ++i) {
            EXPECT_EQ((*parsed)[i].field, c.conditions[i].first);
            EXPECT_EQ((*parsed)[i].value, c.conditions[i].second);
        }
    }
    // Rejected: no text, blanks only, a missing value, OR, a second statement, a quoted value and
    // an unclosed bracket.
    for (const char* bad : {"", "  ", "[M]=", "[M]=1 OR [P]=2", "[M]=1; DROP TABLE Jobs", "[M]='1'", "[M=1"})
        EXPECT_FALSE(parseCriteria(bad)) << bad;
}

TEST(JobDatabase, NewStoreHasTablesCatalogueAndSamplesFrom217)
{
    TestStore t;
    const auto jobs = t.store.listJobs();
    ASSERT_GE(jobs.size(), 3u);
    // The samples take consecutive codes from 217 in list order.
    for (std::size_t i = 0; i < jobs.size(); ++i) EXPECT_EQ(jobs[i].code, 217 + static_cast<int>(i));

    for (const auto& job : jobs) {
        const auto crit = "[JOB CODE]=" + std::to_string(job.code);
        const long nm = static_cast<long>(number(t.store.fieldLookup(Table::Jobs, "NM", crit)));
        EXPECT_EQ(t.store.countRows(Table::Members, job.code), nm);
        // Each member owns ten point load rows, so a job with NM members has 10 * NM of them.
        EXPECT_EQ(t.store.countRows(Table::PointLoads, job.code), 10 * nm);
        EXPECT_EQ(t.store.countRows(Table::Joints, job.code),
                  static_cast<long>(number(t.store.fieldLookup(Table::Jobs, "NJ", crit))));
    }
    SQLite::Statement count(t.store.connection(), "SELECT count(*) FROM steelsec WHERE opt BETWEEN 1 AND 3 AND ite BETWEEN 1 AND 25");
    ASSERT_TRUE(count.executeStep());
    // Options 1 to 3 with items 1 to 25 each give 3 * 25 = 75 catalogue sections.
    EXPECT_EQ(count.getColumn(0).getInt(), 75);

    // Codes are not used again: a job stored after the highest was deleted gets a fresh one.
    ASSERT_FALSE(t.store.deleteJob(jobs.back().code));
    const auto code = storeFixture(t.store);
    // The new code is one above the deleted highest, so a deleted code is never handed out again.
    EXPECT_EQ(code, jobs.back().code + 1);
}

TEST(JobDatabase, FieldLookupMatchesNamesWithoutCaseAndBlanks)
{
    TestStore t;
    const auto code = storeFixture(t.store);
    const std::string c = std::to_string(code);
    // The stored column names differ in case from some of these ("DLP(m)"), and "X(J2) " carries a
    // trailing blank; each is still matched.
    EXPECT_EQ(number(t.store.fieldLookup(Table::Members, "LJ(M)", "[M]=2AND [JOB CODE]=" + c)), 2);
    EXPECT_EQ(number(t.store.fieldLookup(Table::Members, "X(J2) ", "[m]=2AND [JOB CODE]=" + c)), 9);
    EXPECT_EQ(number(t.store.fieldLookup(Table::Jobs, "CONCD", "[JOB CODE]=" + c)), 1);
    EXPECT_EQ(number(t.store.fieldLookup(Table::PointLoads, "DLP(M)", "[M]=2AND [P] =1AND [JOB CODE]=" + c)), 1);
    EXPECT_FLOAT_EQ(static_cast<float>(number(t.store.fieldLookup(Table::PointLoads, "C50",
                                                                  "[JOB CODE]=" + c + " AND [M]=2 AND [P]=1"))),
                    2.5f)
        << "distances are stored in metres";
    EXPECT_EQ(number(t.store.fieldLookup(Table::Joints, "RR(J)", " [JOB CODE]= " + c + " AND [j]= 3")), 1);

    // No row, an unknown field, malformed or hostile criteria: no value.
    EXPECT_FALSE(t.store.fieldLookup(Table::Members, "LJ(M)", "[M]=3AND [JOB CODE]=" + c));
    EXPECT_FALSE(t.store.fieldLookup(Table::Members, "NOPE", "[M]=1AND [JOB CODE]=" + c));
    EXPECT_FALSE(t.store.fieldLookup(Table::Members, "LJ(M)", ""));
    // OR, a field name that closes its quote, and a bracket that closes early are all refused,
    // with no value returned.
    EXPECT_FALSE(t.store.fieldLookup(Table::Members, "LJ(M)", "[M]=1 OR 1=1"));
    EXPECT_FALSE(t.store.fieldLookup(Table::Members, "LJ(M)\" FROM Jobs; --", "[M]=1AND [JOB CODE]=" + c));
    EXPECT_FALSE(t.store.fieldLookup(Table::Members, "LJ(M)", "[M) FROM Jobs; --]=1"));
}

TEST(JobDatabase, FindJobByNameTakesTheLastMatchingRow)
{
    TestStore t;
    const auto first = storeFixture(t.store, "Twin");
    const auto second = storeFixture(t.store, "Twin");
    ASSERT_NE(first, second);
    const auto found = t.store.findJobByName("Twin");
    ASSERT_TRUE(found);
    // The later of two jobs named "Twin" is the one found, and the name is matched with its case.
    EXPECT_EQ(found->code, second);
    EXPECT_FALSE(t.store.findJobByName("twin"));
}

TEST(JobDatabase, DeleteJobRemovesEveryRowOrNone)
{
    TestStore t;
    const auto code = storeFixture(t.store);
    const auto other = storeFixture(t.store, "Other");
    ASSERT_FALSE(t.store.deleteJob(code));
    for (Table table : {Table::Jobs, Table::Members, Table::PointLoads, Table::Joints}) {
        EXPECT_EQ(t.store.countRows(table, code), 0) << tableName(table);
        EXPECT_GT(t.store.countRows(table, other), 0) << tableName(table);
    }
    EXPECT_EQ(test::analysisRows(t.store, code), 0);
    EXPECT_EQ(test::analysisRows(t.store, other), 1);

    // A failure half-way, or at the analysis row after all the job tables, leaves the job whole.
    for (const char* table : {"Joints", "\"Job Analysis\""}) {
        t.store.connection().exec(std::string("CREATE TRIGGER refuse BEFORE DELETE ON ") + table +
                                  " BEGIN SELECT RAISE(ABORT, 'rows are locked'); END;");
        const auto error = t.store.deleteJob(other);
        ASSERT_TRUE(error) << table;
        EXPECT_NE(error->number, 0);
        EXPECT_NE(error->message().find("rows are locked"), std::string::npos);
        EXPECT_EQ(t.store.countRows(Table::PointLoads, other), 20) << table;
        EXPECT_EQ(t.store.countRows(Table::Members, other), 2) << table;
        EXPECT_EQ(t.store.countRows(Table::Joints, other), 3) << table;
        EXPECT_EQ(t.store.countRows(Table::Jobs, other), 1) << table;
        EXPECT_EQ(test::analysisRows(t.store, other), 1) << table;
        // Dropped so the next pass can create a trigger of the same name.
        t.store.connection().exec("DROP TRIGGER refuse;");
    }
}

TEST(JobDatabase, StoreMadeByAnotherProgramOpensAndWorks)
{
    test::TempFolder folder;
    const std::string path = folder.file("other.db");
    {
        SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // The tables here have extra columns, a lower-case "lj(m)", CONCD in capitals, and a Jobs
        // table with no auto-number.
        db.exec(R"sql(CREATE TABLE Jobs ("JOB CODE" INTEGER, Description TEXT, NM INTEGER, NJ INTEGER, SN INTEGER,
                   CONCD INTEGER, Engineer TEXT);
                   CREATE TABLE Members ("JOB CODE" INTEGER, M INTEGER, "lj(m)" INTEGER, "RJ(M)" INTEGER, Remark TEXT);
                   CREATE TABLE "Point Loads" ("JOB CODE" INTEGER, M INTEGER, P INTEGER);
                   CREATE TABLE Joints ("JOB CODE" INTEGER, J INTEGER);
                   CREATE TABLE steelsec (opt INTEGER, ite INTEGER, namesec TEXT);
                   INSERT INTO Jobs VALUES (5, 'Old job', 1, 2, 0, 2, 'someone');
                   INSERT INTO Jobs VALUES (9, 'Newer job', 1, 2, 0, 1, 'someone');
                   INSERT INTO Members VALUES (9, 1, 1, 2, 'note');)sql");
    }
    JobDatabase store;
    ASSERT_FALSE(store.open(path));
    const auto jobs = store.listJobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[1].description, "Newer job");
    EXPECT_EQ(number(store.fieldLookup(Table::Members, "LJ(M)", "[M]=1AND [JOB CODE]=9")), 1);
    EXPECT_EQ(number(store.fieldLookup(Table::Jobs, "concd", "[JOB CODE]=9")), 1);

    // Opening adds one prefixed index to each of the four job tables, and addedIndexes reports
    // that it did.
    SQLite::Statement indexes(store.connection(), "SELECT count(*) FROM sqlite_master WHERE type='index' AND name LIKE "
                                                  "'kestro_%' AND tbl_name IN ('Jobs', 'Members', 'Point Loads', 'Joints')");
    ASSERT_TRUE(indexes.executeStep());
    EXPECT_EQ(indexes.getColumn(0).getInt(), 4);
    EXPECT_TRUE(store.addedIndexes());

    // Its Jobs table has no auto-number: a new job takes the next code above the others.
    std::int32_t code = 0;
    ASSERT_FALSE(insertJob(store, *test::fixtureJob(), code));
    // The stored codes 5 and 9 lie below 217, and the new job still gets 217.
    EXPECT_EQ(code, 217);
}

TEST(JobDatabase, FileThatIsNotAStoreIsReported)
{
    test::TempFolder folder;
    const std::string path = folder.file("text.db");
    {
        std::FILE* f = std::fopen(path.c_str(), "w");
        std::fputs("This is a plain text file and not a job database at all, whatever its name says.\n", f);
        std::fclose(f);
    }
    JobDatabase store;
    const auto error = store.open(path);
    ASSERT_TRUE(error);
    // After the failed open the store is closed, and every call on it gives an empty answer or an
    // error.
    EXPECT_FALSE(store.isOpen());
    EXPECT_TRUE(store.listJobs().empty());
    EXPECT_FALSE(store.fieldLookup(Table::Jobs, "NM", "[JOB CODE]=1"));
    EXPECT_TRUE(store.deleteJob(1));
}

TEST(JobDatabase, EmptyFileIsSeededAndReadOnlyOpeningChangesNothing)
{
    test::TempFolder folder;
    const std::string empty = folder.file("resultlever");
    std::ofstream(empty).close();
    JobDatabase store;
    ASSERT_FALSE(store.open(empty));
    // An empty file is seeded with the tables, the catalogue and four sample jobs from code 217.
    EXPECT_EQ(store.listJobs().size(), 4u);
    EXPECT_EQ(store.countRows(Table::Jobs, 217), 1);

    const std::string foreign = folder.file("notes.db");
    {
        SQLite::Database db(foreign, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('kept');");
    }
    const auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = bytes(foreign);
    // A SQLite file without job tables opens read-only, yet offers no jobs.
    ASSERT_FALSE(store.open(foreign, OpenMode::ReadOnly));
    EXPECT_FALSE(store.hasJobTables());
    EXPECT_TRUE(store.listJobs().empty());
    // Opening another file releases the foreign one before its bytes are compared.
    store.open(empty);
    EXPECT_EQ(bytes(foreign), before);

    const auto missing = store.open(folder.file("typo"), OpenMode::ReadOnly);
    ASSERT_TRUE(missing);
    // A missing file opened read-only is reported by its path and is not created.
    EXPECT_EQ(missing->description, "no job database at " + folder.file("typo"));
    EXPECT_FALSE(std::filesystem::exists(folder.file("typo")));
    // A folder and an empty path both give errors.
    EXPECT_TRUE(store.open(folder.path().string()));
    EXPECT_TRUE(store.open(""));
}

TEST(JobDatabase, ReadErrorsAreKeptUntilTaken)
{
    TestStore t;
    // The view's M is abs() of the smallest 64-bit integer, which fails with integer overflow only
    // when a row is read.
    t.store.connection().exec("DROP TABLE Members; CREATE VIEW Members AS SELECT 217 AS \"JOB CODE\", abs(-9223372036854775807 - 1) AS M;");
    t.store.reopen();
    EXPECT_FALSE(t.store.jobRows(Table::Members, 217));
    const auto error = t.store.takeError();
    ASSERT_TRUE(error);
    EXPECT_NE(error->description.find("integer overflow"), std::string::npos) << error->description;
    // The error is handed over once; a second take finds none.
    EXPECT_FALSE(t.store.takeError());
}

TEST(JobDatabase, IndexesAddedToAStoreWithoutThemAreSaidOnceAndNeverToAReadOnlyOne)
{
    TestStore t;
    const std::string path = t.store.path();
    t.store.connection().exec(R"sql(DROP INDEX kestro_jobs_code; DROP INDEX kestro_members_code_m;
        DROP INDEX kestro_pointloads_code_m_p; DROP INDEX kestro_joints_code_j;)sql");

    // Each call opens the file in a fresh store and session and tells whether the startup report
    // mentioned the missing indexes.
    const auto opened = [&path](OpenMode mode) {
        ScriptedDialogs dialogs;
        JobDatabase store;
        ProgramSession session{store, dialogs};
        EXPECT_FALSE(session.startUp(path, mode));
        return dialogs.report().text().find("none of this program's indexes") != std::string::npos;
    };
    // Read-only opening neither adds the indexes nor speaks of them. The first updating open adds
    // and reports them, and the second finds them already there.
    EXPECT_FALSE(opened(OpenMode::ReadOnly));
    EXPECT_TRUE(opened(OpenMode::CreateOrUpdate));
    EXPECT_FALSE(opened(OpenMode::CreateOrUpdate));
}

// Damaged stores and bad jobs are named and not calculated; sound jobs with
// doubtful input are calculated with a note.
#include "dialogs/ScriptedDialogs.h"
#include "report/CalcSheet.h"
#include "session/ProgramSession.h"
#include "store/JobWriter.h"
#include "support/TestStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace kestro;

namespace {

/// A store holding the fixture job, and a session as the program starts it.
struct CheckFixture : ::testing::Test {
    // Members are built in the order they are declared: session takes t.store and dialogs, and
    // path takes t.folder, so t and dialogs must stay above session and path.
    test::TestStore t;
    ScriptedDialogs dialogs;
    ProgramSession session{t.store, dialogs};
    // Set by insertJob in the constructor; exec writes it wherever a statement says $C.
    std::int32_t code = 0;
    std::string path = t.folder.file("resultlever");

    CheckFixture()
    {
        // insertJob hands back an error, expected to be empty, and writes the new job's code into
        // code; every later helper relies on that code being set before startUp runs.
        EXPECT_FALSE(insertJob(t.store, *test::fixtureJob(), code));
        session.startUp(path);
    }
    // Runs SQL straight on the store's connection, bypassing the session; for example, with code
    // 220, "WHERE \"JOB CODE\" = $C" becomes "WHERE \"JOB CODE\" = 220".
    void exec(const std::string& sql)
    {
        std::string text = sql;
        // The search starts from the front each time; the loop ends because the digits put in
        // never contain "$C".
        for (std::size_t at; (at = text.find("$C")) != std::string::npos;) text.replace(at, 2, std::to_string(code));
        t.store.connection().exec(text);
    }
    // Every calculation in this fixture asks for the stored fixture job by its code and its name.
    void calculate() { session.calculateJob(code, "Fixture beam"); }
    /// The stored job damaged by `sql` is not calculated: one message names the problem.
    /// The damage is undone afterwards.
    void expectRefused(const std::string& sql, const std::string& problem)
    {
        // A savepoint lets a damage made of several statements, table changes included, be undone
        // together by the ROLLBACK TO at the end; RELEASE then closes it so the next case can open
        // one of the same name. EXPECT checks do not return early, so the rollback runs even when
        // a check fails.
        exec("SAVEPOINT damage");
        exec(sql);
        // Cleared so that only the messages of this one calculation are counted and searched.
        dialogs.messages.clear();
        calculate();
        EXPECT_FALSE(session.calculated());
        EXPECT_EQ(dialogs.messages.size(), 1u);
        if (!dialogs.messages.empty()) {
            EXPECT_NE(dialogs.messages[0].find(problem), std::string::npos) << dialogs.messages[0];
        }
        // A refusal leaves the status line blank.
        EXPECT_EQ(dialogs.status(), "");
        exec("ROLLBACK TO damage; RELEASE damage");
    }
    // Joins every message, each followed by a newline, so a single find can match text in any of
    // them.
    std::string shown() const
    {
        std::string all;
        for (const auto& m : dialogs.messages) all += m + "\n";
        return all;
    }
};

/// Overwrites the first page of a table with bytes no page can hold.
void corruptTable(const std::string& path, const std::string& table)
{
    long page = 0, size = 0;
    {
        // The read-only connection lives only in this scope, so it is closed before the file is
        // opened for writing.
        SQLite::Database db(path, SQLite::OPEN_READONLY);
        // Root page numbers count from 1, so page P starts at byte (P - 1) * page size; rootpage 3
        // with 4096-byte pages starts at 8192.
        SQLite::Statement root(db, "SELECT rootpage FROM sqlite_master WHERE name = ?");
        root.bind(1, table);
        root.executeStep();
        page = root.getColumn(0).getInt();
        size = db.execAndGet("PRAGMA page_size").getInt();
    }
    // Opening for both input and output keeps the rest of the file; only the table's root page is
    // overwritten, with one repeated byte value.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp((page - 1) * size);
    const std::string junk(static_cast<std::size_t>(size), '\x5a');
    file.write(junk.data(), size);
}

} // namespace

TEST_F(CheckFixture, DamagedStoresAreReportedWithTheErrorAndNotCalculated)
{
    const struct {
        const char* what;
        const char* sql;
        const char* shown;
    } cases[] = {
        {"dropped column", R"sql(ALTER TABLE Members DROP COLUMN "W(M)")sql", "the table Members has no field W(M)"},
        {"dropped job code", R"sql(ALTER TABLE Joints RENAME COLUMN "JOB CODE" TO "CODE")sql", "the table Joints has no field JOB CODE"},
        {"member number as text", R"sql(UPDATE Members SET M = 'one' WHERE M = 1 AND "JOB CODE" = $C)sql", "M holds the text \"one\""},
        {"load as text", R"sql(UPDATE Members SET "W(M)" = 'heavy' WHERE M = 2 AND "JOB CODE" = $C)sql", "member 2: W(M) (kN/m) holds the text \"heavy\""},
        {"load beyond range", R"sql(UPDATE Members SET "W(M)" = 1e38 WHERE M = 2 AND "JOB CODE" = $C)sql", "member 2: W(M) (kN/m) = 1E+38 is outside"},
        {"infinite load", R"sql(UPDATE Members SET "W(M)" = 9e999 WHERE M = 1 AND "JOB CODE" = $C)sql", "member 1: W(M) (kN/m) is infinite"},
        {"text in a point load", R"sql(UPDATE "Point Loads" SET "LX(M,P)" = x'00ff' WHERE M = 2 AND P = 1 AND "JOB CODE" = $C)sql", "point load 1 of member 2: LX(M,P) (kN) holds the text"},
        {"missing table", R"sql(DROP TABLE Joints)sql", "the table Joints has no field J"},
        {"catalogue field dropped", R"sql(UPDATE Jobs SET concd = 3 WHERE "JOB CODE" = $C; ALTER TABLE steelsec DROP COLUMN minertiasec)sql",
         "the table steelsec has no field minertiasec"},
    };
    // All cases share one store; each damage is rolled back before the next, so every case starts
    // from the sound job.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec("SAVEPOINT damage");
        exec(c.sql);
        dialogs.messages.clear();
        calculate();
        EXPECT_FALSE(session.calculated());
        EXPECT_NE(shown().find(c.shown), std::string::npos) << shown();
        // The problem must reach the report text as well as the dialog.
        EXPECT_NE(session.report().text().find(c.shown), std::string::npos);
        exec("ROLLBACK TO damage; RELEASE damage");
    }
    // The job calculates again, showing that every rollback restored it in full.
    calculate();
    EXPECT_TRUE(session.calculated()) << shown();
}

TEST_F(CheckFixture, CorruptPageIsAStoreErrorWithItsNumber)
{
    t.store.open(t.folder.file("other")); // let go of the file
    // path is the file the session reopens next, so this damage is what the next calculation
    // reads.
    corruptTable(path, "Members");
    session.startUp(path);
    dialogs.messages.clear();
    calculate();
    EXPECT_FALSE(session.calculated());
    ASSERT_FALSE(dialogs.messages.empty());
    // The message opens with SQLite's numeric result code and a line break, so its first three
    // characters are "11\n".
    EXPECT_EQ(dialogs.messages.back().substr(0, 3), "11\n") << dialogs.messages.back(); // SQLITE_CORRUPT
}

TEST_F(CheckFixture, BadJobsAreListedAndNotCalculatedUnlessForced)
{
    // The fixture job has 2 members, 3 joints and 20 point loads. NM = 32767 is inside 1 .. 32767
    // but leaves member 3 without a row, while 40000 is refused on range alone. Member 2 is 5 m
    // long, so C50 = 50 and -0.5 both fall outside 0 .. 5.
    const struct {
        const char* sql;
        const char* problem;
    } cases[] = {
        {R"sql(UPDATE Jobs SET NM = 32767 WHERE "JOB CODE" = $C)sql", "member 3 has no row in the table Members"},
        {R"sql(UPDATE Jobs SET NM = 40000 WHERE "JOB CODE" = $C)sql", "NM (number of members) = 40000 is outside 1 .. 32767"},
        {R"sql(UPDATE Jobs SET NJ = 0 WHERE "JOB CODE" = $C)sql", "NJ (number of joints) = 0 is outside 1 .. 32767"},
        {R"sql(DELETE FROM Members WHERE M = 2 AND "JOB CODE" = $C)sql", "member 2 has no row in the table Members"},
        {R"sql(INSERT INTO Joints SELECT * FROM Joints WHERE J = 2 AND "JOB CODE" = $C)sql", "joint 2 has 2 rows in the table Joints"},
        {R"sql(DELETE FROM "Point Loads" WHERE M = 2 AND P = 1 AND "JOB CODE" = $C)sql", "point load 1 of member 2 has no row"},
        {R"sql(UPDATE Members SET "RJ(M)" = 7 WHERE M = 2 AND "JOB CODE" = $C)sql", "member 2: RJ(M) (right joint) = 7 is outside 1 .. 3"},
        {R"sql(UPDATE Members SET "RJ(M)" = 1 WHERE M = 1 AND "JOB CODE" = $C)sql", "member 1 joins joint 1 to itself"},
        {R"sql(UPDATE Joints SET "RH(J)" = 1 WHERE "JOB CODE" = $C)sql", "no support holds the frame horizontally"},
        {R"sql(UPDATE Members SET "SC(J1)" = 0, "SC(J2)" = 0 WHERE "JOB CODE" = $C)sql", "no joint is a support"},
        {R"sql(UPDATE Jobs SET concd = 5 WHERE "JOB CODE" = $C)sql", "the design option concd = 5 is not 1, 2 or 3"},
        {R"sql(UPDATE Members SET "NP(M)" = 11 WHERE M = 2 AND "JOB CODE" = $C)sql", "NP(M) (number of point loads) = 11 is outside 0 .. 10"},
        {R"sql(UPDATE Members SET "X(J2)" = 0 WHERE M = 1 AND "JOB CODE" = $C)sql", "member 1 has no length"},
        {R"sql(DELETE FROM Jobs WHERE "JOB CODE" = $C)sql", "no job has the code"},
        {R"sql(UPDATE "Point Loads" SET C50 = 50 WHERE M = 2 AND P = 1 AND "JOB CODE" = $C)sql",
         "point load 1 of member 2: C50 (m) = 50 is outside 0 .. 5, the member's length"},
        {R"sql(UPDATE "Point Loads" SET C50 = -0.5 WHERE M = 2 AND P = 1 AND "JOB CODE" = $C)sql", "C50 (m) = -0.5 is outside 0 .. 5"},
        {R"sql(UPDATE Members SET "X(J2)" = 1e-40 WHERE M = 1 AND "JOB CODE" = $C)sql", "mm long: a member must be longer than 1 mm"},
        {R"sql(UPDATE Members SET "DLW(M)" = 3 WHERE M = 1 AND "JOB CODE" = $C)sql", "member 1: DLW(M) = 3 is not 1 (vertical) or 2 (horizontal)"},
        {R"sql(UPDATE "Point Loads" SET "DLP(m)" = 7 WHERE M = 2 AND P = 1 AND "JOB CODE" = $C)sql", "point load 1 of member 2: DLP(M) = 7 is not 1"},
        {R"sql(UPDATE Joints SET "RH(J)" = 0.5 WHERE J = 1 AND "JOB CODE" = $C)sql", "joint 1: RH(J) = 0.5 is not 0 (held) or 1 (released)"},
        {R"sql(UPDATE Joints SET "RR(J)" = 2 WHERE J = 3 AND "JOB CODE" = $C)sql", "joint 3: RR(J) = 2 is not 0 (held) or 1 (released)"},
        {R"sql(UPDATE Members SET "W(M)" = NULL WHERE M = 1 AND "JOB CODE" = $C)sql", "member 1: W(M) (kN/m) is empty (NULL), not a number"},
        {R"sql(UPDATE Jobs SET concd = 3 WHERE "JOB CODE" = $C; UPDATE steelsec SET minertiasec = NULL)sql", "of the steel catalogue with every field the design reads"},
        {R"sql(UPDATE Jobs SET concd = 2 WHERE "JOB CODE" = $C; UPDATE steelsec SET depsec = 'deep' WHERE ite = 3)sql", "the steel catalogue has no section at option 1, item 3"},
    };
    // Each case must give exactly one message naming its problem, through expectRefused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        expectRefused(c.sql, c.problem);
    }

    // Forced, a job with a joint row too many is calculated after all, with the problem in the report.
    exec(R"sql(INSERT INTO Joints SELECT * FROM Joints WHERE J = 2 AND "JOB CODE" = $C)sql");
    // forceCalculation stays set for the rest of this test; the problem is still listed, but only
    // in the report.
    session.forceCalculation = true;
    calculate();
    EXPECT_TRUE(session.calculated());
    EXPECT_NE(session.report().text().find("joint 2 has 2 rows"), std::string::npos);
}

// Stored values are read for what they mean: rows that disagree about a joint,
// a code that is a fraction, text or a third value, an analysis the program
// does not know are named, not calculated as something else.
TEST_F(CheckFixture, StoredValuesThatMeanNothingCertainAreRefused)
{
    // These values are stored in fields the program reads as codes or choices. A fraction, text, a
    // third value, the wrong case or a leading blank in the analysis name, or two rows that
    // disagree about one joint is each named rather than rounded or guessed.
    const struct {
        const char* sql;
        const char* problem;
    } cases[] = {
        {R"sql(UPDATE Members SET "LJ(M)" = 1 WHERE M = 2 AND "JOB CODE" = $C)sql",
         "member 2 and member 1 place joint 1 apart: at (4, 0) m and at (0, 0) m"},
        {R"sql(UPDATE Members SET "SC(J1)" = 1 WHERE M = 2 AND "JOB CODE" = $C)sql",
         "member 2 and member 1 disagree whether joint 2 is a support (SC 1 and 0)"},
        {R"sql(UPDATE Members SET "Y(J2)" = 0.001 WHERE M = 1 AND "JOB CODE" = $C)sql",
         "member 2 and member 1 place joint 2 apart"},
        {R"sql(UPDATE Jobs SET concd = 1.5 WHERE "JOB CODE" = $C)sql", "the design option concd = 1.5 is not 1, 2 or 3"},
        {R"sql(UPDATE Members SET "DLW(M)" = 1.4 WHERE M = 1 AND "JOB CODE" = $C)sql",
         "member 1: DLW(M) = 1.4 is a fraction, not one of its codes"},
        {R"sql(UPDATE Members SET "SC(J1)" = 2 WHERE M = 1 AND "JOB CODE" = $C)sql",
         "member 1: SC(J1) = 2 is not 0 (no) or 1 (a support)"},
        {R"sql(UPDATE Members SET "SC(J2)" = -1 WHERE M = 2 AND "JOB CODE" = $C)sql",
         "member 2: SC(J2) = -1 is not 0 (no) or 1 (a support)"},
        {R"sql(UPDATE Joints SET "CANTFRE(J)" = 2 WHERE J = 3 AND "JOB CODE" = $C)sql",
         "joint 3: CANTFRE(J) = 2 is not 0 (no) or 1 (a cantilever's free end)"},
        {R"sql(UPDATE Jobs SET concd = 3 WHERE "JOB CODE" = $C;
               UPDATE Members SET "OPTP(M)" = 'abc', "ITEP(M)" = 8 WHERE M = 1 AND "JOB CODE" = $C)sql",
         "member 1: OPTP(M) holds the text \"abc\", not a number"},
        {R"sql(UPDATE Jobs SET concd = 3 WHERE "JOB CODE" = $C;
               UPDATE Members SET "OPTP(M)" = 1.5, "ITEP(M)" = 8 WHERE M = 1 AND "JOB CODE" = $C)sql",
         "member 1: the section's place OPTP(M) = 1.5, ITEP(M) = 8 is not a whole option and item"},
        {R"sql(DELETE FROM "Job Analysis" WHERE "JOB CODE" = $C;
               INSERT INTO "Job Analysis" VALUES ($C, 'EXACT'))sql",
         "the table \"Job Analysis\" holds \"EXACT\" for the job: the analysis is \"method\", \"exact\" or \"second-order\""},
        {R"sql(DELETE FROM "Job Analysis" WHERE "JOB CODE" = $C;
               INSERT INTO "Job Analysis" VALUES ($C, ' exact'))sql",
         "holds \" exact\" for the job"},
        {R"sql(DROP TABLE "Job Analysis"; CREATE TABLE "Job Analysis" ("JOB CODE" INTEGER, "ANALYSIS" TEXT);
               INSERT INTO "Job Analysis" VALUES ($C, 'exact'), ($C, 'method'))sql",
         "the table \"Job Analysis\" holds 2 rows for the job: it holds one at most"},
        {R"sql(INSERT INTO "Load Cases" VALUES ($C, 1, 'G', 'dead', 0))sql",
         "load case \"G\" has the kind \"dead\": a kind is permanent, imposed, wind or other"},
        {R"sql(INSERT INTO "Load Cases" VALUES ($C, 1, 'G', 'permanent', 0), ($C, 2, 'G', 'imposed', 1))sql",
         "load case \"G\" is named twice"},
        {R"sql(INSERT INTO "Load Cases" VALUES ($C, 1, 'G', 'permanent', 0);
               INSERT INTO "Case Loads" VALUES ($C, 7, 1, 'udl', 5, 0, 1))sql",
         "a load on member 1 names load case number 7, which the job does not have"},
        {R"sql(INSERT INTO "Load Cases" VALUES ($C, 1, 'G', 'permanent', 0), ($C, 2, 'Q', 'imposed', 0);
               INSERT INTO "Case Loads" VALUES ($C, 2, 2, 'point', 5, 9.5, 1))sql",
         "member 2: a point load of case \"Q\" stands at 9.5 m, off the member"},
        {R"sql(INSERT INTO "Load Cases" VALUES ($C, 1, 'G', 'permanent', 0);
               INSERT INTO "Load Combinations" VALUES ($C, 1, 'ULS', 'ultimate', 'none');
               INSERT INTO "Combination Factors" VALUES ($C, 1, 1, NULL, NULL))sql",
         "combination \"ULS\": a factor is not a finite number"},
    };
    // Each case is rolled back by expectRefused before the next, so the analysis and load case
    // tables start empty of the added rows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        expectRefused(c.sql, c.problem);
    }
    // No choice at all is moment distribution, as a store without the row.
    for (const char* none : {"NULL", "''"}) {
        // The "Job Analysis" row is replaced, not rolled back: each pass deletes the row the
        // previous pass wrote, then stores NULL or an empty string as the analysis.
        exec(std::string(R"sql(DELETE FROM "Job Analysis" WHERE "JOB CODE" = $C; INSERT INTO "Job Analysis" VALUES ($C, )sql") +
             none + ")");
        calculate();
        EXPECT_TRUE(session.calculated()) << none << ": " << shown();
    }
}

TEST_F(CheckFixture, ProblemsOfRowsComeInTableOrder)
{
    // Joint 1's row holds a text number and joint 3's none; member 2 has two point
    // loads whose rows are stored load 2 first, both with texts in LX(M,P).
    exec(R"sql(UPDATE Joints SET J = 'one' WHERE J = 1 AND "JOB CODE" = $C;
            UPDATE Joints SET J = NULL WHERE J = 3 AND "JOB CODE" = $C;
            UPDATE Members SET "NP(M)" = 2 WHERE M = 2 AND "JOB CODE" = $C;
            UPDATE "Point Loads" SET P = -P WHERE M = 2 AND P IN (1, 2) AND "JOB CODE" = $C;
            UPDATE "Point Loads" SET P = 2, "LX(M,P)" = 'a' WHERE M = 2 AND P = -1 AND "JOB CODE" = $C;
            UPDATE "Point Loads" SET P = 1, "LX(M,P)" = 'b' WHERE M = 2 AND P = -2 AND "JOB CODE" = $C)sql");
    calculate();
    EXPECT_FALSE(session.calculated());
    // Point-load rows come first, in stored order, so load 2 comes before load 1. Unreadable
    // Joints rows follow, then the joint numbers left without a row, and the frame-wide support
    // problem comes last. The row renumbered to load 1 keeps its own DLP(m) of 0, which is now
    // read as load 1's.
    const std::vector<std::string> expected = {
        "point load 2 of member 2: LX(M,P) (kN) holds the text \"a\", not a number",
        "point load 1 of member 2: DLP(M) = 0 is not 1 (vertical) or 2 (horizontal)",
        "point load 1 of member 2: LX(M,P) (kN) holds the text \"b\", not a number",
        "a row of the table Joints: J holds the text \"one\", not a number",
        "a row of the table Joints: J is empty (NULL), not a number",
        "joint 1 has no row in the table Joints",
        "joint 3 has no row in the table Joints",
        "no joint is a support (SC = 1): the frame has nothing to stand on",
    };
    // The whole list is compared, so both the order and the count of problems are checked.
    EXPECT_EQ(session.lastCheck().problems, expected);
}

TEST_F(CheckFixture, PointLoadsNumberedByTextFieldsAreFoundAsTheStoreFindsThem)
{
    // M declared TEXT: the store finds member 2's loads by the text "2".
    exec(R"sql(CREATE TABLE loads ("JOB CODE" INTEGER, "M" TEXT, "P" INTEGER, "DLP(m)" INTEGER, "LX(M,P)" REAL, "C50" REAL);
            INSERT INTO loads SELECT "JOB CODE", M, P, "DLP(m)", "LX(M,P)", C50 FROM "Point Loads";
            DROP TABLE "Point Loads";
            ALTER TABLE loads RENAME TO "Point Loads")sql");
    // The table was dropped and replaced underneath the store; the first calculation runs after
    // reopening, against the rebuilt table.
    t.store.reopen();
    calculate();
    EXPECT_TRUE(session.calculated()) << shown();
    // The match is on the text '2'; the problem is still reported under member 2.
    exec(R"sql(UPDATE "Point Loads" SET "LX(M,P)" = 'heavy' WHERE M = '2' AND P = 1 AND "JOB CODE" = $C)sql");
    calculate();
    EXPECT_FALSE(session.calculated());
    EXPECT_NE(shown().find("point load 1 of member 2: LX(M,P) (kN) holds the text \"heavy\""), std::string::npos)
        << shown();
}

TEST_F(CheckFixture, ManyProblemsAreSummedUp)
{
    // Only 2 members are stored, so NM = 30 leaves members 3 to 30 without rows. That is more than
    // the single message lists, and the rest are counted at its end.
    exec(R"sql(UPDATE Jobs SET NM = 30 WHERE "JOB CODE" = $C)sql");
    calculate();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("and 8 more problems"), std::string::npos) << dialogs.messages[0];
}

TEST_F(CheckFixture, DoubtfulInputIsCalculatedWithANote)
{
    // Member 2 entered from joint 3 back to joint 2, and 40 m long.
    exec(R"sql(UPDATE Members SET "LJ(M)" = 3, "RJ(M)" = 2, "X(J1)" = 44, "X(J2)" = 4, "SC(J1)" = 1, "SC(J2)" = 0
               WHERE M = 2 AND "JOB CODE" = $C)sql");
    calculate();
    EXPECT_TRUE(session.calculated()) << shown();
    // The length warning is the only warning, since a 40 m member exceeds the 30 m the diagrams
    // cover.
    const auto& warnings = session.lastCheck().warnings;
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("member 2 is 40 m long: its diagrams end at 30 m"), std::string::npos);
    EXPECT_NE(session.report().text().find("Note: member 2 is 40 m long"), std::string::npos);
    // The mirrored fixed-end moments are the method's: noted in its runs only.
    const auto& methodNotes = session.lastCheck().methodNotes;
    // Reversed entry is kept apart from the warnings, as a note that only runs of the method
    // carry.
    ASSERT_EQ(methodNotes.size(), 1u);
    EXPECT_NE(methodNotes[0].find("member 2 is entered right to left (joint 3 to joint 2)"), std::string::npos);
    EXPECT_NE(session.report().text().find("Note: member 2 is entered right to left"), std::string::npos);
    // With the exact analysis forced, the method note must not appear in the report.
    session.analysisOverride = AnalysisKind::Exact;
    calculate();
    EXPECT_TRUE(session.calculated()) << shown();
    EXPECT_EQ(session.report().text().find("right to left"), std::string::npos) << shown();
}

TEST_F(CheckFixture, OldJobCodeIsDesignedAsConcreteWithANote)
{
    // The job and every table's rows move together to code 12, at or below 216. The stored concd =
    // 2 must then be ignored in favour of reinforced concrete.
    exec(R"sql(UPDATE Jobs SET "JOB CODE" = 12, concd = 2 WHERE "JOB CODE" = $C;
            UPDATE Members SET "JOB CODE" = 12 WHERE "JOB CODE" = $C;
            UPDATE Joints SET "JOB CODE" = 12 WHERE "JOB CODE" = $C;
            UPDATE "Point Loads" SET "JOB CODE" = 12 WHERE "JOB CODE" = $C)sql");
    session.calculateJob(12, "Fixture beam");
    EXPECT_TRUE(session.calculated());
    // The old-code note is the job's only warning.
    ASSERT_EQ(session.lastCheck().warnings.size(), 1u);
    EXPECT_NE(session.lastCheck().warnings[0].find("216 or lower: its design option is not read and it is designed as reinforced concrete"),
              std::string::npos);
}

TEST_F(CheckFixture, AnotherProcessCannotDeleteTheJobWhileItIsRead)
{
    // Another connection deletes the job when the loader starts: the read
    // transaction holds the store, so the delete waits and gives up.
    struct Deleting : ScriptedDialogs {
        std::string path;
        std::int32_t code = 0;
        std::optional<int> deleteError;
        // The delete fires only when the loader sets the "ACCESSING DATA..." status, which is
        // while its read is under way. Every other status passes straight through.
        void setStatus(const std::string& text) override
        {
            ScriptedDialogs::setStatus(text);
            if (text != "ACCESSING DATA...") return;
            // A separate connection, closed when this call returns; a busy error from the delete
            // is kept rather than thrown out of the dialog.
            SQLite::Database other(path, SQLite::OPEN_READWRITE);
            try {
                other.exec("DELETE FROM Members WHERE \"JOB CODE\" = " + std::to_string(code));
            } catch (const SQLite::Exception& e) {
                deleteError = e.getErrorCode();
            }
        }
    } deleting;
    deleting.path = path;
    deleting.code = code;
    // A second session on the same store, but with the deleting dialogs, so the fixture's own
    // session is left untouched.
    ProgramSession other(t.store, deleting);
    other.startUp(path);
    other.calculateJob(code, "Fixture beam");
    ASSERT_TRUE(deleting.deleteError);
    EXPECT_EQ(*deleting.deleteError, 5); // SQLITE_BUSY
    EXPECT_TRUE(other.calculated());
    // The loaded job still holds member 2 starting at joint 2 as stored, so the read was not
    // changed by the attempted delete.
    EXPECT_EQ(other.job().LJ[2], 2);

    // Deleted before the run, the job is missing and named so.
    t.store.connection().exec("DELETE FROM Members WHERE \"JOB CODE\" = " + std::to_string(code));
    calculate();
    EXPECT_FALSE(session.calculated());
    EXPECT_NE(shown().find("member 1 has no row"), std::string::npos);
}

TEST_F(CheckFixture, SteelJobsNeedTheirCatalogueSections)
{
    // Codes 219 and 220 are sample steel jobs in the new store. Each case damages the catalogue or
    // a member's section reference, then asks for that sample job.
    const struct {
        std::int32_t code;
        const char* sql;
        const char* problem;
    } cases[] = {
        {219, "DELETE FROM steelsec", "the steel catalogue has no section at option 1, item 1"},
        {219, "UPDATE steelsec SET radiussec = 0 WHERE opt = 3 AND ite = 25", "no section at option 3, item 25"},
        {220, R"sql(UPDATE Members SET "ITEP(M)" = 26 WHERE M = 4 AND "JOB CODE" = 220)sql",
         "member 4: no section at option 3, item 26 of the steel catalogue"},
        {220, "UPDATE steelsec SET modsec = 'none' WHERE opt = 1 AND ite = 14",
         "member 3: no section at option 1, item 14 of the steel catalogue"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // The damage is undone by the savepoint, as in expectRefused, but the job code varies with
        // each case.
        exec("SAVEPOINT damage");
        exec(c.sql);
        dialogs.messages.clear();
        session.calculateJob(c.code, "steel");
        EXPECT_FALSE(session.calculated());
        EXPECT_NE(shown().find(c.problem), std::string::npos) << shown();
        exec("ROLLBACK TO damage; RELEASE damage");
    }

    // Forced, a member without a section is never adequate: the reason is reported.
    exec("DELETE FROM steelsec WHERE opt = 2");
    session.forceCalculation = true;
    session.calculateJob(220, "steel");
    ASSERT_TRUE(session.calculated());
    const FrameJob& job = session.job();
    // The results are indexed by member number: member 1 is inadequate for its missing section,
    // and member 3 has no such reason.
    EXPECT_EQ(job.results().Inadequate[1], 1);
    EXPECT_EQ(job.results().MissingSection[1], "no section at option 2, item 6 of the catalogue");
    EXPECT_EQ(job.results().MissingSection[3], "");
    // The responder answers the member range prompts with 1 to 4 and returns nothing for any other
    // prompt.
    dialogs.responder = [](const InputRequest& request) -> std::optional<std::string> {
        if (request.prompt.find("START MEMBER") != std::string::npos) return "1";
        if (request.prompt.find("END MEMBER") != std::string::npos) return "4";
        return std::nullopt;
    };
    // The button answer is queued for the question showResults asks after the prompts.
    dialogs.buttons = {Answer::No};
    session.showResults();
    EXPECT_NE(session.report().text().find("member is inadequate: no section at option 2, item 6 of the catalogue"),
              std::string::npos)
        << session.report().text();
    // No adequate line with a section name may be printed for a member that lacks a section.
    EXPECT_EQ(session.report().text().find("member is  adequate\nsection name\n"), std::string::npos);
}

TEST_F(CheckFixture, ResultNeedsACalculationAndDeleteAsksFirst)
{
    dialogs.messages.clear();
    // Asking for results before any calculation gives exactly this one message.
    session.showResults();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "Calculate the job first");

    session.setJob();
    // The fixture job was stored after the samples with the highest code, and is taken here to be
    // the last entry of the list.
    const int last = static_cast<int>(session.jobList().entries.size()) - 1;
    session.chooseJob(last);
    dialogs.buttons = {Answer::No};
    // The question is asked first: No must leave the job's row in place.
    session.deleteSelectedJob();
    EXPECT_EQ(dialogs.messages.back(), "Delete the job Fixture beam with all its members, joints and loads?");
    EXPECT_EQ(t.store.countRows(Table::Jobs, code), 1) << "No keeps the job";
    dialogs.buttons = {Answer::Yes};
    session.deleteSelectedJob();
    EXPECT_EQ(t.store.countRows(Table::Members, code), 0);
}

// A joint that one member meets, stored neither a support nor a free end, is
// held fixed by the calculation: every run says so, and the sheet too.
TEST_F(CheckFixture, AJointOneMemberMeetsIsHeldFixedWithANote)
{
    // With SC(J2) cleared on member 2, joint 3 is met only by member 2 and is no longer a support.
    exec(R"sql(UPDATE Members SET "SC(J2)" = 0 WHERE M = 2 AND "JOB CODE" = $C)sql");
    const std::string note = "joint 3 is met by member 2 only and is neither a support nor a free end: it is held "
                             "fixed, as an environment support";
    // Both the method and the exact analysis must hold the joint fixed and give the same note.
    for (AnalysisKind analysis : {AnalysisKind::Method, AnalysisKind::Exact}) {
        session.analysisOverride = analysis;
        calculate();
        ASSERT_TRUE(session.calculated()) << shown();
        const auto& warnings = session.lastCheck().warnings;
        EXPECT_NE(std::find(warnings.begin(), warnings.end(), note), warnings.end());
        EXPECT_NE(session.report().text().find("Note: " + note), std::string::npos);
        // The entry for joint 3 records member 2 as the one member holding it.
        EXPECT_EQ(session.job().HeldAlone[3], 2);
        // The calculation sheet is built from the calculated job; its second section lists the
        // input, and the note appears there with a full stop.
        const CalcSheet sheet = calcSheet(session.job(), nullptr, {});
        const auto& input = sheet.sections[1].lines;
        EXPECT_NE(std::find(input.begin(), input.end(), "Note: " + note + "."), input.end());
        // Its rotation release applies, as at any support: no note calls it idle.
        EXPECT_EQ(session.report().text().find("release has no effect"), std::string::npos);
    }
}

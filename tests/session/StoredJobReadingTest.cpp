// The loader reads a stored job's typed columns; the rows of values it searched
// per field before are the reference it must agree with on every job: sound,
// damaged and odd, in every kind of run.
#include "dialogs/ScriptedDialogs.h"
#include "model/FrameJob.h"
#include "session/CalculationDriver.h"
#include "session/JobLoader.h"
#include "store/JobWriter.h"
#include "store/SampleJobs.h"
#include "support/TestStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <sstream>

using namespace kestro;

namespace {

/// The loader's reading before it took typed columns: each table of the job
/// kept by the store as rows of values (JobDatabase::jobRows), searched per
/// value by key and field name; steel positions by JobDatabase::fieldLookup.
class RowMapValues final : public StoredJobValues {
public:
    // Holds the store and job code; each table's rows are fetched only when one of its fields is
    // first asked for.
    RowMapValues(JobDatabase& store, std::int32_t code) : store_(store), code_(code) {}

    // Finds the field's table and opens that table's view on first use, getting its rows and
    // resolving its key column names. It then finds the row whose keys match the member, point or
    // joint asked for and converts the cell with numberOf. It returns nullopt when the table has
    // no rows, a key column is missing, no row matches, the field's column is missing, or the
    // search throws.
    std::optional<double> value(Field field, const FieldAt& row) override
    {
        const Table table = jobField(field).table;
        View& view = views_[static_cast<std::size_t>(table)];
        if (!view.opened) {
            view.opened = true;
            view.rows = store_.jobRows(table, code_);
            // Indexed by the Table value: entry 0 has no key columns, and the others key on M, on
            // M and P, or on J.
            const char* keyNames[][2] = {{nullptr, nullptr}, {"M", nullptr}, {"M", "P"}, {"J", nullptr}};
            for (const char* name : keyNames[static_cast<std::size_t>(table)]) {
                if (!name) continue;
                view.keys.push_back(store_.columnName(table, name));
                // A key column that cannot be named makes the whole table read as absent, as when
                // the Joints J column is dropped in the cases below.
                if (view.keys.back().empty()) view.rows = nullptr;
            }
        }
        if (!view.rows) return std::nullopt;
        RowKey key;
        // Joint rows are keyed by joint number and the other tables by member; the second slot
        // always takes the point number.
        key.v[0] = table == Table::Joints ? row.j : row.m;
        key.v[1] = row.p;
        // Consecutive fields of the same row reuse the last search; haveLast tells a first search
        // apart from a cached key.
        if (!view.haveLast || !(view.lastKey == key)) {
            try {
                view.lastRow = view.rows->find(view.keys, key);
            } catch (const std::exception&) {
                view.lastRow = nullptr;
            }
            view.lastKey = key;
            view.haveLast = true;
        }
        if (!view.lastRow) return std::nullopt;
        // The field's column is looked up on each call, so a dropped field reads as absent while
        // the rest of its row still loads.
        const auto column = view.rows->columnIndex(store_.columnName(table, jobField(field).column));
        if (!column) return std::nullopt;
        return numberOf((*view.lastRow)[*column]);
    }
    // Steel positions are read as a single stored field of one member of the given job through
    // fieldLookup, not through the row views.
    std::optional<double> memberOfJob(std::int32_t jobCode, int m, Field field) override
    {
        const auto v = store_.fieldLookup(Table::Members, jobField(field).column,
                                          "[M]=" + std::to_string(m) + "AND [JOB CODE]=" + std::to_string(jobCode));
        return v ? numberOf(*v) : std::nullopt;
    }

private:
    // rows stays null until the table is opened, and again when one of its key columns is missing;
    // lastRow may be null for a cached key that matched nothing.
    struct View {
        JobTableRows* rows = nullptr;
        bool opened = false;
        std::vector<std::string> keys;
        RowKey lastKey;
        const JobTableRows::Row* lastRow = nullptr;
        bool haveLast = false;
    };
    JobDatabase& store_;
    std::int32_t code_;
    // One view for each of the four Table values, matching keyNames.
    View views_[4];
};

enum class RunKind { Calculate, ViewInput, EditInput };

/// One load: the model, what the dialogs saw and the error the store kept.
struct Loaded {
    FrameJob job;
    ScriptedDialogs dialogs;
    LoadOutcome outcome = LoadOutcome::RunEnds;
    std::string error;
};

// Sets the run mode for the kind and clears any error left in the store. It then loads with the
// loader's own typed reading when values is null, or with the given reader otherwise, and keeps
// the store error the load caused.
void load(Loaded& into, JobDatabase& store, std::int32_t code, RunKind kind, StoredJobValues* values)
{
    RunMode mode;
    mode.RunCount = 1;
    if (kind == RunKind::Calculate) mode.forCalculation();
    if (kind == RunKind::ViewInput) mode.forInputView();
    if (kind == RunKind::EditInput) mode.forEditing();
    into.job.JobCode = code;
    // Without this, an error from the earlier load of the same store would be charged to this one.
    store.takeError();
    RunContext run{into.job, store, mode, into.dialogs, {}};
    into.outcome = values ? loadJob(run, code, *values) : loadJob(run, code);
    if (const auto error = store.takeError()) into.error = error->message();
    // The session calculates only what loaded without a store error.
    if (into.outcome == LoadOutcome::Analyse && into.error.empty()) runAnalysis(run);
}

/// Equal to the bit: -0 is not 0, and a NaN equals only the same NaN.
bool same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
// Values that are not float compare with their own operator==.
template <class T>
bool same(const T& a, const T& b)
{
    return a == b;
}

/// Collects the cells where two models differ, by array name and index.
class ModelDifferences {
public:
    // Collects a note for each array or value that differs between two models; an empty text means
    // they agree.
    ModelDifferences(const FrameJob& a, const FrameJob& b) : a_(a), b_(b) {}

    /// The job itself, or its results, whichever holds the array.
    template <class Owner> static const Owner& part(const FrameJob& job)
    {
        // Lets one pointer-to-member form reach arrays held either on the job or on its results.
        if constexpr (std::is_same_v<Owner, FrameResults>)
            return job.results();
        else
            return job;
    }

    // Notes at most one difference per array: a size mismatch, or else the first index whose cells
    // differ.
    template <class T, class Owner> void array(const char* name, Array1<T> Owner::*cells)
    {
        const auto &x = part<Owner>(a_).*cells, &y = part<Owner>(b_).*cells;
        if (x.size() != y.size()) return note(name, "size");
        for (long i = 0; i < x.size(); ++i)
            if (!same(x[i], y[i])) return note(name, std::to_string(i));
    }
    // Notes either a size mismatch or the first row and column that differ, scanning row by row.
    template <class T, class Owner> void array(const char* name, Array2<T> Owner::*cells)
    {
        const auto &x = part<Owner>(a_).*cells, &y = part<Owner>(b_).*cells;
        if (x.rows() != y.rows() || x.cols() != y.cols()) return note(name, "size");
        for (long i = 0; i < x.rows(); ++i)
            for (long j = 0; j < x.cols(); ++j)
                if (!same(x(i, j), y(i, j))) return note(name, std::to_string(i) + "," + std::to_string(j));
    }
    /// Member-end arrays at each member's own joints (the models' LJ and RJ are compared first).
    template <class T, class Owner> void array(const char* name, MemberEndArray<T> Owner::*cells)
    {
        // Only the cells at (m, LJ[m]) and (m, RJ[m]) are compared, taken from the first model's
        // ends, starting at index 0. This holds because differences stops before here whenever LJ
        // or RJ differ.
        const auto &x = part<Owner>(a_).*cells, &y = part<Owner>(b_).*cells;
        for (long m = 0; m < a_.LJ.size(); ++m)
            for (long j : {static_cast<long>(a_.LJ[m]), static_cast<long>(a_.RJ[m])})
                if (!same(x(m, j), y(m, j))) return note(name, std::to_string(m) + "," + std::to_string(j));
    }
    // Notes a differing scalar with an empty index, as "NM() ".
    template <class T, class Owner> void value(const char* name, T Owner::*v)
    {
        if (!same(part<Owner>(a_).*v, part<Owner>(b_).*v)) note(name, "");
    }
    // Walks the first model's steel table and compares the same positions in the second: the name
    // and seven section properties, bit for bit. It notes only the first differing position.
    void steel()
    {
        for (std::size_t o = 0; o < a_.Steel.cells.size(); ++o)
            for (std::size_t i = 0; i < a_.Steel.cells[o].size(); ++i) {
                const auto &x = a_.Steel.cells[o][i], &y = b_.Steel.cells[o][i];
                if (x.name != y.name || !same(x.area, y.area) || !same(x.depth, y.depth) || !same(x.width, y.width) ||
                    !same(x.modulus, y.modulus) || !same(x.thickness, y.thickness) || !same(x.radius, y.radius) ||
                    !same(x.inertia, y.inertia))
                    return note("Steel", std::to_string(o) + "," + std::to_string(i));
            }
    }
    std::string text() const { return out_.str(); }

private:
    // Notes are written as "name(index) " and run together in one line.
    void note(const char* name, const std::string& at) { out_ << name << "(" << at << ") "; }
    const FrameJob &a_, &b_;
    std::ostringstream out_;
};

// Compares the counts and member ends first and returns early when they differ, since the
// member-end arrays are indexed through them. It then compares what the loader reads, what it
// derives and what the calculation gives, and returns the notes; an empty string means the models
// are equal.
std::string differences(const FrameJob& a, const FrameJob& b)
{
    ModelDifferences d(a, b);
    d.value("NM", &FrameJob::NM);
    d.value("NJ", &FrameJob::NJ);
    d.value("SN", &FrameJob::SN);
    d.value("CONCD", &FrameJob::CONCD);
    d.value("NSUPP", &FrameJob::NSUPP);
    d.value("LoadFactor", &FrameJob::LoadFactor);
    d.value("LoadsBeyondScope", &FrameJob::LoadsBeyondScope);
    d.array("LJ", &FrameJob::LJ);
    d.array("RJ", &FrameJob::RJ);
    if (!d.text().empty()) return d.text(); // the member-end arrays are found through them
    // What the loader reads
    d.array("W", &FrameJob::W);
    d.array("DLW", &FrameJob::DLW);
    d.array("NP", &FrameJob::NP);
    d.array("HCDA", &FrameJob::HCDA);
    d.array("BRDA", &FrameJob::BRDA);
    d.array("TFWDA", &FrameJob::TFWDA);
    d.array("TFDDA", &FrameJob::TFDDA);
    d.array("BFWDA", &FrameJob::BFWDA);
    d.array("BFDDA", &FrameJob::BFDDA);
    d.array("OPT", &FrameJob::OPT);
    d.array("ITE", &FrameJob::ITE);
    d.array("DLP", &FrameJob::DLP);
    d.array("LX", &FrameJob::LX);
    d.array("C50", &FrameJob::C50);
    d.array("X", &FrameJob::X);
    d.array("Y", &FrameJob::Y);
    d.array("SC", &FrameJob::SC);
    d.array("RH", &FrameJob::RH);
    d.array("RV", &FrameJob::RV);
    d.array("RR", &FrameJob::RR);
    d.array("CANTFRE", &FrameJob::CANTFRE);
    d.steel();
    // What the loader forms from it
    d.array("LENMM", &FrameJob::LENMM);
    d.array("AMS", &FrameJob::AMS);
    d.array("AMSDEG", &FrameJob::AMSDEG);
    d.array("tfp", &FrameJob::tfp);
    d.array("NB", &FrameJob::NB);
    d.array("JSEEN", &FrameJob::JSEEN);
    d.array("SUPX", &FrameJob::SUPX);
    d.array("SUPY", &FrameJob::SUPY);
    d.array("FixedEndMoment", &FrameResults::FixedEndMoment);
    d.array("InitialFixedEndMoment", &FrameResults::InitialFixedEndMoment);
    d.array("EndLoadForceV", &FrameResults::EndLoadForceV);
    d.array("EndLoadForceH", &FrameResults::EndLoadForceH);
    d.array("CantileverMember", &FrameJob::CantileverMember);
    d.array("CantileverFreeJoint", &FrameJob::CantileverFreeJoint);
    d.array("SectionName", &FrameJob::SectionName);
    d.array("AREM", &FrameJob::AREM);
    d.array("SectionModulus", &FrameJob::SectionModulus);
    d.array("SectionRadius", &FrameJob::SectionRadius);
    d.array("MissingSection", &FrameResults::MissingSection);
    // What the calculation makes of it
    d.array("KR", &FrameJob::KR);
    d.array("KS", &FrameJob::KS);
    d.array("EndMomentKNm", &FrameResults::EndMomentKNm);
    d.array("AxialForceKN", &FrameResults::AxialForceKN);
    d.array("EndShear", &FrameResults::EndShear);
    d.array("TotalDispX", &FrameResults::TotalDispX);
    d.array("TotalDispY", &FrameResults::TotalDispY);
    d.array("TotalRotation", &FrameResults::TotalRotation);
    d.array("ReactionH", &FrameResults::ReactionH);
    d.array("ReactionV", &FrameResults::ReactionV);
    d.array("SpanMoment", &FrameResults::SpanMoment);
    d.array("TopBarsText", &FrameResults::TopBarsText);
    d.array("StressRatio", &FrameResults::StressRatio);
    d.array("Inadequate", &FrameResults::Inadequate);
    return d.text();
}

std::int32_t storeFrame(JobDatabase& store, const FrameJob& job)
{
    std::int32_t code = 0;
    // A false result from insertJob means the write succeeded; the code comes back through the out
    // parameter.
    EXPECT_FALSE(insertJob(store, job, code));
    return code;
}

/// A steel job whose sections the engineer chose (option 3).
std::unique_ptr<FrameJob> checkedSteelFrame()
{
    auto job = regularFrame(2, 2, 3);
    job->Description = "Checked steel";
    return job;
}

} // namespace

TEST(StoredJobReading, TypedColumnsLoadWhatTheRowsOfValuesLoaded)
{
    // $C is the job's code. Each case stores one job, changes its rows and
    // loads it both ways.
    const struct {
        const char* what;
        std::function<std::int32_t(JobDatabase&)> job;
        std::vector<std::string> sql;
        RunKind run = RunKind::Calculate;
        std::int32_t renumbered = 0; ///< the code the changes give the job
        const char* error = "";      ///< what the store's error says
    } cases[] = {
        {"sample 217", [](JobDatabase&) { return 217; }, {}},
        {"sample 218", [](JobDatabase&) { return 218; }, {}},
        {"sample 219", [](JobDatabase&) { return 219; }, {}},
        {"sample 220", [](JobDatabase&) { return 220; }, {}},
        {"sample 220 in the tabular view", [](JobDatabase&) { return 220; }, {}, RunKind::ViewInput},
        {"sample 219 for the input forms", [](JobDatabase&) { return 219; }, {}, RunKind::EditInput},
        {"regular concrete frame", [](JobDatabase& s) { return storeFrame(s, *regularFrame(4, 3, 1)); }, {}},
        {"regular steel frame, sections chosen",
         [](JobDatabase& s) { return storeFrame(s, *regularFrame(3, 2, 2, BaseSupport::Pinned)); }, {}},
        {"regular steel frame, sections checked", [](JobDatabase& s) { return storeFrame(s, *checkedSteelFrame()); },
         {}},
        {"texts, NULLs and numbers beyond their fields",
         [](JobDatabase& s) { return storeFrame(s, *test::fixtureJob()); },
         {R"sql(UPDATE Members SET "W(M)"='heavy', HCDA=NULL, "Y(J1)"=1e39 WHERE M=1 AND "JOB CODE"=$C)sql",
          R"sql(UPDATE Members SET "DLW(M)"=40000, BRDA=' 260 ', "NP(M)"=1.5, "SC(J2)"=-0.0 WHERE M=2 AND "JOB CODE"=$C)sql",
          // Joint 2 keeps the X member 1 gave it.
          R"sql(UPDATE Members SET "X(J1)"='west' WHERE M=2 AND "JOB CODE"=$C)sql",
          R"sql(UPDATE Joints SET "RR(J)"='1', "RH(J)"=x'31', "CANTFRE(J)"=2.5 WHERE J=2 AND "JOB CODE"=$C)sql",
          R"sql(UPDATE "Point Loads" SET "LX(M,P)"=9e999, C50='far' WHERE M=2 AND P=1 AND "JOB CODE"=$C)sql"}},
        {"the first of repeated rows, numbers stored as reals",
         [](JobDatabase& s) { return storeFrame(s, *regularFrame(2, 2, 1)); },
         {R"sql(INSERT INTO Members ("JOB CODE", M, "LJ(M)", "RJ(M)", "W(M)", HCDA) VALUES ($C, 3, 1, 2, 99, 900))sql",
          R"sql(INSERT INTO Members ("JOB CODE", M, "W(M)") VALUES ($C, 'one', 77), ($C, NULL, 66), ($C, 2.5, 55))sql",
          R"sql(UPDATE Members SET M=4.0, "W(M)"=44 WHERE M=4 AND "JOB CODE"=$C)sql",
          R"sql(INSERT INTO Joints ("JOB CODE", J, "RH(J)") VALUES ($C, 1, 1), ($C, 2.0, 1))sql",
          R"sql(INSERT INTO "Point Loads" ("JOB CODE", M, P, "LX(M,P)", C50) VALUES ($C, 8, 1, 500, 1))sql",
          R"sql(DELETE FROM Members WHERE rowid=(SELECT min(rowid) FROM Members WHERE M=5 AND "JOB CODE"=$C))sql",
          R"sql(INSERT INTO Members SELECT * FROM Members WHERE M=6 AND "JOB CODE"=$C)sql",
          R"sql(UPDATE Members SET "W(M)"=-5 WHERE rowid=(SELECT max(rowid) FROM Members WHERE M=6 AND "JOB CODE"=$C))sql"}},
        {"rows missing and more point loads than rows",
         [](JobDatabase& s) { return storeFrame(s, *regularFrame(2, 1, 1)); },
         {R"sql(DELETE FROM Members WHERE M=2 AND "JOB CODE"=$C)sql", R"sql(DELETE FROM Joints WHERE J=3 AND "JOB CODE"=$C)sql",
          R"sql(UPDATE Members SET "NP(M)"=12 WHERE M=4 AND "JOB CODE"=$C)sql",
          R"sql(DELETE FROM "Point Loads" WHERE M=4 AND P IN (1, 3) AND "JOB CODE"=$C)sql",
          R"sql(UPDATE Jobs SET NM=7, NJ=7 WHERE "JOB CODE"=$C)sql"}},
        {"a field and a numbering field dropped",
         [](JobDatabase& s) { return storeFrame(s, *test::fixtureJob()); },
         {R"sql(ALTER TABLE Members DROP COLUMN "W(M)")sql", R"sql(DROP INDEX kestro_joints_code_j)sql",
          R"sql(ALTER TABLE Joints DROP COLUMN J)sql"}},
        {"steel positions as texts and out of range", [](JobDatabase& s) { return storeFrame(s, *checkedSteelFrame()); },
         {R"sql(UPDATE Members SET "ITEP(M)"='6', "OPTP(M)"=' 2' WHERE M=1 AND "JOB CODE"=$C)sql",
          R"sql(UPDATE Members SET "ITEP(M)"=70000 WHERE M=2 AND "JOB CODE"=$C)sql"}},
        {"a job numbered 216 or lower", [](JobDatabase& s) { return storeFrame(s, *test::fixtureJob()); },
         {R"sql(UPDATE Jobs SET "JOB CODE"=200 WHERE "JOB CODE"=$C)sql",
          R"sql(UPDATE Members SET "JOB CODE"=200 WHERE "JOB CODE"=$C)sql",
          R"sql(UPDATE "Point Loads" SET "JOB CODE"=200 WHERE "JOB CODE"=$C)sql",
          R"sql(UPDATE Joints SET "JOB CODE"=200 WHERE "JOB CODE"=$C)sql"},
         RunKind::Calculate, 200},
        {"a job deleted", [](JobDatabase& s) { return storeFrame(s, *test::fixtureJob()); },
         {R"sql(DELETE FROM Members WHERE "JOB CODE"=$C)sql", R"sql(DELETE FROM Joints WHERE "JOB CODE"=$C)sql",
          R"sql(DELETE FROM "Point Loads" WHERE "JOB CODE"=$C)sql"}},
        {"members in a view, a member twice", [](JobDatabase& s) { return storeFrame(s, *regularFrame(2, 2, 1)); },
         {R"sql(INSERT INTO Members SELECT * FROM Members WHERE M=3 AND "JOB CODE"=$C)sql",
          R"sql(UPDATE Members SET "W(M)"=-7 WHERE rowid=(SELECT max(rowid) FROM Members WHERE M=3 AND "JOB CODE"=$C))sql",
          R"sql(ALTER TABLE Members RENAME TO Kept)sql",
          R"sql(CREATE VIEW Members AS SELECT * FROM Kept WHERE rowid % 3 <> 1 OR "JOB CODE" <> $C)sql"}},
        {"members that cannot be read", [](JobDatabase& s) { return storeFrame(s, *checkedSteelFrame()); },
         {R"sql(ALTER TABLE Members RENAME TO Kept)sql",
          R"sql(CREATE VIEW Members AS SELECT "JOB CODE", M, "LJ(M)", "RJ(M)", "ITEP(M)", "OPTP(M)",
                 CASE WHEN M=3 THEN abs(-9223372036854775807 - 1) ELSE "W(M)" END AS "W(M)" FROM Kept)sql"},
         RunKind::Calculate, 0, "integer overflow"},
    };
    // Each case gets a new store, so changes made by one case never reach the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestStore t;
        std::int32_t code = c.job(t.store);
        for (std::string sql : c.sql) {
            // Replaces every $C in the statement, not only the first.
            for (std::size_t at; (at = sql.find("$C")) != std::string::npos;) sql.replace(at, 2, std::to_string(code));
            t.store.connection().exec(sql);
        }
        // The renumbering case moves the job to 200, so both loads must ask for the new code.
        if (c.renumbered) code = c.renumbered;
        t.store.reopen();

        // Both loads use the same store and code; only the reading differs, through a null reader
        // or the row-searching reference.
        Loaded typed, rowMaps;
        load(typed, t.store, code, c.run, nullptr);
        RowMapValues reference(t.store, code);
        load(rowMaps, t.store, code, c.run, &reference);

        EXPECT_EQ(typed.outcome, rowMaps.outcome);
        EXPECT_EQ(typed.error, rowMaps.error);
        // An empty expected error is found in any text, so this only bites for cases that name
        // one; the next check requires no error exactly when none is expected.
        EXPECT_NE(typed.error.find(c.error), std::string::npos) << typed.error;
        EXPECT_EQ(typed.error.empty(), *c.error == 0) << typed.error;
        EXPECT_EQ(typed.dialogs.messages, rowMaps.dialogs.messages);
        EXPECT_EQ(typed.dialogs.report().text(), rowMaps.dialogs.report().text());
        EXPECT_EQ(differences(typed.job, rowMaps.job), "");
        // Every case still loads some members, the deleted job included, since its Jobs row
        // remains.
        EXPECT_GT(typed.job.NM, 0);
    }
}

/*
 * Stores and reads a job's loading (load cases, loads per case, combinations and their factors) in
 * four tables keyed by the job code, made only when some loading is written. Reading renumbers the
 * cases 1, 2, … in the order of their stored numbers and resolves each load and factor to that
 * number; a row naming no known case, or of an unknown kind, is reported as a problem and left
 * out. Writing deletes the job's rows and stores the cases and combinations numbered by position
 * from 1, so a written loading reads back with the same numbers. Distances are kept in millimetres
 * in memory and metres in the store.
 */
#include "store/JobLoadingTables.h"

#include "store/JobDatabase.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <cmath>
#include <map>

namespace kestro {
namespace {

// The four loading tables; indexes are made and rows deleted in this order.
constexpr const char* Tables[] = {"Load Cases", "Case Loads", "Load Combinations", "Combination Factors"};

/// A point load's distance is stored in metres, as the point-load table stores it.
constexpr double MillimetresPerStored = 1000;

// A NULL name, kind or state reads as the empty text, which then fails to name any kind and is
// reported.
std::string textOf(const SQLite::Column& column) { return column.isNull() ? std::string() : column.getString(); }

/// Reads the rows with the problems of each; the cases are numbered 1.. in the
/// order of their stored numbers, which loads and factors name.
class LoadingReader {
public:
    // problems is held by reference and must outlive the reader.
    LoadingReader(SQLite::Database& db, std::int32_t code, std::vector<std::string>& problems)
        : db_(db), code_(code), problems_(problems)
    {
    }

    JobLoading read()
    {
        JobLoading loading;
        // Loads and factors reach cases only through caseOf_, which readCases fills, so without a
        // case table nothing is read.
        if (!db_.tableExists("Load Cases")) return loading;
        readCases(loading);
        if (db_.tableExists("Case Loads")) readLoads(loading);
        if (db_.tableExists("Load Combinations")) readCombinations(loading);
        return loading;
    }

private:
    void readCases(JobLoading& loading)
    {
        SQLite::Statement read(db_, R"sql(SELECT "CASE", "NAME", "KIND", "PATTERNED" FROM "Load Cases"
            WHERE "JOB CODE" = ? ORDER BY "CASE";)sql");
        read.bind(1, code_);
        while (read.executeStep()) {
            const long long stored = read.getColumn(0).getInt64();
            LoadCase c;
            c.name = textOf(read.getColumn(1));
            const std::string kind = textOf(read.getColumn(2));
            if (const auto named = caseKindNamed(kind)) c.kind = *named;
            else problem("load case \"" + c.name + "\" has the kind \"" + kind +
                         "\": a kind is permanent, imposed, wind or other");
            c.patterned = read.getColumn(3).getInt64() != 0;
            // A stored number met twice keeps its first case; the duplicate is dropped before
            // being counted, so numbering stays 1.. without gaps.
            if (!caseOf_.emplace(stored, static_cast<int>(loading.cases.size()) + 1).second) {
                problem("load case number " + std::to_string(stored) + " is stored twice");
                continue;
            }
            loading.cases.push_back(std::move(c));
        }
    }

    // 0 stands for no case; callers leave out what names it.
    int caseNamed(long long stored, const std::string& by)
    {
        const auto found = caseOf_.find(stored);
        if (found != caseOf_.end()) return found->second;
        problem(by + " names load case number " + std::to_string(stored) + ", which the job does not have");
        return 0;
    }

    void readLoads(JobLoading& loading)
    {
        SQLite::Statement read(db_, R"sql(SELECT "CASE", "MEMBER", "KIND", "VALUE", "DISTANCE", "DIRECTION"
            FROM "Case Loads" WHERE "JOB CODE" = ? ORDER BY "CASE", "MEMBER", rowid;)sql");
        read.bind(1, code_);
        while (read.executeStep()) {
            CaseLoad load;
            load.member = read.getColumn(1).getInt();
            const std::string where = "a load on member " + std::to_string(load.member);
            load.loadCase = caseNamed(read.getColumn(0).getInt64(), where);
            const std::string kind = textOf(read.getColumn(2));
            load.uniform = kind == "udl";
            // The kind must be exactly "udl" or "point", in lower case.
            if (kind != "udl" && kind != "point") {
                problem(where + " is of the kind \"" + kind + "\": a load is \"udl\" or \"point\"");
                continue;
            }
            load.value = static_cast<float>(read.getColumn(3).getDouble());
            // A distance stored as 2.5 m becomes 2500 mm.
            load.distance = static_cast<float>(read.getColumn(4).getDouble() * MillimetresPerStored);
            load.direction = static_cast<std::int16_t>(read.getColumn(5).getInt());
            // A load of an unknown case has already been reported by caseNamed and is left out
            // here.
            if (load.loadCase != 0) loading.loads.push_back(load);
        }
    }

    void readCombinations(JobLoading& loading)
    {
        // Maps each stored combination number to its position in loading.combinations, for the
        // factors read below.
        std::map<long long, std::size_t> combinationOf;
        SQLite::Statement read(db_, R"sql(SELECT "COMBINATION", "NAME", "LIMIT STATE", "PATTERN"
            FROM "Load Combinations" WHERE "JOB CODE" = ? ORDER BY "COMBINATION";)sql");
        read.bind(1, code_);
        while (read.executeStep()) {
            LoadCombination c;
            c.name = textOf(read.getColumn(1));
            const std::string state = textOf(read.getColumn(2)), pattern = textOf(read.getColumn(3));
            // An unknown limit state or pattern is reported and the default kept; the combination
            // is still read.
            if (const auto named = limitStateNamed(state)) c.limitState = *named;
            else problem("combination \"" + c.name + "\" has the limit state \"" + state +
                         "\": it is ultimate or serviceability");
            if (const auto named = patternNamed(pattern)) c.pattern = *named;
            else problem("combination \"" + c.name + "\" has the pattern \"" + pattern +
                         "\": it is none, alternate or adjacent");
            if (!combinationOf.emplace(read.getColumn(0).getInt64(), loading.combinations.size()).second) {
                problem("combination number " + std::to_string(read.getColumn(0).getInt64()) + " is stored twice");
                continue;
            }
            loading.combinations.push_back(std::move(c));
        }
        if (!db_.tableExists("Combination Factors")) return;
        SQLite::Statement factors(db_, R"sql(SELECT "COMBINATION", "CASE", "FACTOR", "UNLOADED FACTOR"
            FROM "Combination Factors" WHERE "JOB CODE" = ? ORDER BY "COMBINATION", "CASE";)sql");
        factors.bind(1, code_);
        while (factors.executeStep()) {
            const long long stored = factors.getColumn(0).getInt64();
            const auto found = combinationOf.find(stored);
            if (found == combinationOf.end()) {
                problem("a factor names combination number " + std::to_string(stored) + ", which the job does not have");
                continue;
            }
            LoadCombination& c = loading.combinations[found->second];
            CaseFactor f;
            f.loadCase = caseNamed(factors.getColumn(1).getInt64(), "combination \"" + c.name + "\"");
            if (f.loadCase == 0) continue;
            const SQLite::Column factor = factors.getColumn(2), unloaded = factors.getColumn(3);
            // A missing factor is kept as NaN so it stays distinguishable from a factor of 0.
            f.factor = factor.isNull() ? std::nan("") : factor.getDouble();
            // A NULL unloaded factor leaves that optional without a value.
            if (!unloaded.isNull()) f.unloaded = unloaded.getDouble();
            c.factors.push_back(f);
        }
    }

    void problem(std::string text) { problems_.push_back(std::move(text)); }

    SQLite::Database& db_;
    std::int32_t code_;
    std::vector<std::string>& problems_;
    std::map<long long, int> caseOf_;
};

} // namespace

// Each statement is IF NOT EXISTS, so calling this on a store that has the tables changes nothing.
void createLoadingTables(SQLite::Database& db)
{
    db.exec(R"sql(CREATE TABLE IF NOT EXISTS "Load Cases" ("JOB CODE" INTEGER, "CASE" INTEGER, "NAME" TEXT,
        "KIND" TEXT, "PATTERNED" INTEGER);)sql");
    db.exec(R"sql(CREATE TABLE IF NOT EXISTS "Case Loads" ("JOB CODE" INTEGER, "CASE" INTEGER, "MEMBER" INTEGER,
        "KIND" TEXT, "VALUE" REAL, "DISTANCE" REAL, "DIRECTION" INTEGER);)sql");
    db.exec(R"sql(CREATE TABLE IF NOT EXISTS "Load Combinations" ("JOB CODE" INTEGER, "COMBINATION" INTEGER,
        "NAME" TEXT, "LIMIT STATE" TEXT, "PATTERN" TEXT);)sql");
    db.exec(R"sql(CREATE TABLE IF NOT EXISTS "Combination Factors" ("JOB CODE" INTEGER, "COMBINATION" INTEGER,
        "CASE" INTEGER, "FACTOR" REAL, "UNLOADED FACTOR" REAL);)sql");
    for (const char* table : Tables) {
        // For "Load Cases" the index is named kestro_Load Cases_code.
        const std::string index = std::string("kestro_") + table + "_code";
        try {
            db.exec("CREATE INDEX IF NOT EXISTS \"" + index + "\" ON \"" + table + "\" (\"JOB CODE\");");
        } catch (const SQLite::Exception&) {
            // A read-only store is searched without the index.
        }
    }
}

JobLoading storedLoading(JobDatabase& store, std::int32_t code, std::vector<std::string>* problems)
{
    std::vector<std::string> ignored;
    // Problems are gathered even when the caller wants none, into a local list thrown away on
    // return.
    std::vector<std::string>& kept = problems ? *problems : ignored;
    if (!store.isOpen()) return {};
    try {
        return LoadingReader(store.connection(), code, kept).read();
    } catch (const SQLite::Exception& e) {
        // Tables of these names made by another program, without these fields, hold no loading.
        if (e.getErrorCode() != SQLITE_ERROR) store.noteError(DbError{e.getErrorCode(), e.what()});
        else kept.push_back(std::string("the load case tables cannot be read: ") + e.what());
        return {};
    }
}

void writeLoadingRows(SQLite::Database& db, std::int32_t code, const JobLoading& loading)
{
    // The old rows go first, so writing an empty loading clears the job's loading without making
    // the tables.
    deleteLoadingRows(db, code);
    if (loading.empty()) return;
    createLoadingTables(db);
    SQLite::Statement caseRow(db, R"sql(INSERT INTO "Load Cases" ("JOB CODE", "CASE", "NAME", "KIND", "PATTERNED")
        VALUES (?, ?, ?, ?, ?);)sql");
    for (std::size_t i = 0; i < loading.cases.size(); ++i) {
        const LoadCase& c = loading.cases[i];
        caseRow.reset();
        caseRow.bind(1, code);
        // The case number written is its position from 1, the number the reader gives it and the
        // one each load's loadCase holds.
        caseRow.bind(2, static_cast<int>(i) + 1);
        caseRow.bind(3, c.name);
        caseRow.bind(4, caseKindName(c.kind));
        caseRow.bind(5, c.patterned ? 1 : 0);
        caseRow.exec();
    }
    SQLite::Statement loadRow(db, R"sql(INSERT INTO "Case Loads" ("JOB CODE", "CASE", "MEMBER", "KIND", "VALUE",
        "DISTANCE", "DIRECTION") VALUES (?, ?, ?, ?, ?, ?, ?);)sql");
    for (const CaseLoad& load : loading.loads) {
        loadRow.reset();
        loadRow.bind(1, code);
        loadRow.bind(2, load.loadCase);
        loadRow.bind(3, load.member);
        loadRow.bind(4, load.uniform ? "udl" : "point");
        loadRow.bind(5, static_cast<double>(load.value));
        // Millimetres back to metres: 2500 mm is stored as 2.5.
        loadRow.bind(6, static_cast<double>(load.distance) / MillimetresPerStored);
        loadRow.bind(7, static_cast<int>(load.direction));
        loadRow.exec();
    }
    SQLite::Statement combinationRow(db, R"sql(INSERT INTO "Load Combinations" ("JOB CODE", "COMBINATION", "NAME",
        "LIMIT STATE", "PATTERN") VALUES (?, ?, ?, ?, ?);)sql");
    SQLite::Statement factorRow(db, R"sql(INSERT INTO "Combination Factors" ("JOB CODE", "COMBINATION", "CASE",
        "FACTOR", "UNLOADED FACTOR") VALUES (?, ?, ?, ?, ?);)sql");
    for (std::size_t i = 0; i < loading.combinations.size(); ++i) {
        const LoadCombination& c = loading.combinations[i];
        combinationRow.reset();
        combinationRow.bind(1, code);
        combinationRow.bind(2, static_cast<int>(i) + 1);
        combinationRow.bind(3, c.name);
        combinationRow.bind(4, limitStateName(c.limitState));
        combinationRow.bind(5, patternName(c.pattern));
        combinationRow.exec();
        for (const CaseFactor& f : c.factors) {
            factorRow.reset();
            factorRow.bind(1, code);
            factorRow.bind(2, static_cast<int>(i) + 1);
            factorRow.bind(3, f.loadCase);
            factorRow.bind(4, f.factor);
            if (f.unloaded) factorRow.bind(5, *f.unloaded);
            else factorRow.bind(5);
            factorRow.exec();
        }
    }
}

void deleteLoadingRows(SQLite::Database& db, std::int32_t code)
{
    for (const char* table : Tables) {
        // A store without one of these tables has no rows in it to remove, so it is skipped
        // instead of failing.
        if (!db.tableExists(table)) continue;
        SQLite::Statement remove(db, std::string("DELETE FROM \"") + table + "\" WHERE \"JOB CODE\" = ?;");
        remove.bind(1, code);
        remove.exec();
    }
}

} // namespace kestro

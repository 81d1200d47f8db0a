#include "store/JobAnalysis.h"

#include "store/JobDatabase.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace kestro {
namespace {

constexpr const char* AnalysisTable = "Job Analysis";

} // namespace

const char* analysisName(AnalysisKind kind)
{
    return kind == AnalysisKind::Exact ? "exact" : kind == AnalysisKind::SecondOrder ? "second-order" : "method";
}

std::optional<AnalysisKind> analysisNamed(std::string_view text)
{
    if (text == "method") return AnalysisKind::Method;
    if (text == "exact") return AnalysisKind::Exact;
    if (text == "second-order") return AnalysisKind::SecondOrder;
    return std::nullopt;
}

void createAnalysisTable(SQLite::Database& db)
{
    db.exec(R"sql(CREATE TABLE IF NOT EXISTS "Job Analysis" ("JOB CODE" INTEGER PRIMARY KEY, "ANALYSIS" TEXT);)sql");
}

AnalysisKind storedAnalysis(JobDatabase& store, std::int32_t code)
{
    if (!store.isOpen()) return AnalysisKind::Method;
    try {
        SQLite::Database& db = store.connection();
        if (!db.tableExists(AnalysisTable)) return AnalysisKind::Method;
        SQLite::Statement read(db, R"sql(SELECT "ANALYSIS" FROM "Job Analysis" WHERE "JOB CODE" = ? LIMIT 1;)sql");
        read.bind(1, code);
        if (!read.executeStep() || read.getColumn(0).isNull()) return AnalysisKind::Method;
        return analysisNamed(read.getColumn(0).getString()).value_or(AnalysisKind::Method);
    } catch (const SQLite::Exception& e) {
        // A table of that name made otherwise (without these fields) holds no choice.
        if (e.getErrorCode() != SQLITE_ERROR) store.noteError(DbError{e.getErrorCode(), e.what()});
        return AnalysisKind::Method;
    }
}

std::map<std::int32_t, AnalysisKind> storedAnalyses(JobDatabase& store)
{
    std::map<std::int32_t, AnalysisKind> codes;
    if (!store.isOpen()) return codes;
    try {
        SQLite::Database& db = store.connection();
        if (!db.tableExists(AnalysisTable)) return codes;
        SQLite::Statement read(db, R"sql(SELECT "JOB CODE", "ANALYSIS" FROM "Job Analysis";)sql");
        while (read.executeStep()) {
            if (read.getColumn(1).isNull()) continue;
            const auto kind = analysisNamed(read.getColumn(1).getString());
            if (kind && *kind != AnalysisKind::Method) codes[read.getColumn(0).getInt()] = *kind;
        }
    } catch (const SQLite::Exception& e) {
        if (e.getErrorCode() != SQLITE_ERROR) store.noteError(DbError{e.getErrorCode(), e.what()});
    }
    return codes;
}

std::optional<DbError> storeAnalysis(JobDatabase& store, std::int32_t code, AnalysisKind kind)
{
    if (!store.isOpen()) return DbError{SQLITE_CANTOPEN, "no job database is open"};
    try {
        SQLite::Transaction transaction(store.connection());
        writeAnalysisRow(store.connection(), code, kind);
        transaction.commit();
    } catch (const SQLite::Exception& e) {
        return DbError{e.getErrorCode(), e.what()};
    }
    return std::nullopt;
}

void writeAnalysisRow(SQLite::Database& db, std::int32_t code, AnalysisKind kind)
{
    createAnalysisTable(db);
    // Delete and insert rather than a replace: a table made without the key keeps one row a job as well.
    deleteAnalysisRow(db, code);
    SQLite::Statement insert(db, R"sql(INSERT INTO "Job Analysis" ("JOB CODE", "ANALYSIS") VALUES (?, ?);)sql");
    insert.bind(1, code);
    insert.bind(2, analysisName(kind));
    insert.exec();
}

void deleteAnalysisRow(SQLite::Database& db, std::int32_t code)
{
    if (!db.tableExists(AnalysisTable)) return;
    SQLite::Statement remove(db, R"sql(DELETE FROM "Job Analysis" WHERE "JOB CODE" = ?;)sql");
    remove.bind(1, code);
    remove.exec();
}

} // namespace kestro

#include "store/JobWriter.h"

#include "model/FrameJob.h"
#include "store/JobAnalysis.h"
#include "store/JobLoadingTables.h"
#include "store/JobStoreSchema.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace kestro {
namespace {

using FieldValue = std::pair<const char*, DbValue>;

DbValue whole(long long v) { return v; }

void bindValue(SQLite::Statement& statement, int at, const DbValue& value)
{
    if (auto* n = std::get_if<long long>(&value)) statement.bind(at, static_cast<int64_t>(*n));
    else if (auto* d = std::get_if<double>(&value)) statement.bind(at, *d);
    else if (auto* s = std::get_if<std::string>(&value)) statement.bind(at, *s);
    else statement.bind(at);
}

/// Writes rows of one save; the statements of each table and field list are
/// prepared once. Fields an older store lacks are left out.
class RowWriter {
public:
    explicit RowWriter(JobDatabase& store) : store_(store) {}

    void insert(Table table, const std::vector<FieldValue>& fields)
    {
        std::vector<const DbValue*> values;
        auto& statement = prepared(table, fields, {}, values);
        bindAll(statement, values);
        statement.exec();
    }

    /// UPDATE of the row whose key fields (named in keys, also in fields) hold
    /// their values; a row the store lacks is added. Tells whether it was added.
    bool update(Table table, const std::vector<FieldValue>& fields, const std::vector<const char*>& keys)
    {
        std::vector<const DbValue*> values;
        auto& statement = prepared(table, fields, keys, values);
        bindAll(statement, values);
        statement.exec();
        if (store_.connection().getChanges() > 0) return false;
        insert(table, fields);
        return true;
    }

private:
    static void bindAll(SQLite::Statement& statement, const std::vector<const DbValue*>& values)
    {
        statement.reset();
        statement.clearBindings();
        for (std::size_t i = 0; i < values.size(); ++i) bindValue(statement, static_cast<int>(i + 1), *values[i]);
    }

    SQLite::Statement& prepared(Table table, const std::vector<FieldValue>& fields, const std::vector<const char*>& keys,
                                std::vector<const DbValue*>& values)
    {
        std::string names, marks, sets, where;
        std::vector<const DbValue*> keyValues;
        for (const auto& [field, value] : fields) {
            const std::string column = store_.columnName(table, field);
            if (column.empty()) continue;
            bool isKey = false;
            for (const char* key : keys) isKey = isKey || store_.columnName(table, key) == column;
            if (isKey) {
                where += (keyValues.empty() ? "" : " AND ") + quoteIdentifier(column) + "=?";
                keyValues.push_back(&value);
                continue;
            }
            names += (values.empty() ? "" : ", ") + quoteIdentifier(column);
            marks += values.empty() ? "?" : ", ?";
            sets += (values.empty() ? "" : ", ") + quoteIdentifier(column) + "=?";
            values.push_back(&value);
        }
        std::string sql;
        const std::string target = quoteIdentifier(tableName(table));
        if (keys.empty()) sql = "INSERT INTO " + target + " (" + names + ") VALUES (" + marks + ");";
        else sql = "UPDATE " + target + " SET " + sets + " WHERE " + where + ";";
        values.insert(values.end(), keyValues.begin(), keyValues.end());
        auto& slot = statements_[sql];
        if (!slot) slot = std::make_unique<SQLite::Statement>(store_.connection(), sql);
        return *slot;
    }

    JobDatabase& store_;
    std::map<std::string, std::unique_ptr<SQLite::Statement>> statements_;
};

std::int32_t assignedCode(SQLite::Database& db)
{
    SQLite::Statement read(db, R"sql(SELECT "JOB CODE" FROM "Jobs" WHERE rowid = last_insert_rowid();)sql");
    if (read.executeStep() && !read.getColumn(0).isNull()) return read.getColumn(0).getInt();
    // A store whose code is not an auto-number: the next code above every other.
    SQLite::Statement highest(db, R"sql(SELECT max(coalesce(max("JOB CODE"), 0), 216) + 1 FROM "Jobs";)sql");
    highest.executeStep();
    const std::int32_t code = highest.getColumn(0).getInt();
    SQLite::Statement set(db, R"sql(UPDATE "Jobs" SET "JOB CODE" = ? WHERE rowid = last_insert_rowid();)sql");
    set.bind(1, code);
    set.exec();
    return code;
}

bool jobRowExists(JobDatabase& store, std::int32_t code)
{
    const std::string column = store.columnName(Table::Jobs, "JOB CODE");
    if (column.empty()) return false;
    SQLite::Statement find(store.connection(), "SELECT count(*) FROM " + quoteIdentifier("Jobs") + " WHERE " +
                                                   quoteIdentifier(column) + "=?;");
    find.bind(1, code);
    return find.executeStep() && find.getColumn(0).getInt64() > 0;
}

/// The fields of one row of a table, each with its value; the job code is the code given.
std::vector<FieldValue> rowFields(const JobFieldTable& fields, Table table, const FrameJob& job, const FieldAt& row,
                                  std::int32_t code, std::string_view name)
{
    std::vector<FieldValue> values;
    for (const auto& field : fields) {
        if (field.table != table) continue;
        const bool jobCode = field.role == FieldRole::Key && !field.model;
        if (jobCode) {
            // The job's own row is numbered by the store.
            if (table != Table::Jobs) values.emplace_back(field.column, whole(code));
            continue;
        }
        if (field.type == FieldType::Text) values.emplace_back(field.column, std::string(name));
        else if (field.type == FieldType::Whole)
            values.emplace_back(field.column, whole(static_cast<long long>(storedValue(job, field, row))));
        else values.emplace_back(field.column, storedValue(job, field, row));
    }
    return values;
}

void writeRows(JobDatabase& store, const FrameJob& job, std::string_view name, bool asNew, std::int32_t& code,
               const JobFieldTable& fields)
{
    RowWriter rows(store);
    if (!asNew && !jobRowExists(store, code)) asNew = true;
    std::vector<FieldValue> general = rowFields(fields, Table::Jobs, job, FieldAt{}, code, name);
    if (asNew) {
        rows.insert(Table::Jobs, general);
        code = assignedCode(store.connection());
    } else {
        general.emplace_back("JOB CODE", whole(code));
        rows.update(Table::Jobs, general, {"JOB CODE"});
    }
    if (name.empty()) {
        const std::string column = store.columnName(Table::Jobs, "Description");
        if (!column.empty()) {
            SQLite::Statement rename(store.connection(), "UPDATE " + quoteIdentifier("Jobs") + " SET " +
                                                             quoteIdentifier(column) + "=? WHERE " +
                                                             quoteIdentifier("JOB CODE") + "=?;");
            rename.bind(1, "Job " + std::to_string(code));
            rename.bind(2, code);
            rename.exec();
        }
    }

    for (int m = 1; m <= job.NM; ++m) {
        const auto values = rowFields(fields, Table::Members, job, FieldAt{m, 0, 0}, code, name);
        if (asNew) rows.insert(Table::Members, values);
        else rows.update(Table::Members, values, {"JOB CODE", "M"});
    }
    for (int m = 1; m <= job.NM; ++m)
        for (int p = 1; p <= MaxPointLoads; ++p) {
            const auto values = rowFields(fields, Table::PointLoads, job, FieldAt{m, p, 0}, code, name);
            if (asNew) rows.insert(Table::PointLoads, values);
            else rows.update(Table::PointLoads, values, {"JOB CODE", "M", "P"});
        }
    for (int j = 1; j <= job.NJ; ++j) {
        const auto values = rowFields(fields, Table::Joints, job, FieldAt{0, 0, j}, code, name);
        if (asNew || code == 0) rows.insert(Table::Joints, values);
        else rows.update(Table::Joints, values, {"JOB CODE", "J"});
    }
    writeAnalysisRow(store.connection(), code, job.Analysis);
    writeLoadingRows(store.connection(), code, job.Loading);
}

} // namespace

std::optional<DbError> writeJob(JobDatabase& store, const FrameJob& job, std::string_view name, bool asNew,
                                std::int32_t& code, const JobFieldTable& fields)
{
    if (!store.isOpen()) return DbError{SQLITE_CANTOPEN, "The job database is not open."};
    std::int32_t written = code;
    SQLite::Database& db = store.connection();
    // A savepoint: the write is one transaction of its own, or a part of the
    // caller's (a new store is seeded in one).
    bool begun = false;
    try {
        db.exec("SAVEPOINT kestro_write_job;");
        begun = true;
        writeRows(store, job, name, asNew, written, fields);
        db.exec("RELEASE kestro_write_job;");
    } catch (const SQLite::Exception& e) {
        const DbError error{e.getErrorCode(), e.what()};
        if (begun) {
            try {
                db.exec("ROLLBACK TO kestro_write_job;");
                db.exec("RELEASE kestro_write_job;");
            } catch (const SQLite::Exception&) {
                // The connection has rolled back on its own.
            }
        }
        store.reopen();
        return error;
    }
    code = written;
    // Rows kept from earlier lookups no longer tell the whole story.
    store.reopen();
    return std::nullopt;
}

std::optional<DbError> insertJob(JobDatabase& store, const FrameJob& job, std::int32_t& code)
{
    return writeJob(store, job, job.Description, /*asNew=*/true, code);
}

} // namespace kestro

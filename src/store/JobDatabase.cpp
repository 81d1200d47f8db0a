/*
 * Keeps one SQLite connection to the job store and answers reads of it by field name, matched
 * without regard to case or blanks through column lists read once per open or reopen(). A search
 * by criteria is first tried against the job's rows kept in JobTableRows and only otherwise run as
 * a cached prepared statement with bound values. A failed read does not throw: it yields no value
 * or zero, and the first such error is kept until takeError() hands it over. Writes and consistent
 * reads are bracketed by StoreSavepoint and ReadTransaction, which begin, commit or roll back on
 * the same connection.
 */
#include "store/JobDatabase.h"

#include "model/NumberText.h"
#include "store/Criteria.h"
#include "store/JobAnalysis.h"
#include "store/JobLoadingTables.h"
#include "store/JobStoreSchema.h"
#include "store/SqlValues.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <unordered_map>

namespace kestro {
namespace {

// Gives the key of columns_: "  Job Code " and "JOB CODE" both become "job code", so a field asked
// for in any case or with stray blanks finds its stored column.
std::string lowerTrimmed(std::string_view name)
{
    std::string key(trimBlanks(name));
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    return key;
}

DbError errorFrom(const SQLite::Exception& e)
{
    return DbError{e.getErrorCode(), e.getErrorStr() ? std::string(e.what()) : std::string(e.what())};
}

} // namespace

// A NULL reads as 0 rather than as no value, so an empty numeric cell counts as zero; only a text
// that parseNumber rejects gives no value.
std::optional<double> numberOf(const DbValue& value)
{
    if (std::holds_alternative<std::monostate>(value)) return 0.0;
    if (auto* i = std::get_if<long long>(&value)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&value)) return *d;
    return parseNumber(std::get<std::string>(value));
}

std::string textOf(const DbValue& value)
{
    if (std::holds_alternative<std::monostate>(value)) return {};
    if (auto* i = std::get_if<long long>(&value)) return formatNumber(*i);
    if (auto* d = std::get_if<double>(&value)) return formatNumber(*d);
    return std::get<std::string>(value);
}

std::string DbError::message() const { return std::to_string(number) + "\n" + description; }

JobDatabase::JobDatabase() = default;
JobDatabase::~JobDatabase()
{
    statements_.clear();
}

// Every earlier piece of state is dropped first, so a failed open leaves a closed store with no
// columns, statements or rows from a previous file.
std::optional<DbError> JobDatabase::open(const std::string& path, OpenMode mode)
{
    namespace fs = std::filesystem;
    statements_.clear();
    jobRows_.clear();
    columns_.clear();
    db_.reset();
    error_.reset();
    path_ = path;
    readOnly_ = mode == OpenMode::ReadOnly;
    addedIndexes_ = false;
    if (path.empty()) return DbError{SQLITE_CANTOPEN, "no job database file was named"};
    std::error_code ec;
    const bool existed = fs::exists(path, ec);
    if (existed && fs::is_directory(path, ec)) return DbError{SQLITE_CANTOPEN, path + " is a folder, not a job database"};
    if (!existed && readOnly_) return DbError{SQLITE_CANTOPEN, "no job database at " + path};
    // If file_size fails, ec is set and size is 0, but created stays false, so the file is handled
    // as an existing store and prepareStore reports what it is.
    const auto size = existed ? fs::file_size(path, ec) : 0;
    // An empty file (made by touch, or left by a failed copy) becomes a new store.
    const bool created = !existed || (!ec && size == 0);
    // Only a file this call made is removed, with its rollback journal; an existing file, even an
    // empty one turned into a new store, is kept.
    const auto removeMadeFile = [&] {
        db_.reset();
        if (existed) return;
        fs::remove(path, ec);
        fs::remove(path + "-journal", ec);
    };
    try {
        db_ = std::make_unique<SQLite::Database>(
            path, readOnly_ ? SQLite::OPEN_READONLY : SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db_->setBusyTimeout(StoreBusyTimeoutMs);
        if (auto error = prepareStore(created)) {
            removeMadeFile();
            return error;
        }
    } catch (const SQLite::Exception& e) {
        removeMadeFile();
        return errorFrom(e);
    }
    // Runs after prepareStore so that tables it added are listed; a table that cannot be read
    // leaves its error in error_, which was cleared above, so only this open's errors are taken.
    readColumns();
    if (auto error = takeError()) {
        db_.reset();
        return error;
    }
    return std::nullopt;
}

std::optional<DbError> JobDatabase::prepareStore(bool created)
{
    try {
        // Reading the schema fails at once on a file that is not a job store.
        db_->exec("SELECT count(*) FROM sqlite_master;");
        // The file may open read-write yet be writable only for reading, as with file permissions;
        // then nothing is created or altered.
        if (!readOnly_ && sqlite3_db_readonly(db_->getHandle(), "main") == 1) readOnly_ = true;
        if (readOnly_) return std::nullopt;
        if (created) {
            // Tables, catalogue and samples in one transaction: a failure leaves no half-made store.
            SQLite::Transaction transaction(*db_);
            createMissingTables(*db_);
            createMissingIndexes(*db_);
            // The column lists are filled before seedNewStore is handed the store, since
            // columnName gives nothing for a table not yet read.
            readColumns();
            seedNewStore(*this);
            transaction.commit();
        } else {
            createMissingTables(*db_);
            addedIndexes_ = createMissingIndexes(*db_);
        }
    } catch (const SQLite::Exception& e) {
        return errorFrom(e);
    }
    return std::nullopt;
}

bool JobDatabase::hasJobTables()
{
    for (Table t : {Table::Jobs, Table::Members, Table::PointLoads, Table::Joints})
        if (columnName(t, "JOB CODE").empty()) return false;
    return true;
}

std::optional<DbError> JobDatabase::takeError()
{
    // Moving out of an optional leaves it engaged, so it is reset explicitly; otherwise the next
    // call would return a moved-from error.
    auto error = std::move(error_);
    error_.reset();
    return error;
}

void JobDatabase::noteError(const DbError& error)
{
    // Only the first error is kept: it is usually the cause, and later failures often follow from
    // it.
    if (!error_) error_ = error;
}

void JobDatabase::fail(const std::exception& e)
{
    if (const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&e)) noteError(errorFrom(*sqlite));
    else noteError(DbError{SQLITE_ERROR, e.what()});
}

// Prepared statements and kept rows are dropped here because either may name a column that no
// longer exists in the lists read below.
void JobDatabase::readColumns()
{
    statements_.clear();
    jobRows_.clear();
    columns_.clear();
    if (!db_) return;
    for (Table t : {Table::Jobs, Table::Members, Table::PointLoads, Table::Joints, Table::SteelSections}) {
        auto& names = columns_[t];
        try {
            SQLite::Statement info(*db_, std::string("PRAGMA table_info(") + quoteIdentifier(tableName(t)) + ");");
            while (info.executeStep()) {
                const std::string stored = info.getColumn(1).getString();
                // emplace keeps the first of two stored names that differ only in case or blanks.
                names.emplace(lowerTrimmed(stored), stored);
            }
        } catch (const SQLite::Exception& e) {
            // A table that cannot be read has no fields: every lookup on it gives no value.
            fail(e);
        }
    }
}

void JobDatabase::reopen()
{
    jobRows_.clear();
    readColumns();
}

std::string JobDatabase::columnName(Table table, std::string_view field)
{
    auto t = columns_.find(table);
    if (t == columns_.end()) return {};
    auto c = t->second.find(lowerTrimmed(field));
    return c == t->second.end() ? std::string() : c->second;
}

// Statements are cached by their SQL text; the reference stays valid until statements_ is cleared
// by readColumns, open or deleteJob. Reset and cleared bindings keep a previous caller's values
// out of this use.
SQLite::Statement& JobDatabase::statement(const std::string& sql)
{
    auto& slot = statements_[sql];
    if (!slot) slot = std::make_unique<SQLite::Statement>(*db_, sql);
    slot->reset();
    slot->clearBindings();
    return *slot;
}

std::vector<JobListEntry> JobDatabase::listJobs()
{
    std::vector<JobListEntry> jobs;
    const std::string code = columnName(Table::Jobs, "JOB CODE");
    const std::string name = columnName(Table::Jobs, "Description");
    if (!db_ || code.empty()) return jobs;
    try {
        // A Jobs table without a Description field still lists its jobs, each with an empty
        // description.
        auto& query = statement("SELECT " + (name.empty() ? std::string("NULL") : quoteIdentifier(name)) + ", " +
                                quoteIdentifier(code) + " FROM " + quoteIdentifier("Jobs") + " ORDER BY rowid;");
        while (query.executeStep()) {
            JobListEntry entry;
            entry.description = textOf(valueOf(query.getColumn(0)));
            const auto number = numberOf(valueOf(query.getColumn(1)));
            // A code that is not a number, or that toInt32 rejects, is listed as 0.
            const auto whole = number ? toInt32(*number) : std::nullopt;
            entry.code = whole.value_or(0);
            jobs.push_back(std::move(entry));
        }
        query.reset();
    } catch (const SQLite::Exception& e) {
        fail(e);
    }
    return jobs;
}

std::optional<JobListEntry> JobDatabase::findJobByName(std::string_view name)
{
    std::optional<JobListEntry> found;
    // Every job is compared, so the last exact, case-sensitive match wins over earlier ones.
    for (auto& job : listJobs())
        if (job.description == name) found = job;
    return found;
}

std::optional<DbValue> JobDatabase::fieldLookup(Table table, std::string_view field, std::string_view criteria)
{
    if (!db_) return std::nullopt;
    const auto conditions = parseCriteria(criteria);
    if (!conditions) return std::nullopt;
    const std::string target = columnName(table, field);
    if (target.empty()) return std::nullopt;

    std::vector<std::string> columns;
    std::vector<double> values;
    for (const auto& condition : *conditions) {
        columns.push_back(columnName(table, condition.field));
        // A condition on a field the table lacks gives no value rather than being ignored, so a
        // search is never widened.
        if (columns.back().empty()) return std::nullopt;
        values.push_back(condition.value);
    }
    // The cache answers in two layers: no outer value means it could not answer and SQL is run; an
    // empty inner value means it answered that no row matches.
    if (auto cached = cachedLookup(table, target, columns, values)) return *cached;

    // For conditions on "JOB CODE" = 12 and a member field = 3 this builds SELECT target FROM
    // table WHERE code=? AND member=? ORDER BY rowid LIMIT 1, binding 12 and 3, so the first row
    // in table order is taken.
    std::string sql = "SELECT " + quoteIdentifier(target) + " FROM " + quoteIdentifier(tableName(table)) + " WHERE ";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i) sql += " AND ";
        sql += quoteIdentifier(columns[i]) + "=?";
    }
    sql += " ORDER BY rowid LIMIT 1;";
    try {
        auto& query = statement(sql);
        for (std::size_t i = 0; i < conditions->size(); ++i)
            bindNumber(query, static_cast<int>(i + 1), (*conditions)[i].value);
        std::optional<DbValue> result;
        if (query.executeStep()) result = valueOf(query.getColumn(0));
        query.reset();
        return result;
    } catch (const SQLite::Exception& e) {
        fail(e);
        return std::nullopt;
    }
}

JobTableRows* JobDatabase::jobRows(Table table, long long code)
{
    const std::string codeColumn = columnName(table, "JOB CODE");
    if (!db_ || codeColumn.empty()) return nullptr;
    // The slot is made before reading; on failure it is erased so that a later call tries again
    // instead of finding an empty slot. The pointer lasts until jobRows_ is cleared.
    auto& slot = jobRows_[{table, code}];
    if (!slot) {
        try {
            // Point loads are stored ten to a member and mostly not read: those row by row.
            slot = std::make_unique<JobTableRows>(*db_, tableName(table), codeColumn, code,
                                                  /*wholeTable=*/table != Table::PointLoads);
        } catch (const SQLite::Exception& e) {
            fail(e);
            jobRows_.erase({table, code});
            return nullptr;
        }
    }
    return slot.get();
}

std::optional<std::optional<DbValue>> JobDatabase::cachedLookup(Table table, const std::string& target,
                                                                const std::vector<std::string>& columns,
                                                                const std::vector<double>& values)
{
    // Only searches of one job by whole numbers are answered from the job's rows.
    const std::string codeColumn = columnName(table, "JOB CODE");
    // If the code column appears twice among the conditions, the last one picks the job.
    int codeAt = -1;
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i] == codeColumn) codeAt = static_cast<int>(i);
    // At most four conditions are taken, the job code and up to three key fields.
    if (codeAt < 0 || columns.size() > 4) return std::nullopt;
    for (double v : values)
        if (std::floor(v) != v || std::fabs(v) > 1e15) return std::nullopt;

    JobTableRows* rows = jobRows(table, static_cast<long long>(values[static_cast<std::size_t>(codeAt)]));
    if (!rows) return std::nullopt;
    const auto targetAt = rows->columnIndex(target);
    if (!targetAt) return std::nullopt;
    std::vector<std::string> keyColumns;
    RowKey key;
    // For conditions on code and member with values 12 and 3: codeAt is 0, the rows of job 12 are
    // used, key.v[0] becomes 3 and keyColumns is the member field.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (static_cast<int>(i) == codeAt) continue;
        key.v[keyColumns.size()] = values[i];
        keyColumns.push_back(columns[i]);
    }
    try {
        const auto* row = rows->find(keyColumns, key);
        if (!row) return std::optional<DbValue>{};
        return std::optional<DbValue>((*row)[*targetAt]);
    } catch (const SQLite::Exception& e) {
        fail(e);
        return std::nullopt;
    }
}

void JobDatabase::forEachRow(Table table, const std::vector<std::string>& fields,
                             const std::function<void(const std::vector<std::optional<DbValue>>&)>& visit)
{
    if (!db_) return;
    std::string sql = "SELECT ";
    // position maps each asked field to its place in the SELECT, or -1 when the table lacks it.
    std::vector<int> position(fields.size(), -1);
    int selected = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string column = columnName(table, fields[i]);
        if (column.empty()) continue;
        sql += (selected ? ", " : "") + quoteIdentifier(column);
        position[i] = selected++;
    }
    // Selecting NULL when no field exists still calls visit once per row, each field without a
    // value.
    if (selected == 0) sql += "NULL";
    sql += " FROM " + quoteIdentifier(tableName(table)) + " ORDER BY rowid;";
    try {
        SQLite::Statement query(*db_, sql);
        // One row vector is reused for every call, so visit must copy whatever it keeps.
        std::vector<std::optional<DbValue>> row(fields.size());
        while (query.executeStep()) {
            for (std::size_t i = 0; i < fields.size(); ++i)
                row[i] = position[i] < 0 ? std::nullopt : std::optional<DbValue>(valueOf(query.getColumn(position[i])));
            visit(row);
        }
    } catch (const SQLite::Exception& e) {
        fail(e);
    }
}

long JobDatabase::countRows(Table table, std::int32_t code)
{
    const std::string column = columnName(table, "JOB CODE");
    if (!db_ || column.empty()) return 0;
    try {
        SQLite::Statement query(*db_, "SELECT count(*) FROM " + quoteIdentifier(tableName(table)) + " WHERE " +
                                          quoteIdentifier(column) + "=?;");
        query.bind(1, code);
        // A failure also gives 0; only takeError tells it apart from a job with no rows.
        return query.executeStep() ? query.getColumn(0).getInt64() : 0;
    } catch (const SQLite::Exception& e) {
        fail(e);
        return 0;
    }
}

std::optional<DbError> JobDatabase::deleteJob(std::int32_t code)
{
    if (!db_) return DbError{SQLITE_CANTOPEN, "The job database is not open."};
    try {
        SQLite::Transaction transaction(*db_);
        SQLite::Statement find(*db_, "SELECT count(*) FROM " + quoteIdentifier("Jobs") + " WHERE " +
                                         quoteIdentifier("JOB CODE") + "=?;");
        find.bind(1, code);
        // A code with no job is no error; returning here ends the transaction without a commit, so
        // it is rolled back with nothing written.
        if (!find.executeStep() || find.getColumn(0).getInt64() == 0) return std::nullopt;
        for (Table t : {Table::PointLoads, Table::Members, Table::Joints, Table::Jobs}) {
            SQLite::Statement remove(*db_, "DELETE FROM " + quoteIdentifier(tableName(t)) + " WHERE " +
                                               quoteIdentifier("JOB CODE") + "=?;");
            remove.bind(1, code);
            remove.exec();
        }
        deleteAnalysisRow(*db_, code);
        deleteLoadingRows(*db_, code);
        // The cached statements and rows could still hold the deleted job, so they are dropped
        // before the commit.
        statements_.clear();
        jobRows_.clear();
        transaction.commit();
    } catch (const SQLite::Exception& e) {
        statements_.clear();
        return errorFrom(e);
    }
    return std::nullopt;
}

StoreSavepoint::StoreSavepoint(JobDatabase& store) : store_(store)
{
    if (!store.isOpen()) return;
    // Outermost, the write lock is taken at once: a read first and a write later
    // would meet another writer's read and fail instead of waiting for it.
    outermost_ = sqlite3_get_autocommit(store.connection().getHandle()) != 0;
    try {
        store.connection().exec(outermost_ ? "BEGIN IMMEDIATE;" : "SAVEPOINT kestro_trial;");
        open_ = true;
    } catch (const SQLite::Exception& e) {
        store.noteError(errorFrom(e));
    }
}

bool StoreSavepoint::keep()
{
    if (!open_) return false;
    try {
        store_.connection().exec(outermost_ ? "COMMIT;" : "RELEASE kestro_trial;");
        open_ = false;
        return true;
    } catch (const SQLite::Exception& e) {
        store_.noteError(errorFrom(e));
        return false; // rolled back by the destructor
    }
}

StoreSavepoint::~StoreSavepoint()
{
    if (!open_ || !store_.isOpen()) return;
    try {
        // ROLLBACK TO undoes the writes but leaves the savepoint on the stack; RELEASE then
        // removes it so the enclosing transaction carries on.
        store_.connection().exec(outermost_ ? "ROLLBACK;" : "ROLLBACK TO kestro_trial; RELEASE kestro_trial;");
    } catch (const SQLite::Exception&) {
        // The connection ends what is left when it closes.
    }
}

ReadTransaction::ReadTransaction(JobDatabase& store) : store_(store)
{
    // When a transaction is already open the reads already share its state, so nothing is begun
    // and the destructor does nothing.
    if (!store.isOpen() || sqlite3_get_autocommit(store.connection().getHandle()) == 0) return;
    try {
        // A plain BEGIN is deferred: the read lock is taken at the first read and held until the
        // commit in the destructor.
        store.connection().exec("BEGIN;");
        began_ = true;
    } catch (const SQLite::Exception& e) {
        store.noteError(errorFrom(e));
    }
}

ReadTransaction::~ReadTransaction()
{
    if (!began_ || !store_.isOpen()) return;
    try {
        store_.connection().exec("COMMIT;");
    } catch (const SQLite::Exception&) {
        try {
            store_.connection().exec("ROLLBACK;");
        } catch (const SQLite::Exception&) {
            // Nothing was written: the connection ends the transaction when it closes.
        }
    }
}

} // namespace kestro

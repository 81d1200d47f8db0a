#pragma once
// The job store: one SQLite file with the tables Jobs, Members, Point Loads,
// Joints and steelsec, and the program's own "Job Analysis" (JobAnalysis.h). Rows are read with search criteria parsed into
// field = number conditions and run as prepared statements with bound values.
#include "model/FrameJob.h"
#include "model/JobFields.h"
#include "store/JobTableRows.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace SQLite { class Database; class Statement; }

namespace kestro {

// DbValue (JobTableRows.h): a stored value — NULL, a whole number, a real number or a text.

/// A number from a stored value: NULL gives 0, a text is converted, a text
/// that is not a number gives no value.
std::optional<double> numberOf(const DbValue& value);
/// A text from a stored value: NULL gives the empty text, numbers their text form.
std::string textOf(const DbValue& value);

struct DbError {
    int number = 0;
    std::string description;
    std::string message() const; ///< number, a line break, description
};

struct JobListEntry {
    std::string description;
    std::int32_t code = 0;
    AnalysisKind analysis = AnalysisKind::Method; ///< how the job is calculated (the window's list reads it)
};

/// How a store is opened.
enum class OpenMode {
    /// The program: a missing or empty file is created with the catalogue and
    /// the samples; tables and indexes an existing store lacks are added.
    CreateOrUpdate,
    /// Read only: nothing in the file is changed; a missing file is an error.
    ReadOnly,
};

/// Codes of a new store start above this value: jobs numbered up to it are
/// read without their design option.
constexpr std::int32_t LastOldJobCode = 216;

class JobDatabase {
public:
    JobDatabase();
    ~JobDatabase();
    JobDatabase(const JobDatabase&) = delete;
    JobDatabase& operator=(const JobDatabase&) = delete;

    /// Opens the store, creating it with the built-in steel catalogue and the
    /// sample jobs when the file does not exist. Tables and indexes that an
    /// existing store lacks are added.
    std::optional<DbError> open(const std::string& path, OpenMode mode = OpenMode::CreateOrUpdate);
    bool isOpen() const { return db_ != nullptr; }
    bool readOnly() const { return readOnly_; }
    /// The store was opened for writing without this program's indexes, and they were added.
    bool addedIndexes() const { return addedIndexes_; }
    /// Whether the store holds the four job tables (a SQLite file made for
    /// something else does not).
    bool hasJobTables();

    /// The first read error since the last call, taken: reads that fail give no
    /// value, and whoever reads a job asks here before trusting what it got.
    std::optional<DbError> takeError();
    /// Records an error met while reading through the connection directly.
    void noteError(const DbError& error);
    const std::string& path() const { return path_; }

    /// Makes rows written since the last look visible: column lists, prepared
    /// statements and the rows kept from earlier lookups are read afresh.
    void reopen();

    /// Every job in table order.
    std::vector<JobListEntry> listJobs();
    /// The last job in table order whose name equals name.
    std::optional<JobListEntry> findJobByName(std::string_view name);

    /// The named field of the first row (in table order) meeting the criteria;
    /// no value when the criteria are empty or malformed, the field or table is
    /// unknown, or no row meets them.
    std::optional<DbValue> fieldLookup(Table table, std::string_view field, std::string_view criteria);

    /// The rows of one job in a table, kept until the next reopen() or write;
    /// null when the table cannot be read or has no job code field.
    JobTableRows* jobRows(Table table, long long code);

    /// Walks a whole table in table order; a field the table lacks reads as no value.
    void forEachRow(Table table, const std::vector<std::string>& fields,
                    const std::function<void(const std::vector<std::optional<DbValue>>&)>& visit);

    /// Removes every row of the job from the four job tables and its analysis
    /// row, in one transaction: after a failure the store is as it was.
    std::optional<DbError> deleteJob(std::int32_t code);

    /// Number of rows of a table carrying the job code (tests, listings).
    long countRows(Table table, std::int32_t code);

    /// The stored name of a field of a table, matched without regard to case
    /// and blanks; empty when the table has no such field.
    std::string columnName(Table table, std::string_view field);

    SQLite::Database& connection() { return *db_; }

private:
    std::optional<std::optional<DbValue>> cachedLookup(Table table, const std::string& target,
                                                        const std::vector<std::string>& columns,
                                                        const std::vector<double>& values);
    SQLite::Statement& statement(const std::string& sql);
    void readColumns();
    std::optional<DbError> prepareStore(bool created);
    void fail(const std::exception& e);

    std::unique_ptr<SQLite::Database> db_;
    std::string path_;
    bool readOnly_ = false;
    bool addedIndexes_ = false;
    std::optional<DbError> error_;
    std::map<Table, std::map<std::string, std::string>> columns_; // lower-case name -> stored name
    std::map<std::string, std::unique_ptr<SQLite::Statement>> statements_;
    /// The rows of one job per table, read once and kept until the next
    /// reopen() or write, so that loading a job reads each table once.
    std::map<std::pair<Table, long long>, std::unique_ptr<JobTableRows>> jobRows_;
};

/// A read transaction: what is read while it lives comes from one state of the
/// store, which another process cannot change meanwhile (its writes wait for the
/// busy timeout). Nested in an open transaction it does nothing.
class ReadTransaction {
public:
    explicit ReadTransaction(JobDatabase& store);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    JobDatabase& store_;
    bool began_ = false;
};

/// Writes that stay only when keep() is called, rolled back on destruction
/// otherwise: a write transaction of its own, or a savepoint inside another.
class StoreSavepoint {
public:
    explicit StoreSavepoint(JobDatabase& store);
    ~StoreSavepoint();
    StoreSavepoint(const StoreSavepoint&) = delete;
    StoreSavepoint& operator=(const StoreSavepoint&) = delete;
    /// Makes the writes stay; false when they could not be committed (the store keeps the error).
    bool keep();

private:
    JobDatabase& store_;
    bool open_ = false;
    bool outermost_ = false; ///< a transaction of its own, not a savepoint inside another
};

/// How long a read or write waits for another process's lock before "database is locked".
constexpr int StoreBusyTimeoutMs = 5000;

} // namespace kestro

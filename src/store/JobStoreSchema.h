#pragma once
// The tables, fields and indexes of the job store, and the contents of a new store.
#include "model/JobFields.h"

#include <string>
#include <string_view>

namespace SQLite { class Database; }

namespace kestro {

class JobDatabase;

/// A table or field name as an SQL identifier ("LJ(M)" -> "\"LJ(M)\"").
std::string quoteIdentifier(std::string_view name);

/// Creates the tables a store lacks, the program's "Job Analysis" among them;
/// an existing table is left as it is. The job's tables hold the fields of the table given.
void createMissingTables(SQLite::Database& db, const JobFieldTable& fields = jobFields());
/// The CREATE TABLE of one of the job's tables: its fields in the table's order.
std::string createTableSql(const JobFieldTable& fields, Table table);
/// Adds the indexes on the job code and the member, joint and load numbers;
/// a store that cannot take them (read-only, other fields) works without.
/// Tells whether any index was added.
bool createMissingIndexes(SQLite::Database& db);
/// A new store: job codes start at 217, the built-in steel catalogue and the
/// sample jobs. Runs inside the caller's transaction.
void seedNewStore(JobDatabase& store);

} // namespace kestro

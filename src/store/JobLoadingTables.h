#pragma once
// A job's load cases, the loads of its cases after the first, and its load
// combinations, kept in the program's own tables beside the job tables:
// "Load Cases", "Case Loads", "Load Combinations" and "Combination Factors".
// A store without them reads as jobs with one set of loads.
#include "model/LoadCases.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SQLite { class Database; }

namespace kestro {

class JobDatabase;

/// Creates the tables where the store lacks them.
void createLoadingTables(SQLite::Database& db);

/// The job's cases, loads and combinations; empty where the store has none.
/// Rows that cannot be read for what they mean are named in problems (when
/// given) and left out; a read error is kept by the store, as every read error is.
JobLoading storedLoading(JobDatabase& store, std::int32_t code, std::vector<std::string>* problems = nullptr);

/// Replaces the job's rows, in the caller's transaction; throws on a write error.
void writeLoadingRows(SQLite::Database& db, std::int32_t code, const JobLoading& loading);
/// Removes the job's rows, in the caller's transaction; a store without the tables has none.
void deleteLoadingRows(SQLite::Database& db, std::int32_t code);

} // namespace kestro

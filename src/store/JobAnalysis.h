#pragma once
// The analysis each job is calculated with, kept in the program's own table
// "Job Analysis" beside the job tables: stores made by other programs keep
// their job tables as they are, and a store without the table still reads.
#include "model/FrameJob.h"
#include "store/JobDatabase.h"

#include <cstdint>
#include <optional>
#include <map>
#include <string_view>

namespace SQLite { class Database; }

namespace kestro {


/// "method", "exact" or "second-order", as the store, the job files and kestro-cli write it.
const char* analysisName(AnalysisKind kind);
/// The analysis a text names; none for any other text.
std::optional<AnalysisKind> analysisNamed(std::string_view text);

/// Creates the table where the store lacks it.
void createAnalysisTable(SQLite::Database& db);

/// The job's analysis: moment distribution where the store has no such table,
/// no row for the job or a text it does not know. A read error is kept by the
/// store, as every read error is.
AnalysisKind storedAnalysis(JobDatabase& store, std::int32_t code);

/// The jobs calculated otherwise than by moment distribution, with their analyses, in one read.
std::map<std::int32_t, AnalysisKind> storedAnalyses(JobDatabase& store);
/// Stores the job's analysis at once, in a transaction of its own; the error
/// of a store that cannot be written.
std::optional<DbError> storeAnalysis(JobDatabase& store, std::int32_t code, AnalysisKind kind);

/// The job's one row, in the caller's transaction; throws on a write error.
void writeAnalysisRow(SQLite::Database& db, std::int32_t code, AnalysisKind kind);
/// Removes the job's row, in the caller's transaction; a store without the table has none.
void deleteAnalysisRow(SQLite::Database& db, std::int32_t code);

} // namespace kestro

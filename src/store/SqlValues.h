#pragma once
// Values between SQLite statements and the store's cells, one way for every query.
#include "model/JobFields.h"
#include "store/JobTableRows.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace kestro {

/// A result column as the store's cell value: integer, real, text or null.
DbValue valueOf(const SQLite::Column& column);

/// Binds a number; whole numbers are bound as integers so that the indexes on
/// the numbered fields serve the search (the comparison is numeric either way).
void bindNumber(SQLite::Statement& statement, int index, double value);

/// Whether a stored field has TEXT affinity, under which a number compares as a
/// text; a field whose type cannot be read is taken as one.
bool textAffinity(SQLite::Database& db, Table table, const std::string& stored);

} // namespace kestro

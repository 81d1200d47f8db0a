#include "store/SqlValues.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>

namespace kestro {

DbValue valueOf(const SQLite::Column& column)
{
    switch (column.getType()) {
    case SQLITE_INTEGER: return static_cast<long long>(column.getInt64());
    case SQLITE_FLOAT: return column.getDouble();
    case SQLITE_NULL: return std::monostate{};
    default: return column.getString();
    }
}

void bindNumber(SQLite::Statement& statement, int index, double value)
{
    if (std::floor(value) == value && std::fabs(value) < 9e15)
        statement.bind(index, static_cast<int64_t>(value));
    else
        statement.bind(index, value);
}

} // namespace kestro

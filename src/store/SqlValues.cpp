#include "store/SqlValues.h"

#include <sqlite3.h>

#include <cctype>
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

bool textAffinity(SQLite::Database& db, Table table, const std::string& stored)
{
    const char* declared = nullptr;
    if (sqlite3_table_column_metadata(db.getHandle(), nullptr, tableName(table), stored.c_str(), &declared, nullptr,
                                      nullptr, nullptr, nullptr) != SQLITE_OK)
        return true;
    std::string type = declared ? declared : "";
    for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto has = [&type](const char* part) { return type.find(part) != std::string::npos; };
    return !has("INT") && (has("CHAR") || has("CLOB") || has("TEXT"));
}

} // namespace kestro

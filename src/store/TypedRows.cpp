#include "store/TypedRows.h"

#include "model/NumberText.h"
#include "store/JobStoreSchema.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <cmath>

namespace kestro {
namespace {

/// Whole keys below this are found through a table; larger ones by a scan.
constexpr double IndexedKeys = 65536;

std::string selectOf(std::string_view table, const std::vector<std::string>& fields,
                     const std::vector<std::string>& keys, RowOrder order, bool firstOnly)
{
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < fields.size(); ++i) sql += (i ? ", " : "") + quoteIdentifier(fields[i]);
    if (fields.empty()) sql += "NULL";
    sql += " FROM " + quoteIdentifier(table);
    for (std::size_t i = 0; i < keys.size(); ++i) sql += (i ? " AND " : " WHERE ") + quoteIdentifier(keys[i]) + "=?";
    sql += " ORDER BY ";
    if (order == RowOrder::FirstField && !fields.empty()) sql += quoteIdentifier(fields[0]) + ", ";
    sql += firstOnly ? "rowid LIMIT 1;" : "rowid;";
    return sql;
}

} // namespace

TypedRows::TypedRows(SQLite::Database& db, std::string_view table, const std::vector<std::string>& fields,
                     const std::vector<std::string>& keys, RowOrder order, bool firstOnly)
    : TypedRows(db, selectOf(table, fields, keys, order, firstOnly), fields.size())
{
}

TypedRows::TypedRows(SQLite::Database& db, const std::string& sql, std::size_t width)
    : db_(db.getHandle()), width_(width)
{
    const int prepared = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement_, nullptr);
    if (prepared != SQLITE_OK) {
        sqlite3_finalize(statement_);
        throw SQLite::Exception(db_, prepared);
    }
}

TypedRows::~TypedRows() { sqlite3_finalize(statement_); }

void TypedRows::clear()
{
    rows_ = 0;
    cells_.clear();
    texts_.clear();
    firstRow_.clear();
    indexedField_ = SIZE_MAX;
}

void TypedRows::fail(int code)
{
    clear();
    // As SQLite::Statement reports it, so that a failed read shows the same number and text.
    if (code == sqlite3_errcode(db_)) throw SQLite::Exception(db_, code);
    throw SQLite::Exception("Statement needs to be reseted", code);
}

void TypedRows::bind(std::initializer_list<long long> keyValues)
{
    clear();
    // A reset reports the failure of the read before, as SQLite::Statement::reset() does.
    if (const int reset = sqlite3_reset(statement_); reset != SQLITE_OK) throw SQLite::Exception(db_, reset);
    int at = 1;
    for (long long value : keyValues)
        if (const int bound = sqlite3_bind_int64(statement_, at++, value); bound != SQLITE_OK)
            throw SQLite::Exception(db_, bound);
}

void TypedRows::read(std::initializer_list<long long> keyValues)
{
    bind(keyValues);
    while (readRow()) {
    }
    sqlite3_reset(statement_);
}

void TypedRows::start(std::initializer_list<long long> keyValues) { bind(keyValues); }

bool TypedRows::next()
{
    clear();
    if (readRow()) return true;
    sqlite3_reset(statement_);
    return false;
}

bool TypedRows::readRow()
{
    const int columns = static_cast<int>(width_);
    const int stepped = sqlite3_step(statement_);
    if (stepped == SQLITE_DONE) return false;
    if (stepped != SQLITE_ROW) fail(stepped);
    for (int c = 0; c < columns; ++c) {
        StoredCell& cell = cells_.emplace_back();
        // One lock of the connection per value, not one for its type and another for
        // its number: a connection of the store is used by one thread at a time.
        sqlite3_value* value = sqlite3_column_value(statement_, c);
        switch (sqlite3_value_type(value)) {
        case SQLITE_NULL: break;
        case SQLITE_INTEGER:
            cell.kind = StoredCell::Kind::Number;
            cell.number = static_cast<double>(sqlite3_value_int64(value));
            break;
        case SQLITE_FLOAT:
            cell.kind = StoredCell::Kind::Number;
            cell.number = sqlite3_value_double(value);
            break;
        default: {
            // Texts and blobs alike, by their bytes.
            (void)sqlite3_column_bytes(statement_, c);
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, c));
            std::string text(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, c)));
            cell.kind = StoredCell::Kind::Text;
            const auto number = parseNumber(text);
            cell.numeric = number.has_value();
            cell.number = number.value_or(0);
            cell.text = static_cast<std::uint32_t>(texts_.size());
            texts_.push_back(std::move(text));
        }
        }
    }
    ++rows_;
    return true;
}

std::optional<std::size_t> TypedRows::firstRowNumbered(std::size_t field, long long k)
{
    if (field >= width_) return std::nullopt;
    const auto matches = [&](std::size_t r) {
        const StoredCell& c = cell(r, field);
        return c.kind == StoredCell::Kind::Number && c.number == static_cast<double>(k);
    };
    if (k < 0 || static_cast<double>(k) >= IndexedKeys) {
        for (std::size_t r = 0; r < rows_; ++r)
            if (matches(r)) return r;
        return std::nullopt;
    }
    if (indexedField_ != field) {
        indexedField_ = field;
        firstRow_.clear();
        for (std::size_t r = 0; r < rows_; ++r) {
            const StoredCell& c = cell(r, field);
            if (c.kind != StoredCell::Kind::Number || !(c.number >= 0 && c.number < IndexedKeys) ||
                std::floor(c.number) != c.number)
                continue;
            const auto key = static_cast<std::size_t>(c.number);
            if (key >= firstRow_.size()) firstRow_.resize(key + 1, -1);
            // The first row in table order wins.
            if (firstRow_[key] < 0) firstRow_[key] = static_cast<std::int32_t>(r);
        }
    }
    const auto key = static_cast<std::size_t>(k);
    if (key >= firstRow_.size() || firstRow_[key] < 0) return std::nullopt;
    return static_cast<std::size_t>(firstRow_[key]);
}

} // namespace kestro

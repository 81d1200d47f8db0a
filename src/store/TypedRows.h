#pragma once
// Rows of one table read straight into typed cells: one prepared SELECT of the
// named fields, the rows whose key fields equal given whole numbers, in table
// order. Each cell is typed once as it is read, so that whoever takes numbers
// from many rows does not go through a variant or a field name per value.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
namespace SQLite { class Database; }

namespace kestro {

/// A stored value as the readers of a job take it.
struct StoredCell {
    enum class Kind : std::uint8_t { Null, Number, Text };
    Kind kind = Kind::Null;
    /// Text: whether it reads as a number.
    bool numeric = false;
    /// Text: where TypedRows keeps it.
    std::uint32_t text = 0;
    /// Null 0, a number (whole or real) as it is, a numeric text its value.
    double number = 0;

    /// As the loader reads a cell: NULL gives 0, a text that is not a number no value.
    std::optional<double> value() const
    {
        if (kind == Kind::Text && !numeric) return std::nullopt;
        return number;
    }
};

/// The order rows are read in.
enum class RowOrder {
    Table,     ///< table order
    /// by the first field, and in table order where it is equal: the first row
    /// of each number comes as early as in table order, and an index gives the
    /// rows without a sort
    FirstField,
};

class TypedRows {
public:
    /// Prepares `SELECT fields FROM table WHERE key1=? AND key2=? ... ORDER BY rowid`
    /// (no WHERE without keys; LIMIT 1 with firstOnly). Names are stored names.
    /// Throws SQLite::Exception as SQLite::Statement does.
    TypedRows(SQLite::Database& db, std::string_view table, const std::vector<std::string>& fields,
              const std::vector<std::string>& keys, RowOrder order = RowOrder::Table, bool firstOnly = false);
    /// Prepares a SELECT of `width` fields written by the caller, with its parameters
    /// in the order read() gives them. Throws SQLite::Exception as SQLite::Statement does.
    TypedRows(SQLite::Database& db, const std::string& select, std::size_t width);
    ~TypedRows();
    TypedRows(const TypedRows&) = delete;
    TypedRows& operator=(const TypedRows&) = delete;

    /// Reads the rows whose keys equal the values, in place of those read before.
    /// A read error throws SQLite::Exception, with no rows kept.
    void read(std::initializer_list<long long> keyValues);

    /// Starts reading the rows whose keys equal the values one at a time: each
    /// next() puts the next row in place of the one before as row 0, and tells
    /// whether there was one. Read errors throw SQLite::Exception, as read() does.
    void start(std::initializer_list<long long> keyValues);
    bool next();

    std::size_t rowCount() const { return rows_; }
    std::size_t fieldCount() const { return width_; }
    const StoredCell& cell(std::size_t row, std::size_t field) const { return cells_[row * width_ + field]; }
    /// The text of a Text cell as stored (a blob's bytes as they are).
    std::string_view text(const StoredCell& cell) const { return texts_[cell.text]; }

    /// The first row whose field holds a stored number equal to k: NULL and
    /// texts never match, as in the store's searches of a read job.
    std::optional<std::size_t> firstRowNumbered(std::size_t field, long long k);

private:
    void clear();
    void bind(std::initializer_list<long long> keyValues);
    /// Steps to the next row and appends its cells; false at the end.
    bool readRow();
    void fail(int code);

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    std::size_t width_ = 0;
    std::size_t rows_ = 0;
    std::vector<StoredCell> cells_;
    std::vector<std::string> texts_;
    /// First row by key number for small whole keys, built on the first search.
    std::size_t indexedField_ = SIZE_MAX;
    std::vector<std::int32_t> firstRow_;
};

} // namespace kestro

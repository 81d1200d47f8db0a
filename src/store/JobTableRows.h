#pragma once
// The rows of one job in one table, found as the store's searches find them:
// the first row in table order whose numbered fields equal the given numbers.
// A table whose every row is wanted is read once; others row by row.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace SQLite { class Database; class Statement; }

namespace kestro {

using DbValue = std::variant<std::monostate, long long, double, std::string>;

/// The values of up to three numbered fields besides the job code.
struct RowKey {
    double v[3] = {0, 0, 0};
    bool operator==(const RowKey& o) const { return v[0] == o.v[0] && v[1] == o.v[1] && v[2] == o.v[2]; }
};
struct RowKeyHash {
    std::size_t operator()(const RowKey& k) const;
};

class JobTableRows {
public:
    using Row = std::vector<DbValue>;

    /// wholeTable: read every row of the job at once; otherwise each row when first asked for.
    JobTableRows(SQLite::Database& db, std::string table, std::string codeColumn, long long code, bool wholeTable);
    ~JobTableRows();

    /// Position of a stored field name in a row; none when the table lacks it.
    std::optional<std::size_t> columnIndex(const std::string& storedName);
    /// The first row whose key fields (stored names, at most three) equal the key.
    const Row* find(const std::vector<std::string>& keyColumns, const RowKey& key);

private:
    void readWholeTable();
    void readColumnNames();

    SQLite::Database& db_;
    std::string table_, codeColumn_;
    long long code_;
    bool wholeTable_;
    bool namesRead_ = false;
    std::map<std::string, std::size_t> columns_;
    std::vector<Row> rows_;
    std::map<std::vector<std::string>, std::unordered_map<RowKey, std::size_t, RowKeyHash>> indexes_;
    struct RowByRow;
    std::map<std::vector<std::string>, std::unique_ptr<RowByRow>> byKey_;
};

} // namespace kestro

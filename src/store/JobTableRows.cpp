#include "store/JobTableRows.h"

#include "store/JobStoreSchema.h"
#include "store/SqlValues.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <cmath>

namespace kestro {
namespace {

JobTableRows::Row readRow(SQLite::Statement& query)
{
    const int count = query.getColumnCount();
    JobTableRows::Row row;
    row.reserve(static_cast<std::size_t>(count));
    for (int c = 0; c < count; ++c) row.push_back(valueOf(query.getColumn(c)));
    return row;
}

} // namespace

std::size_t RowKeyHash::operator()(const RowKey& k) const
{
    std::size_t h = 0;
    for (double d : k.v) h = h * 1000003u ^ std::hash<double>{}(d == 0 ? 0.0 : d);
    return h;
}

struct JobTableRows::RowByRow {
    std::unique_ptr<SQLite::Statement> query;
    std::unordered_map<RowKey, std::optional<Row>, RowKeyHash> found;
};

JobTableRows::JobTableRows(SQLite::Database& db, std::string table, std::string codeColumn, long long code,
                           bool wholeTable)
    : db_(db), table_(std::move(table)), codeColumn_(std::move(codeColumn)), code_(code), wholeTable_(wholeTable)
{
    if (wholeTable_) readWholeTable();
    else readColumnNames();
}

JobTableRows::~JobTableRows() = default;

void JobTableRows::readColumnNames()
{
    SQLite::Statement query(db_, "SELECT * FROM " + quoteIdentifier(table_) + " LIMIT 0;");
    for (int c = 0; c < query.getColumnCount(); ++c) columns_[query.getColumnName(c)] = static_cast<std::size_t>(c);
    namesRead_ = true;
}

void JobTableRows::readWholeTable()
{
    SQLite::Statement query(db_, "SELECT * FROM " + quoteIdentifier(table_) + " WHERE " + quoteIdentifier(codeColumn_) +
                                     "=? ORDER BY rowid;");
    query.bind(1, static_cast<int64_t>(code_));
    for (int c = 0; c < query.getColumnCount(); ++c) columns_[query.getColumnName(c)] = static_cast<std::size_t>(c);
    namesRead_ = true;
    while (query.executeStep()) rows_.push_back(readRow(query));
}

std::optional<std::size_t> JobTableRows::columnIndex(const std::string& storedName)
{
    const auto at = columns_.find(storedName);
    if (at == columns_.end()) return std::nullopt;
    return at->second;
}

const JobTableRows::Row* JobTableRows::find(const std::vector<std::string>& keyColumns, const RowKey& key)
{
    if (keyColumns.size() > 3) return nullptr;
    if (!wholeTable_) {
        auto& slot = byKey_[keyColumns];
        if (!slot) {
            slot = std::make_unique<RowByRow>();
            std::string sql = "SELECT * FROM " + quoteIdentifier(table_) + " WHERE " + quoteIdentifier(codeColumn_) + "=?";
            for (const auto& column : keyColumns) sql += " AND " + quoteIdentifier(column) + "=?";
            slot->query = std::make_unique<SQLite::Statement>(db_, sql + " ORDER BY rowid LIMIT 1;");
        }
        auto known = slot->found.find(key);
        if (known == slot->found.end()) {
            auto& query = *slot->query;
            query.reset();
            query.bind(1, static_cast<int64_t>(code_));
            for (std::size_t k = 0; k < keyColumns.size(); ++k) {
                bindNumber(query, static_cast<int>(k + 2), key.v[k]);
            }
            std::optional<Row> row;
            if (query.executeStep()) row = readRow(query);
            query.reset();
            known = slot->found.emplace(key, std::move(row)).first;
        }
        return known->second ? &*known->second : nullptr;
    }

    auto index = indexes_.find(keyColumns);
    if (index == indexes_.end()) {
        std::vector<std::size_t> positions;
        for (const auto& column : keyColumns) {
            const auto at = columnIndex(column);
            if (!at) return nullptr;
            positions.push_back(*at);
        }
        index = indexes_.emplace(keyColumns, std::unordered_map<RowKey, std::size_t, RowKeyHash>{}).first;
        index->second.reserve(rows_.size());
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            RowKey rowKey;
            bool numbered = true;
            for (std::size_t k = 0; k < positions.size(); ++k) {
                const DbValue& v = rows_[r][positions[k]];
                // Only stored numbers equal a number; NULL and texts never match.
                if (auto* i = std::get_if<long long>(&v)) rowKey.v[k] = static_cast<double>(*i);
                else if (auto* d = std::get_if<double>(&v)) rowKey.v[k] = *d;
                else numbered = false;
            }
            if (numbered) index->second.emplace(rowKey, r); // the first row in table order wins
        }
    }
    const auto found = index->second.find(key);
    return found == index->second.end() ? nullptr : &rows_[found->second];
}

} // namespace kestro

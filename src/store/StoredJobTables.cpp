#include "store/StoredJobTables.h"

#include "store/JobStoreSchema.h"
#include "store/SqlValues.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <exception>
#include <string>

namespace kestro {
namespace {

std::size_t slotOf(Table table) { return static_cast<std::size_t>(table); }

/// The fields that number a table's rows, besides the job code.
std::vector<const char*> keyNames(Table table)
{
    switch (table) {
    case Table::Members: return {"M"};
    case Table::PointLoads: return {"M", "P"};
    case Table::Joints: return {"J"};
    default: return {};
    }
}

} // namespace

StoredJobTables::StoredJobTables(JobDatabase& store, long long code) : store_(store), code_(code) {}

StoredJobTables::~StoredJobTables() = default;

StoredJobTables::Rows& StoredJobTables::open(Table table)
{
    Rows& t = tables_[slotOf(table)];
    if (t.opened) return t;
    t.opened = true;
    t.at.fill(-1);
    const std::string code = store_.columnName(table, "JOB CODE");
    if (!store_.isOpen() || code.empty()) return t;

    std::vector<std::string> keys;
    t.keyed = true;
    for (const char* name : keyNames(table)) {
        keys.push_back(store_.columnName(table, name));
        t.keyed = t.keyed && !keys.back().empty();
    }
    const bool wholeTable = table != Table::PointLoads;
    std::vector<std::string> fields;
    // A whole table's rows carry their number first; a point load is searched by its numbers.
    if (wholeTable && t.keyed) fields = keys;
    // The fields the loader reads.
    for (const auto& field : jobFields()) {
        if (field.table != table || !field.question) continue;
        const std::string stored = store_.columnName(table, field.column);
        if (stored.empty()) continue;
        t.at[static_cast<std::size_t>(field.id)] = static_cast<int>(fields.size());
        fields.push_back(stored);
    }
    try {
        if (wholeTable) {
            // Only the first row of each number is ever used: in the order of the numbers the
            // index gives the rows without the sort that table order takes.
            const RowOrder order = t.keyed && !keys.empty() ? RowOrder::FirstField : RowOrder::Table;
            t.rows = std::make_unique<TypedRows>(store_.connection(), tableName(table), fields, std::vector{code},
                                                 order);
            t.rows->read({code_});
            t.read = true;
        } else if (t.keyed && !textAffinity(store_.connection(), table, keys[0]) &&
                   !textAffinity(store_.connection(), table, keys[1])) {
            // Numbers compare as numbers: the rows in the order of M, P and table order, the
            // first of each pair the one the store's search finds.
            std::string select = "SELECT ";
            for (const auto& field : fields) select += quoteIdentifier(field) + ", ";
            select += quoteIdentifier(keys[0]) + ", " + quoteIdentifier(keys[1]) + " FROM " +
                      quoteIdentifier(tableName(table)) + " WHERE " + quoteIdentifier(code) + "=? ORDER BY " +
                      quoteIdentifier(keys[0]) + ", " + quoteIdentifier(keys[1]) + ", rowid;";
            t.rows = std::make_unique<TypedRows>(store_.connection(), select, fields.size() + 2);
            t.along = true;
            t.read = true;
        } else if (t.keyed) {
            // A number equals a text here: each load by the store's own search.
            keys.insert(keys.begin(), code);
            t.rows = std::make_unique<TypedRows>(store_.connection(), tableName(table), fields, keys,
                                                 RowOrder::Table, /*firstOnly=*/true);
            t.read = true;
        }
    } catch (const SQLite::Exception& e) {
        // A table that cannot be read gives no values; whoever loads the job asks the store for the error.
        store_.noteError(DbError{e.getErrorCode(), e.what()});
        t.rows.reset();
    }
    return t;
}

std::optional<double> StoredJobTables::value(Field field, const FieldAt& row)
{
    const Table table = jobField(field).table;
    Rows& t = open(table);
    if (!t.read || !t.keyed) return std::nullopt;
    if (table == Table::PointLoads) return pointLoad(t, field, row.m, row.p);

    std::optional<std::size_t> r;
    if (table == Table::Jobs) {
        if (t.rows->rowCount() > 0) r = 0;
    } else {
        r = t.rows->firstRowNumbered(0, table == Table::Joints ? row.j : row.m);
    }
    const int at = t.at[static_cast<std::size_t>(field)];
    if (!r || at < 0) return std::nullopt;
    return t.rows->cell(*r, static_cast<std::size_t>(at)).value();
}

std::optional<double> StoredJobTables::pointLoad(Rows& loads, Field field, int m, int p)
{
    if (!haveLastLoad_ || lastM_ != m || lastP_ != p) {
        lastLoad_ = findPointLoad(loads, m, p);
        lastM_ = m;
        lastP_ = p;
        haveLastLoad_ = true;
    }
    const int at = loads.at[static_cast<std::size_t>(field)];
    if (!lastLoad_ || at < 0) return std::nullopt;
    return loadValues_[*lastLoad_ * loadWidth(loads) + static_cast<std::size_t>(at)];
}

std::optional<std::size_t> StoredJobTables::findPointLoad(Rows& loads, int m, int p)
{
    std::int32_t* slot = nullptr;
    if (m >= 0 && m < KeptMembers && p >= 0 && p < LoadSlots) {
        const auto at = static_cast<std::size_t>(m) * LoadSlots + static_cast<std::size_t>(p);
        if (at >= loadSlot_.size()) loadSlot_.resize((static_cast<std::size_t>(m) + 1) * LoadSlots, -1);
        slot = &loadSlot_[at];
        if (*slot == -2) return std::nullopt;
        if (*slot >= 0) return static_cast<std::size_t>(*slot);
    }
    std::optional<std::size_t> found;
    if (loads.along) {
        try {
            found = loadAlong(loads, m, p);
        } catch (const std::exception&) {
            // Not kept: the next search starts the reading again.
            cursorStarted_ = false;
            return std::nullopt;
        }
    } else {
        try {
            loads.rows->read({code_, m, p});
        } catch (const std::exception&) {
            // Not kept: the next search of this load tries again.
            return std::nullopt;
        }
        if (loads.rows->rowCount() > 0) {
            found = loadsFound_;
            keepLoad(loads, 0);
        }
    }
    if (slot) *slot = found ? static_cast<std::int32_t>(*found) : -2;
    return found;
}

void StoredJobTables::keepLoad(const Rows& loads, std::size_t row)
{
    ++loadsFound_;
    for (std::size_t f = 0; f < loadWidth(loads); ++f) loadValues_.push_back(loads.rows->cell(row, f).value());
}

std::size_t StoredJobTables::loadWidth(const Rows& loads)
{
    // The cursor's rows end with their M and P.
    return loads.rows->fieldCount() - (loads.along ? 2 : 0);
}

namespace {

/// Where a stored number falls among the values of a field in the store's order:
/// NULL before every number, texts and blobs after them.
int rank(const StoredCell& cell)
{
    if (cell.kind == StoredCell::Kind::Null) return 0;
    return cell.kind == StoredCell::Kind::Number ? 1 : 2;
}

/// How row's (M, P) stands to the load (m, p): below 0 before it, 0 the load itself, above 0 after.
int compareKey(const StoredCell& storedM, const StoredCell& storedP, int m, int p)
{
    const auto compare = [](const StoredCell& cell, int wanted) {
        if (rank(cell) != 1) return rank(cell) - 1;
        return cell.number < wanted ? -1 : cell.number > wanted ? 1 : 0;
    };
    if (const int byM = compare(storedM, m); byM != 0) return byM;
    return compare(storedP, p);
}

} // namespace

std::optional<std::size_t> StoredJobTables::loadAlong(Rows& loads, int m, int p)
{
    TypedRows& rows = *loads.rows;
    const std::size_t at = rows.fieldCount() - 2;
    // A load before the one asked for last: the loader's next pass reads from the start.
    const bool back = cursorStarted_ && (m < cursorM_ || (m == cursorM_ && p < cursorP_));
    if (!cursorStarted_ || back) {
        rows.start({code_});
        cursorStarted_ = true;
        cursorOnRow_ = rows.next();
    }
    cursorM_ = m;
    cursorP_ = p;
    while (cursorOnRow_ && compareKey(rows.cell(0, at), rows.cell(0, at + 1), m, p) < 0) cursorOnRow_ = rows.next();
    if (!cursorOnRow_ || compareKey(rows.cell(0, at), rows.cell(0, at + 1), m, p) != 0) return std::nullopt;
    const std::size_t found = loadsFound_;
    keepLoad(loads, 0);
    return found;
}

std::optional<double> StoredJobTables::memberOfJob(std::int32_t jobCode, int m, Field field)
{
    if (jobCode == code_ && open(Table::Members).read) return value(field, FieldAt{m});
    // Another job, or members that could not be read whole: the store's search, row by row if need be.
    const auto stored = store_.fieldLookup(Table::Members, jobField(field).column,
                                           "[M]=" + std::to_string(m) + "AND [JOB CODE]=" + std::to_string(jobCode));
    if (!stored) return std::nullopt;
    return numberOf(*stored);
}

} // namespace kestro

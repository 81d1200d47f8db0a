/*
 * Tests TypedRows, which reads chosen fields of a table's rows for given key values and keeps each
 * cell with its stored kind. An in-memory table holds N and Note cells of every SQLite type. The
 * tests check how cells are typed and how a whole number is matched against stored numbers under
 * either row order. They also check that read errors are the same as those of a plain statement.
 */
#include "store/TypedRows.h"

#include "store/SqlValues.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace kestro;

namespace {

/// A table of rows numbered oddly: by whole numbers, reals, texts and NULL.
struct OddTable : ::testing::Test {
    SQLite::Database db{":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE};
    OddTable()
    {
        db.exec(R"sql(CREATE TABLE "Odd rows" ("JOB CODE" INTEGER, N INTEGER, "V(M)" REAL, Note);
            INSERT INTO "Odd rows" VALUES (1, 3, 30, NULL), (1, 'three', 31, 'text'), (1, NULL, 32, x'00ff'),
                (2, 2, 99, NULL), (1, 2.0, 20, ' 12 '), (1, 3, 33, 12), (1, 2, 21, 1.5),
                (1, 70000, 70, '-'), (1, -1, -10, '1e999'), (1, 2.5, 25, '');)sql");
    }
};

} // namespace

TEST_F(OddTable, CellsAreTypedAsTheyAreRead)
{
    // Note is the one field read and JOB CODE the one key. Job 1 has 9 of the 10 rows.
    TypedRows rows(db, "Odd rows", {"Note"}, {"JOB CODE"});
    rows.read({1});
    ASSERT_EQ(rows.rowCount(), 9u);
    // Note of rows 1..9 of job 1, in table order.
    const struct {
        StoredCell::Kind kind;
        std::optional<double> value;
        const char* text;
    } expected[] = {
        {StoredCell::Kind::Null, 0.0, nullptr},          {StoredCell::Kind::Text, std::nullopt, "text"},
        {StoredCell::Kind::Text, std::nullopt, nullptr}, {StoredCell::Kind::Text, 12.0, " 12 "},
        {StoredCell::Kind::Number, 12.0, nullptr},       {StoredCell::Kind::Number, 1.5, nullptr},
        {StoredCell::Kind::Text, std::nullopt, "-"},     {StoredCell::Kind::Text, std::nullopt, "1e999"},
        {StoredCell::Kind::Text, std::nullopt, ""},
    };
    for (std::size_t r = 0; r < rows.rowCount(); ++r) {
        SCOPED_TRACE(r);
        const StoredCell& cell = rows.cell(r, 0);
        EXPECT_EQ(cell.kind, expected[r].kind);
        EXPECT_EQ(cell.value(), expected[r].value);
        if (expected[r].text) {
            EXPECT_EQ(rows.text(cell), expected[r].text);
        }
    }
    EXPECT_EQ(rows.text(rows.cell(2, 0)), std::string("\0\xff", 2)) << "a blob's bytes as they are";

    rows.read({2});
    ASSERT_EQ(rows.rowCount(), 1u) << "each read replaces the rows before";
    EXPECT_EQ(rows.cell(0, 0).kind, StoredCell::Kind::Null);
}

TEST_F(OddTable, FirstRowOfANumberIsTheFirstStoredNumberEqualToIt)
{
    // Only stored numbers match: 'three' and NULL never do, 2.0 is 2, 2.5 is no whole number.
    const struct {
        long long number;
        std::optional<double> value; ///< V(M) of the row found
    } cases[] = {{3, 30.0}, {2, 20.0}, {70000, 70.0}, {-1, -10.0}, {0, std::nullopt}, {4, std::nullopt},
                 {1LL << 40, std::nullopt}};
    // Both row orders must find the same row. For 2, that is the 2.0 row (V 20) rather than the 2
    // row (V 21), and 2.5 matches nothing.
    for (RowOrder order : {RowOrder::Table, RowOrder::FirstField}) {
        TypedRows rows(db, "Odd rows", {"N", "V(M)"}, {"JOB CODE"}, order);
        rows.read({1});
        for (const auto& c : cases) {
            SCOPED_TRACE(c.number);
            const auto r = rows.firstRowNumbered(0, c.number);
            ASSERT_EQ(r.has_value(), c.value.has_value());
            if (r) {
                EXPECT_EQ(rows.cell(*r, 1).value(), c.value);
            }
        }
    }
}

TEST_F(OddTable, ReadErrorsAreTheStatementsOwn)
{
    // abs of the smallest 64-bit integer raises an integer overflow in SQLite, so the view fails
    // to step only where N is 3.
    db.exec(R"sql(CREATE VIEW Overflowing AS SELECT "JOB CODE", N,
                  CASE WHEN N = 3 THEN abs(-9223372036854775807 - 1) ELSE "V(M)" END AS "V(M)" FROM "Odd rows")sql");
    TypedRows rows(db, "Overflowing", {"V(M)"}, {"JOB CODE", "N"});
    SQLite::Statement statement(db, R"sql(SELECT "V(M)" FROM "Overflowing" WHERE "JOB CODE"=? AND "N"=? ORDER BY rowid;)sql");
    // The same searches both ways: a failed read, the read after it (whose reset
    // reports the failure again), then one that succeeds.
    for (long long n : {3, 2, 2}) {
        SCOPED_TRACE(n);
        std::optional<std::pair<int, std::string>> typedError, statementError;
        try {
            rows.read({1, n});
        } catch (const SQLite::Exception& e) {
            typedError.emplace(e.getErrorCode(), e.what());
        }
        try {
            statement.reset();
            statement.bind(1, 1);
            statement.bind(2, static_cast<int64_t>(n));
            while (statement.executeStep()) {
            }
        } catch (const SQLite::Exception& e) {
            statementError.emplace(e.getErrorCode(), e.what());
        }
        EXPECT_EQ(typedError, statementError);
        // A failed read leaves no rows. N=2 gives two rows because 2.0 and 2 both equal 2 in SQL,
        // while job 2's row is excluded by its code.
        EXPECT_EQ(rows.rowCount(), typedError ? 0u : 2u);
    }
    // A missing table throws at construction, before any read.
    EXPECT_THROW(TypedRows(db, "No such table", {"N"}, {}), SQLite::Exception);
}

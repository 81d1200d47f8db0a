#pragma once
// The tabular input view without its window: a grid of texts over which the
// buttons MAIN DETAILS, MEMBERS and POINT LDS write the job's tables.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kestro {

class FrameJob;

/// The grid's cells, addressed (row, column) from 0. It shows at least 2,000
/// rows and grows to every row a table writes, so a job of any size is shown
/// whole; writes outside the columns or beyond every row a job can have are dropped.
class InputGrid {
public:
    static constexpr int Rows = 2000; ///< rows shown at least
    static constexpr int Columns = 30;
    static constexpr int FixedRows = 2;
    static constexpr int FixedColumns = 1;
    /// The heading rows and ten point loads of each of 32,767 members.
    static constexpr int MostRows = FixedRows + 32767 * 10;

    InputGrid() : cells_(static_cast<std::size_t>(Rows) * Columns) {}

    int rows() const { return static_cast<int>(cells_.size() / Columns); }

    const std::string& cell(int row, int column) const;
    /// Writes a cell and makes it the current cell; false outside the grid.
    bool write(int row, int column, std::string text);
    /// Empties the current cell, as every table does before it writes.
    void clearCurrent();
    /// Empties every cell and goes back to the first rows: a table shown after
    /// another keeps none of its rows.
    void clear();
    int currentRow() const { return currentRow_; }
    int currentColumn() const { return currentColumn_; }
    /// The cells that hold text, by (row, column).
    std::map<std::pair<int, int>, std::string> filledCells() const;

private:
    std::vector<std::string> cells_;
    int currentRow_ = FixedRows;
    int currentColumn_ = FixedColumns;
};

/// The three tables of a job in memory, each on a grid emptied first.
class TabularInput {
public:
    explicit TabularInput(const FrameJob& job) : job_(job) {}

    static constexpr const char* Caption = "INPUTS";
    static constexpr int WidthTwips = 8500;
    static constexpr int HeightTwips = 7000;

    /// MAIN DETAILS: name, counts and the job type.
    void showMainDetails();
    /// MEMBERS: one row per member from row 2; section columns for concrete jobs only.
    void showMembers();
    /// POINT LDS: every point load of every member, numbered from 1; a job of
    /// its own cases adds the CASE column and the later cases' point loads.
    void showPointLoads();
    /// JOINTS: each joint's coordinates, support, released restraints and
    /// whether it is a cantilever's free end.
    void showJoints();
    /// CASES: the load cases, the combinations with their factors, and the
    /// uniform loads of the cases after the first.
    void showCases();

    const InputGrid& grid() const { return grid_; }

private:
    const FrameJob& job_;
    InputGrid grid_;
};

} // namespace kestro

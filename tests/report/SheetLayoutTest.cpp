// The calculation sheet on pages, measured in the standard fonts: a long
// table goes on under its header again, no row is cut or lost, long texts
// wrap inside the page, and every page is numbered of the whole.
#include "report/SheetLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace kestro;

namespace {

// Builds one section whose first line holds a 300-letter word with no break between shorter words,
// plus a two-column table of 300 rows. Rows 50, 100, 150, 200, 250 and 300 get a long second cell
// and the rest get a short one. The row numbers 1 to 300 are all different, so the test can tally
// them by text.
CalcSheet longSheet()
{
    CalcSheet sheet;
    sheet.heading = {"KESTRO-7QX", "999", "Chain", "", "", "", "2026-12-14"};
    SheetSection section;
    section.title = "1  Input";
    section.lines.push_back(std::string(40, 'w') + " " + std::string(300, 'x') + " the end of a long line");
    SheetTable table;
    table.caption = "Members";
    table.columns = {{"Member", true}, {"Section", false}};
    for (int r = 1; r <= 300; ++r)
        table.rows.push_back({std::to_string(r), r % 50 == 0 ? "a section of a long name, described at length so that it runs past what the page holds in one line" : "300 x 300"});
    section.tables.push_back(table);
    sheet.sections.push_back(section);
    return sheet;
}

} // namespace

TEST(SheetLayout, ALongTableGoesOnUnderItsHeaderAndEveryRowIsThereOnce)
{
    const CalcSheet sheet = longSheet();
    // The same area goes to the page count and to the layout, so the "of N" that the layout writes
    // matches the count.
    const SheetArea a4{496.06, 756.85};
    // The total is counted first because layOutSheet needs it up front to number each page as
    // "Page n of N".
    const int pages = countSheetPages(sheet, a4, {});
    ASSERT_GT(pages, 3);
    std::map<std::string, int> seen;
    int told = 0;
    // The callback gets pages in order starting at 1. Returning true asks for the next page, and
    // the result is compared with the page count.
    const int laid = layOutSheet(sheet, a4, {}, pages, [&](int page, const SheetPage& items) {
        EXPECT_EQ(page, ++told);
        bool numbered = false, headed = false;
        double lastRowTop = -1;
        for (const SheetItem& item : items) {
            if (item.kind != SheetItem::Text) continue;
            numbered = numbered || item.text == "Page " + std::to_string(page) + " of " + std::to_string(pages);
            headed = headed || (item.text == "Member" && item.font == SheetFont::Bold);
            // The 0.01 allowance absorbs rounding in the measured widths and positions. The long
            // word and the long cells must still wrap inside the width.
            EXPECT_LE(item.x + sheetTextWidth(item.text, item.font), a4.width + 0.01) << item.text;
            EXPECT_LE(item.y + item.h, a4.height + 0.01) << "page " << page << ": " << item.text;
            // Only right-aligned body texts below the first five line spacings are tallied as row
            // numbers. This keeps anything in the top band, such as page numbering, out of the
            // count.
            if (item.right && item.font == SheetFont::Body && item.y > 5 * sheetLineSpacing() - 0.01) {
                ++seen[item.text];
                // lastRowTop is reset for each page, so rows must go strictly downward within a
                // page.
                EXPECT_GT(item.y, lastRowTop) << "rows in order";
                lastRowTop = item.y;
            }
        }
        EXPECT_TRUE(numbered) << page;
        EXPECT_TRUE(headed) << "page " << page << " has the table's header";
        return true;
    });
    EXPECT_EQ(laid, pages);
    // 300 distinct keys, each seen once, means every row appears on exactly one page, with none
    // dropped or repeated.
    ASSERT_EQ(seen.size(), 300U);
    for (const auto& [row, count] : seen) EXPECT_EQ(count, 1) << row;
}

// The callback returns false after page 2, so layout stops there. The result is 0 rather than a
// page count, even though 9 pages were announced.
TEST(SheetLayout, TheWritingCanBeGivenUpAfterAnyPage)
{
    const CalcSheet sheet = longSheet();
    int told = 0;
    EXPECT_EQ(layOutSheet(sheet, {496.06, 756.85}, {}, 9, [&](int page, const SheetPage&) {
                  ++told;
                  return page < 2;
              }),
              0);
    EXPECT_EQ(told, 2);
}

#pragma once
// The calculation sheet laid out on pages, without a device: every text,
// rule and frame at its place in points from the top left of the page's text
// area, measured in the standard Helvetica fonts. The program's own PDF
// writer and a printer paint the same pages from it.
#include "report/CalcSheet.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestro {

/// The text area of a page, points.
struct SheetArea {
    double width, height;
};

/// The sheet's letters: body and bold 8 points, section titles bold 11.
enum class SheetFont : std::uint8_t { Body, Bold, Title };
double sheetFontSize(SheetFont font);
bool sheetFontBold(SheetFont font);
/// Lines of body text stand this far apart, points.
double sheetLineSpacing();
/// The width of a (UTF-8) text in the font, points.
double sheetTextWidth(std::string_view text, SheetFont font);

struct SheetItem {
    enum Kind : std::uint8_t {
        Text,           ///< one line, left or right in its box
        Rule,           ///< a table's grey rule along the box's top
        TitleRule,      ///< the title block's black rule
        FigureFrame,    ///< a grey frame round a figure
        AttentionFrame, ///< the red frame of "Needs attention"
        Figure,         ///< the drawing of plot, fitted into the box
    };
    Kind kind = Text;
    SheetFont font = SheetFont::Body;
    bool right = false;
    int plot = 0;
    double x = 0, y = 0, w = 0, h = 0;
    std::string text;
};
using SheetPage = std::vector<SheetItem>;

/// The height of a figure of the plot as wide as `width` and at most `most`
/// high (points); none leaves the figure out.
using SheetFigureHeight = std::function<std::optional<double>(int plot, double width, double most)>;

/// Lays the sheet out in the area, handing each page to take (1-based, with
/// its title block saying "Page n of pages") as it is complete; take may stop
/// it by returning false. Returns the number of pages, or 0 when stopped.
/// onFigure, where given, is told of each figure's box as it is placed, also
/// when the pages are only counted.
int layOutSheet(const CalcSheet& sheet, SheetArea area, const SheetFigureHeight& figureHeight, int pages,
                const std::function<bool(int page, const SheetPage& items)>& take,
                const std::function<void(const SheetItem& figure)>& onFigure = {});

/// The pages the sheet takes in the area.
int countSheetPages(const CalcSheet& sheet, SheetArea area, const SheetFigureHeight& figureHeight);

} // namespace kestro

#pragma once
// The calculation sheet written as a PDF file by the program itself, page by
// page, in the standard Helvetica fonts (nothing embedded): tens of thousands
// of table rows take a fraction of a second. The figures are drawn into the
// pages' content by whoever can draw them.
#include "report/SheetLayout.h"

#include <cstdio>
#include <functional>
#include <string>

namespace kestro {

/// A box on a page, points from the page's top left.
struct SheetBox {
    double left, top, width, height;
};

struct SheetPdfFigures {
    SheetFigureHeight height;
    /// Appends the PDF operators that draw the plot fitted into the box of a
    /// page `pageHeight` points high (PDF's y runs up from its foot); returns
    /// its scale in words ("1:100").
    std::function<std::string(std::string& content, int plot, const SheetBox& box, double pageHeight)> draw;
};

/// Whether every text of the sheet shows in the standard fonts (Latin-1).
bool sheetFitsStandardFonts(const CalcSheet& sheet);

/// Writes the sheet (which sheetFitsStandardFonts) on pages of the paper's
/// size (points) with margins of 20 mm on the left and 15 mm elsewhere.
/// onPage is told of each page before it is written and may give the writing
/// up. Returns an error text, empty on success.
std::string writeSheetPdf(std::FILE* file, const CalcSheet& sheet, double paperWidth, double paperHeight,
                          const SheetPdfFigures& figures, const std::function<bool(int page, int pages)>& onPage = {});

/// The text area of the paper inside those margins.
SheetArea sheetAreaOf(double paperWidth, double paperHeight);

} // namespace kestro

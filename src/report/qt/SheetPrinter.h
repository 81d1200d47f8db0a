#pragma once
// The calculation sheet on pages: a title block on every page, the sections
// one after another, tables broken only between rows with their headers
// repeated, numbers right-aligned.
#include "report/CalcSheet.h"
#include "report/SheetPdf.h"

#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QPagedPaintDevice;
class QPainter;

namespace kestro {

/// The sheet's figures, painted by whoever can draw them (the drawings lie
/// above this layer); a sheet without them leaves its figures out.
struct SheetFigures {
    /// The height a plot's picture takes when it may take `most` (device
    /// units, on paper of dotsPerMm); none: the figure is left out.
    std::function<std::optional<double>(int plot, const QSizeF& most, double dotsPerMm)> height;
    /// Paints the plot fitted into box; returns its scale in words ("1:100").
    std::function<std::string(QPainter& painter, int plot, const QRectF& box)> paint;
    /// Appends the PDF operators of the plot fitted into the box (points from
    /// the top left of a page pageHeight high); returns its scale in words.
    std::function<std::string(std::string& content, int plot, const SheetBox& box, double pageHeight)> pdf;

    /// Figures from any object that answers height(plot, most, dotsPerMm),
    /// paint(painter, plot, box) and drawPdf(content, plot, left, top, width, height, pageHeight).
    template <class Pictures>
    static SheetFigures of(const Pictures& pictures)
    {
        return {[&pictures](int plot, const QSizeF& most, double dotsPerMm) {
                    return pictures.height(plot, most, dotsPerMm);
                },
                [&pictures](QPainter& painter, int plot, const QRectF& box) {
                    return pictures.paint(painter, plot, box);
                },
                [&pictures](std::string& content, int plot, const SheetBox& box, double pageHeight) {
                    return pictures.drawPdf(content, plot, box.left, box.top, box.width, box.height, pageHeight);
                }};
    }
};

/// Told of each page before it is painted (1-based, of pages); false gives the sheet up.
using SheetProgress = std::function<bool(int page, int pages)>;

/// Lays the sheet out on the device's pages; false when painting cannot start
/// or onPage gave it up.
bool paintCalcSheet(QPagedPaintDevice& device, const CalcSheet& sheet, const SheetFigures& figures = {},
                    const SheetProgress& onPage = {});

/// The sheet as a PDF file, written whole or not at all, portrait on the paper
/// given: by the program's own writer where its texts are Latin-1, else
/// painted by Qt with fonts of their own; the same pages either way.
/// Returns an error text, empty on success.
std::string writeCalcSheetPdf(const std::string& path, const CalcSheet& sheet,
                              QPageSize::PageSizeId paper = QPageSize::A4, const SheetFigures& figures = {});

} // namespace kestro

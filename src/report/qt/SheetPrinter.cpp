/*
 * Puts the calculation sheet on pages in two ways. paintCalcSheet converts the layout's points
 * into the device's dots. It counts the pages first, so each page's callback knows the total, then
 * paints every laid-out item with a QPainter. writeCalcSheetPdf chooses the program's own PDF
 * writer when every text fits the standard fonts, and otherwise a QPdfWriter painted by
 * paintCalcSheet. Either way it writes to the temporary path that writeOutputFile hands it.
 */
#include "report/qt/SheetPrinter.h"

#include "dialogs/qt/CheckedFile.h"
#include "dialogs/qt/ReportPrinter.h"
#include "model/OutputFile.h"

#include <QFontInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace kestro {
namespace {

/// The sheet's fonts as the printer has them: measured as Helvetica, whose
/// widths the layout takes, and a little smaller where another face stands
/// in for it, so that a text stays inside its cell.
QFont printerFont(SheetFont font, double pointsToDevice)
{
    QFont f("Helvetica");
    f.setBold(sheetFontBold(font));
    // Where the font system substitutes another face, the size is cut to 88%. For example, a
    // 9-point size at 300 dpi (k ≈ 4.17) becomes lround(9·0.88·4.17) = 33 pixels instead of 38,
    // and never less than 1.
    const bool standIn = !QFontInfo(f).exactMatch();
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(sheetFontSize(font) * (standIn ? 0.88 : 1.0) * pointsToDevice))));
    return f;
}

} // namespace

bool paintCalcSheet(QPagedPaintDevice& device, const CalcSheet& sheet, const SheetFigures& figures,
                    const SheetProgress& onPage)
{
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // The layout is in points; the device's units are its dots.
    const double k = device.logicalDpiX() / 72.0;
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    // Dividing by k gives the device's page in points, the units the layout works in.
    const SheetArea area{device.width() / k, device.height() / k};
    SheetFigureHeight figureHeight;
    // Heights are offered only when a figure can also be painted; otherwise figureHeight stays
    // empty.
    if (figures.height && figures.paint)
        figureHeight = [&](int plot, double width, double most) -> std::optional<double> {
            // Converts the layout's points to dots for the callback, and its answer back to
            // points.
            const auto h = figures.height(plot, QSizeF(width * k, most * k), dotsPerMm);
            if (!h) return std::nullopt;
            return *h / k;
        };
    // A text item's font value indexes this array directly, so its order must follow SheetFont's.
    const QFont fonts[] = {printerFont(SheetFont::Body, k), printerFont(SheetFont::Bold, k),
                           printerFont(SheetFont::Title, k)};
    const double line = sheetLineSpacing() * k;
    // Counting first lets onPage report the total before any page is painted.
    const int pages = countSheetPages(sheet, area, figureHeight);
    const int painted = layOutSheet(sheet, area, figureHeight, pages, [&](int page, const SheetPage& items) {
        if (onPage && !onPage(page, pages)) return false;
        // begin() already opened the first page; only later pages ask for a new one.
        if (page > 1) device.newPage();
        for (const SheetItem& item : items) {
            const QRectF rect(item.x * k, item.y * k, item.w * k, item.h * k);
            switch (item.kind) {
            case SheetItem::Text:
                painter.setFont(fonts[static_cast<int>(item.font)]);
                painter.drawText(rect, (item.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop,
                                 QString::fromStdString(item.text));
                break;
            case SheetItem::Rule:
            case SheetItem::TitleRule:
                // A plain rule is a cosmetic grey line (width 0); a title rule is black and half a
                // point wide.
                painter.setPen(item.kind == SheetItem::Rule ? QPen(Qt::gray, 0) : QPen(Qt::black, 0.5 * k));
                painter.drawLine(rect.topLeft(), rect.topRight());
                // The pen goes back to black so that the next text and lines draw in black.
                painter.setPen(Qt::black);
                break;
            case SheetItem::FigureFrame:
            case SheetItem::AttentionFrame:
                // A figure's frame is grey; the attention box red.
                painter.setPen(item.kind == SheetItem::FigureFrame ? QPen(Qt::gray, line / 12)
                                                                     : QPen(QColor(160, 0, 0), line / 8));
                painter.drawRect(rect);
                painter.setPen(Qt::black);
                break;
            case SheetItem::Figure: {
                // The clip is the box widened by one line spacing on each side, so a drawing may
                // stray that far past its box but no further.
                const QRectF frame = rect.adjusted(-line, -line, line, line);
                painter.save();
                painter.setClipRect(frame);
                const std::string scale = figures.paint(painter, item.plot, rect);
                painter.restore();
                painter.setFont(fonts[0]);
                painter.setPen(Qt::black);
                // The scale sits right-aligned at the frame's top, inset by a third of a line at
                // the sides and a sixth at the top.
                painter.drawText(frame.adjusted(line / 3, line / 6, -line / 3, 0), Qt::AlignRight | Qt::AlignTop,
                                 QString::fromStdString(scale));
                break;
            }
            }
        }
        return true;
    });
    painter.end();
    // Success needs at least one painted page.
    return painted > 0;
}

namespace {

std::string writeOwnSheetPdf(const std::string& path, const CalcSheet& sheet, QPageSize::PageSizeId paper,
                             const SheetFigures& figures)
{
    // The paper in points, the units writeSheetPdf takes.
    const QSizeF points = QPageSize(paper).size(QPageSize::Point);
    SheetPdfFigures pdfFigures;
    if (figures.height && figures.pdf) {
        pdfFigures.height = [&](int plot, double width, double most) {
            // At 72/25.4 points per millimetre, the height callback works in points directly.
            return figures.height(plot, QSizeF(width, most), 72 / 25.4);
        };
        pdfFigures.draw = figures.pdf;
    }
    return writeOutputFile(path, [&](const std::string& temporary) -> std::string {
        const std::string cannot = "the file " + path + " could not be written";
        // The unique_ptr closes the file on every early return.
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(temporary.c_str(), "wb"), &std::fclose);
        if (!file) return cannot + ": " + std::strerror(errno);
        const std::string error = writeSheetPdf(file.get(), sheet, points.width(), points.height(), pdfFigures);
        if (!error.empty()) return cannot + ": " + error;
        // Buffered writes can fail only at the flush or the close, so both are checked. release()
        // hands the handle over so it is not closed a second time.
        const bool flushed = std::fflush(file.get()) == 0;
        const bool closed = std::fclose(file.release()) == 0;
        return flushed && closed ? std::string() : cannot + " whole";
    });
}

} // namespace

std::string writeCalcSheetPdf(const std::string& path, const CalcSheet& sheet, QPageSize::PageSizeId paper,
                              const SheetFigures& figures)
{
    // Latin-1 sheets go to the program's own writer; any other sheet is painted by Qt, which
    // brings fonts of its own.
    if (sheetFitsStandardFonts(sheet)) return writeOwnSheetPdf(path, sheet, paper, figures);
    return writeOutputFile(path, [&](const std::string& temporary) -> std::string {
        CheckedFile file(temporary);
        if (!file.openForWriting()) return "the file " + path + " could not be written";
        {
            QPdfWriter pdf(&file);
            pdf.setTitle(QString::fromStdString("Calculation sheet: " + sheet.heading.jobName));
            pdf.setCreator(QString::fromStdString(sheet.heading.program));
            // The report's page layout is kept, and only its paper is replaced.
            QPageLayout layout = reportPageLayout();
            layout.setPageSize(QPageSize(paper));
            pdf.setPageLayout(layout);
            // With no progress callback, false here means painting could not start or no page was
            // painted.
            if (!paintCalcSheet(pdf, sheet, figures)) return "the file " + path + " could not be written";
        }
        return file.finish() ? std::string() : "the file " + path + " could not be written whole";
    });
}

} // namespace kestro

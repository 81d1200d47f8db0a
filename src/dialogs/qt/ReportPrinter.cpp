/*
 * Lays the report text out on A4 pages for a PDF file or a printer. A PDF whose text and header
 * are all Latin-1 is written by writeTextPagesPdf in the standard font. Any other is painted by
 * printReportText through QPdfWriter into a CheckedFile, which tells whether every byte arrived.
 * Each file goes to a temporary through writeOutputFile, and an error text returned to it marks
 * the writing failed. Printing adds a progress box whose Cancel gives the painting up between
 * pages.
 */
#include "dialogs/qt/ReportPrinter.h"

#include "dialogs/LineWrap.h"

#include "dialogs/TextPagesPdf.h"
#include "dialogs/qt/CheckedFile.h"
#include "model/OutputFile.h"

#include <QCoreApplication>
#include <QDate>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QStringList>

namespace kestro {

bool printReportText(QPagedPaintDevice& device, const QString& text, const PrintHeading& heading,
                     const PageProgress& onPage)
{
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // The lines and columns of the PDF writer's pages, so that a print has its
    // pages: the 9 pt font is made smaller where a page would not hold them.
    const TextPageGeometry geometry = textPageGeometry();
    const int perPage = geometry.linesPerPage, columns = geometry.columns;
    const QRectF page(0, 0, device.width(), device.height());
    // The page takes perPage lines and four more: two for the header and its rule, one spare, one
    // for the footer. With 64 lines on a page 6800 units high, a line is 100 units.
    const double line = page.height() / (perPage + 4);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(9);
    {
        const QFontMetricsF nine(font, &device);
        // fit is capped at 1, so the font only shrinks. Where 'M' times columns is 1.25 times the
        // page's width, fit is 0.8 and the font 7.2 pt.
        const double fit = std::min({1.0, page.width() / (nine.horizontalAdvance('M') * columns),
                                     line / nine.lineSpacing()});
        if (fit < 1) font.setPointSizeF(9 * fit);
    }
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    const double top = line * 2;

    // Long lines wrap at the page's width rather than run off it.
    QStringList lines;
    for (const QString& raw : text.split('\n')) {
        QString rest = raw;
        // Carriage returns go, so CRLF text lays out as LF text does.
        rest.remove('\r');
        // Cut at blanks, never inside a word that fits a line.
        for (const auto& [from, count] :
             wrapAtBlanks(static_cast<std::size_t>(rest.size()), static_cast<std::size_t>(columns),
                          [&rest](std::size_t i) { return rest.at(static_cast<qsizetype>(i)) == QLatin1Char(' '); }))
            lines << rest.mid(static_cast<qsizetype>(from), static_cast<qsizetype>(count));
    }
    const QString date = heading.date.isEmpty() ? QDate::currentDate().toString(Qt::ISODate) : heading.date;
    // Ceiling division, at least one page: no lines give 1 page, and 130 lines at 64 a page give
    // 3.
    const int pages = std::max<int>(1, (static_cast<int>(lines.size()) + perPage - 1) / perPage);
    for (int p = 0; p < pages; ++p) {
        // Asked before each page is painted; giving up still ends the painter before returning
        // false.
        if (onPage && !onPage(p + 1, pages)) {
            painter.end();
            return false;
        }
        // The device opens on its first page; only the later pages need newPage.
        if (p > 0) device.newPage();
        painter.drawText(QRectF(0, 0, page.width(), line), Qt::AlignLeft, heading.jobName);
        painter.drawText(QRectF(0, 0, page.width(), line), Qt::AlignRight, date);
        painter.drawLine(QPointF(0, line * 1.3), QPointF(page.width(), line * 1.3));
        for (int i = 0; i < perPage; ++i) {
            const int index = p * perPage + i;
            if (index >= lines.size()) break;
            // A point is the text's baseline, so the ascent puts the line's top at its slot.
            painter.drawText(QPointF(0, top + line * i + metrics.ascent()), lines[index]);
        }
        painter.drawText(QRectF(0, page.height() - line, page.width(), line), Qt::AlignHCenter,
                         QString("Page %1 of %2").arg(p + 1).arg(pages));
    }
    return painter.end();
}

namespace {

/// The pages in the standard font, written straight to the file.
std::string writeStandardFontPdf(const std::string& temporary, const std::string& text, const TextPagesHeading& heading)
{
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return "cannot open";
    std::string error = writeTextPagesPdf(file, text, heading);
    // A failed close counts only where the writing had no error of its own, so the first error is
    // the one returned.
    if (std::fclose(file) != 0 && error.empty()) error = "cannot write";
    return error;
}

} // namespace

bool writeReportPdf(const QString& path, const QString& text, const PrintHeading& heading)
{
    // toStdString gives UTF-8, which writeUtf8ReportPdf takes.
    return writeUtf8ReportPdf(path, text.toStdString(), heading);
}

bool writeUtf8ReportPdf(const QString& path, const std::string& utf8, const PrintHeading& heading)
{
    // The text and its header in Latin-1 need no font of their own: far faster than painting.
    const QString date = heading.date.isEmpty() ? QDate::currentDate().toString(Qt::ISODate) : heading.date;
    const TextPagesHeading standard{heading.jobName.toStdString(), date.toStdString()};
    // The header's job name and date are checked too, since they are written in the same font.
    if (fitsStandardFont(utf8) && fitsStandardFont(standard.jobName) && fitsStandardFont(standard.date))
        return writeOutputFile(path.toStdString(), [&](const std::string& temporary) {
                   return writeStandardFontPdf(temporary, utf8, standard);
               }).empty();
    const QString text = QString::fromStdString(utf8);
    const std::string error = writeOutputFile(path.toStdString(), [&](const std::string& temporary) -> std::string {
        CheckedFile file(temporary);
        if (!file.openForWriting()) return "cannot open";
        {
            // The writer lives in this scope so that it is gone before the file is finished and
            // closed.
            QPdfWriter pdf(&file);
            pdf.setTitle(heading.jobName);
            pdf.setCreator("KESTRO-7QX");
            pdf.setPageLayout(reportPageLayout());
            if (!printReportText(pdf, text, heading)) return "cannot paint";
        }
        // Every page must have reached the file.
        return file.finish() ? std::string() : "cannot write";
    });
    return error.empty();
}

QPageLayout reportPageLayout()
{
    // Margins in the order left, top, right, bottom.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 15, 15, 15),
                       QPageLayout::Millimeter);
}

bool paintThroughTemporary(QPrinter& printer, const std::function<bool()>& paint)
{
    const QString target = printer.outputFileName();
    // A printer with no output file prints to paper and is painted directly.
    if (target.isEmpty()) return paint();
    bool painted = false;
    const std::string error = writeOutputFile(target.toStdString(), [&](const std::string& temporary) -> std::string {
        // The printer paints into the temporary; the engineer's name is restored afterwards for
        // the next print.
        printer.setOutputFileName(QString::fromStdString(temporary));
        painted = paint();
        // A false paint hands writeOutputFile an error, so the temporary does not take the chosen
        // name.
        return painted ? std::string() : "the printing was given up";
    });
    printer.setOutputFileName(target);
    return painted && error.empty();
}

PrintOutcome printReportWithDialog(QPrinter& printer, const QString& text, const PrintHeading& heading, QWidget* parent)
{
    // The PDF file's paper and margins unless the engineer chooses others.
    printer.setPageLayout(reportPageLayout());
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted) return PrintOutcome::NotStarted;
    const bool printed = paintWithProgress(printer, "Printing the report…", parent, [&](const PageProgress& onPage) {
        return printReportText(printer, text, heading, onPage);
    });
    // A failed painting reports Cancelled, as a cancelled one does.
    return printed ? PrintOutcome::Printed : PrintOutcome::Cancelled;
}

bool paintWithProgress(QPrinter& printer, const QString& label, QWidget* parent,
                       const std::function<bool(const PageProgress& onPage)>& paint)
{
    // Thousands of pages take seconds: the window shows how far it is and can stop it.
    QProgressDialog progress(label, "Cancel", 0, 1, parent);
    progress.setWindowTitle("Printing");
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    return paintThroughTemporary(printer, [&] {
        const bool whole = paint([&progress](int page, int pages) {
            progress.setMaximum(pages);
            // The value is the pages done: page 1 of 3 shows 0 of 3.
            progress.setValue(page - 1);
            // Lets the box appear and its Cancel be pressed while the painting goes on.
            QCoreApplication::processEvents();
            return !progress.wasCanceled();
        });
        // Only a cancelled painting aborts the print job; one that failed on its own is left as
        // the printer has it.
        if (!whole && progress.wasCanceled()) printer.abort();
        return whole;
    });
}

} // namespace kestro

#pragma once
// The report text on printed pages: a monospaced font, the job's name and the
// date in a header, page numbers below. One call, one print job.
#include <QPageLayout>
#include <QString>

#include <functional>
#include <string>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace kestro {

struct PrintHeading {
    QString jobName;
    QString date; ///< as printed; today when empty
};

/// Told of each page before it is painted (1-based, of pages); false gives the printing up.
using PageProgress = std::function<bool(int page, int pages)>;

/// Lays the text out on the device's pages; false when painting cannot start
/// or onPage gave it up. An empty text prints one empty page with its header.
bool printReportText(QPagedPaintDevice& device, const QString& text, const PrintHeading& heading,
                     const PageProgress& onPage = {});

/// The same pages into a PDF file.
bool writeReportPdf(const QString& path, const QString& text, const PrintHeading& heading);
/// The same for a UTF-8 text, without a copy of it as long as it needs no font of its own.
bool writeUtf8ReportPdf(const QString& path, const std::string& utf8, const PrintHeading& heading);

enum class PrintOutcome {
    NotStarted, ///< the print dialog was closed: nothing happened
    Printed,
    Cancelled,  ///< stopped in its progress box, or failed: no file is left under the chosen name
};

/// A4 portrait with margins of 20 mm on the left and 15 mm elsewhere: the
/// paper of the report's and the sheet's PDF files and the print's first offer.
QPageLayout reportPageLayout();

/// Paints onto the printer. Where it prints to a file, the pages go to a
/// temporary that takes the chosen name only when paint() succeeds: a printing
/// cancelled or failed leaves no file there, or the earlier one untouched.
bool paintThroughTemporary(QPrinter& printer, const std::function<bool()>& paint);

/// Paints onto the printer as paintThroughTemporary does, with a progress box
/// (shown after half a second) whose Cancel stops the painting; `paint` is
/// given what to tell of each page. False when given up or failed.
bool paintWithProgress(QPrinter& printer, const QString& label, QWidget* parent,
                       const std::function<bool(const PageProgress& onPage)>& paint);

/// The print dialog (collate and print to file offered), then the pages on the
/// printer it leaves chosen; without a printer the dialog offers a PDF file.
/// Cancelling the dialog prints nothing. A long report shows its progress
/// with a Cancel button that stops the printing.
PrintOutcome printReportWithDialog(QPrinter& printer, const QString& text, const PrintHeading& heading,
                                   QWidget* parent);

} // namespace kestro

/*
 * Exercises report and calculation-sheet printing to PDF, both through the main window's print
 * buttons and by calling the printing functions directly. The window tests replace the printPages
 * or printSheetPages hook with a lambda that records what would be printed and writes it with
 * writeReportPdf or writeCalcSheetPdf into the fixture's temporary folder. They then read the
 * status line and the first bytes of the file. The direct tests build a 400-line report and check
 * the page count in the PDF bytes, the font chosen for Latin and non-Latin text, and the per-page
 * progress callback with its power to stop printing. They also check that a cancelled print to a
 * file leaves the target as it was.
 */
#include "MainWindowFixture.h"
#include "PdfInspection.h"

#include "dialogs/qt/ReportPrinter.h"
#include "report/qt/SheetPrinter.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kestro;

namespace {

// Returns the first five bytes of the file, which is enough to compare with the PDF signature
// "%PDF-". A file that cannot be opened gives an empty array, so the comparison fails instead of
// throwing.
QByteArray head(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.read(5);
}

// The main window fixture, built with its shown flag false.
struct PrintingWindow : test::MainWindowFixture {
    PrintingWindow() : MainWindowFixture(/*shown=*/false) {}
};

TEST_F(PrintingWindow, EachPrintIsItsOwnPdfWithTheReportText)
{
    std::vector<QString> printed;
    window->printPages = [&](const QString& text, const PrintHeading& heading) -> std::optional<QString> {
        // The file name comes from the count before the push, so the first print goes to
        // print0.pdf and the second to print1.pdf.
        const QString path = QString::fromStdString(folder.file("print" + std::to_string(printed.size()) + ".pdf"));
        printed.push_back(text);
        if (!writeReportPdf(path, text, heading)) return std::nullopt;
        return path;
    };
    // The job is chosen and calculated before printing, so the printed text carries the analysis
    // results heading checked below.
    chooseJob(0);
    window->button("Calculate &Selected Job")->click();
    window->button("PRINT")->click();
    window->button("PRINT")->click();

    ASSERT_EQ(printed.size(), 2u);
    EXPECT_TRUE(printed[0].contains("ANALYSIS RESULTS TO APPEAR BELOW"));
    // Printing twice with no new calculation gives the same text both times.
    EXPECT_EQ(printed[0], printed[1]);
    EXPECT_TRUE(dialogs->messages.empty()) << "the status line tells of the printing, no box";
    // The status line names the last file written, print1.pdf.
    EXPECT_EQ(dialogs->status(), "Printed to " + folder.file("print1.pdf"));
    for (const char* name : {"print0.pdf", "print1.pdf"})
        EXPECT_EQ(head(QString::fromStdString(folder.file(name))), "%PDF-") << name;
}

TEST(ReportPrinting, ManyLinesMakeSeveralPagesAndAnEmptyReportOne)
{
    test::TempFolder folder;
    QString text;
    for (int i = 0; i < 400; ++i) text += QString("LINE %1 OF THE REPORT\n").arg(i);
    const QString longPath = QString::fromStdString(folder.file("long.pdf"));
    const QString emptyPath = QString::fromStdString(folder.file("empty.pdf"));
    ASSERT_TRUE(writeReportPdf(longPath, text, {"Job", "2026-01-01"}));
    ASSERT_TRUE(writeReportPdf(emptyPath, "", {"Job", "2026-01-01"}));
    QFile a(longPath), b(emptyPath);
    a.open(QIODevice::ReadOnly);
    b.open(QIODevice::ReadOnly);
    const QByteArray longPdf = a.readAll(), emptyPdf = b.readAll();
    // Matching "/Type /Page" only when a newline, carriage return or space follows counts page
    // objects and not the "/Type /Pages" tree node, whose name goes on with "s".
    EXPECT_GT(longPdf.count("/Type /Page\n") + longPdf.count("/Type /Page\r") + longPdf.count("/Type /Page "), 1);
    // Text with no lines still gives exactly one page.
    EXPECT_EQ(emptyPdf.count("/Type /Page\n") + emptyPdf.count("/Type /Page\r") + emptyPdf.count("/Type /Page "), 1);
}

TEST(ReportPrinting, LatinTextIsWrittenInTheStandardFontAndOtherTextPaintedWithItsOwn)
{
    test::TempFolder folder;
    const QString latin = QString::fromStdString(folder.file("latin.pdf"));
    const QString greek = QString::fromStdString(folder.file("greek.pdf"));
    // Both files hold the same body. Only the heading of the second carries a Greek capital omega,
    // and that is enough to keep the standard Courier font out of that file.
    ASSERT_TRUE(writeReportPdf(latin, "MOMENT 1.5 kNm\n", {"Portal", "2026-01-01"}));
    ASSERT_TRUE(writeReportPdf(greek, "MOMENT 1.5 kNm\n", {QString::fromUtf8("Portal \u03A9"), "2026-01-01"}));
    QFile a(latin), b(greek);
    a.open(QIODevice::ReadOnly);
    b.open(QIODevice::ReadOnly);
    EXPECT_TRUE(a.readAll().contains("/BaseFont /Courier"));
    EXPECT_FALSE(b.readAll().contains("/BaseFont /Courier"));
    for (const QString& path : {latin, greek}) {
        // pdfText may give no value, and then the content checks are skipped so only the font
        // checks above apply.
        if (const auto text = test::pdfText(path.toStdString())) {
            EXPECT_TRUE(text->contains("MOMENT 1.5 kNm")) << text->toStdString();
        }
    }
    if (const auto text = test::pdfText(greek.toStdString())) {
        EXPECT_TRUE(text->contains(QString::fromUtf8("\u03A9")));
    }
}

TEST(ReportPrinting, ProgressIsToldOfEachPageAndCanGiveThePrintingUp)
{
    QString text;
    for (int i = 0; i < 400; ++i) text += QString("LINE %1 OF THE REPORT\n").arg(i);
    std::vector<std::pair<int, int>> told;
    {
        // The inner scope ends this writer and its buffer before the second run below declares
        // another writer named pdf.
        QBuffer all;
        all.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&all);
        EXPECT_TRUE(printReportText(pdf, text, {"Job", "2026-01-01"}, [&](int page, int pages) {
            told.emplace_back(page, pages);
            return true;
        }));
    }
    ASSERT_GT(told.size(), 1u);
    // Each call reports a 1-based page number and the same total, so with n calls the i-th holds
    // (i + 1, n).
    for (std::size_t i = 0; i < told.size(); ++i)
        EXPECT_EQ(told[i], std::make_pair(static_cast<int>(i + 1), static_cast<int>(told.size())));

    int asked = 0;
    QBuffer some;
    some.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&some);
    // The callback approves page 1 and refuses page 2, so printing stops after the second call and
    // reports failure. asked counts exactly those two calls.
    EXPECT_FALSE(printReportText(pdf, text, {"Job", "2026-01-01"}, [&](int page, int) {
        ++asked;
        return page < 2;
    }));
    EXPECT_EQ(asked, 2);
}

TEST_F(PrintingWindow, TheCalculationSheetOfTheCalculatedJobIsPrinted)
{
    std::vector<CalcSheet> printed;
    const std::string path = folder.file("sheet.pdf");
    // Answers the heading question without a dialog. It sets only the project and returns true so
    // printing goes on.
    window->askSheetPeople = [](SheetHeading& heading) {
        heading.project = "Depot";
        return true;
    };
    window->printSheetPages = [&](const CalcSheet& sheet, const SheetFigures& figures) -> std::optional<QString> {
        printed.push_back(sheet);
        // writeCalcSheetPdf signals success with an empty result; anything else makes the hook
        // return no path.
        if (!writeCalcSheetPdf(path, sheet, QPageSize::A4, figures).empty()) return std::nullopt;
        return QString::fromStdString(path);
    };
    chooseJob(0);
    // Before a calculation there is no sheet: the button only shows a message, and the hook is
    // never called.
    window->button("Calculation S&heet")->click();
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(dialogs->messages, std::vector<std::string>{"Calculate the job first"});

    window->button("Calculate &Selected Job")->click();
    window->button("Calculation S&heet")->click();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].heading.jobCode, "217");
    EXPECT_EQ(printed[0].heading.project, "Depot");
    // rfind with a start of 0 tests that the program name begins with the given prefix.
    EXPECT_EQ(printed[0].heading.program.rfind("KESTRO-7QX ", 0), 0u);
    EXPECT_EQ(dialogs->status(), "Printed to " + path);
    EXPECT_EQ(head(QString::fromStdString(path)), "%PDF-");
}

} // namespace

// Printing to a file that is cancelled half way leaves nothing under the chosen
// name (or the earlier file as it was); a whole printing replaces it.
TEST(ReportPrinting, CancelledPrintToFileLeavesNoFile)
{
    test::TempFolder folder;
    QString text;
    for (int i = 0; i < 400; ++i) text += QString("LINE %1 OF THE REPORT\n").arg(i);
    // The same check runs twice: once with no file under the name, and once with an earlier file
    // whose known bytes must survive the cancelled print.
    for (const bool earlier : {false, true}) {
        const QString path = QString::fromStdString(folder.file(earlier ? "earlier.pdf" : "new.pdf"));
        if (earlier) {
            // The QFile closes at the end of this block, so the earlier bytes are on disk before
            // printing starts.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("an earlier report");
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        const bool printed = paintThroughTemporary(printer, [&] {
            return printReportText(printer, text, {"Job", "2026-01-01"}, [&](int page, int) {
                // Aborting the printer at page 3 and refusing that page makes the painting fail
                // part way, after two pages were produced.
                if (page == 3) printer.abort();
                return page < 3;
            });
        });
        EXPECT_FALSE(printed);
        EXPECT_EQ(printer.outputFileName(), path) << "the printer keeps the chosen name";
        if (earlier) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), "an earlier report");
        } else {
            EXPECT_FALSE(QFile::exists(path));
        }
        // No *.part* file is left in the folder, so the temporary written during the cancelled
        // print is gone as well.
        EXPECT_EQ(QDir(QString::fromStdString(folder.path().string())).entryList({"*.part*"}, QDir::Files).size(), 0);

        // The same printer, used again after the abort, prints the whole report and replaces the
        // file under the chosen name.
        EXPECT_TRUE(paintThroughTemporary(printer, [&] { return printReportText(printer, text, {"Job", "2026-01-01"}); }));
        EXPECT_EQ(head(path), "%PDF-");
    }
}

// The calculation sheet on pages: a large frame runs over several pages, each
// headed "Page n of m"; A3 takes fewer pages than A4; the frame and its
// diagrams are drawn on it.
#include "PdfInspection.h"

#include "dialogs/ScriptedDialogs.h"
#include "dialogs/qt/ReportPrinter.h"
#include "drawing/qt/DrawingSheet.h"
#include "model/FrameJob.h"
#include "report/qt/SheetPrinter.h"
#include "session/ProgramSession.h"
#include "support/FrameBuilder.h"
#include "support/TestStore.h"

#include <QFile>
#include <QPrinter>
#include <gtest/gtest.h>

#include <functional>

using namespace kestro;
using kestro::test::pagesOf;

TEST(CalcSheetPdf, ALargeFrameRunsOverPagesAndA3TakesFewer)
{
    test::TempFolder folder;
    FrameJob job;
    // A chain of 200 members, with no exact check passed to calcSheet, makes a sheet that runs
    // over several pages.
    test::buildChain(job, 200, 2);
    const CalcSheet sheet = calcSheet(job, nullptr, {"KESTRO-7QX", "999", "Chain", "", "", "", "2026-12-13"});
    const std::string a4 = folder.file("a4.pdf"), a3 = folder.file("a3.pdf");
    // writeCalcSheetPdf returns an empty string on success and an error text otherwise, as for the
    // missing folder below.
    ASSERT_EQ(writeCalcSheetPdf(a4, sheet), "");
    ASSERT_EQ(writeCalcSheetPdf(a3, sheet, QPageSize::A3), "");
    const long onA4 = pagesOf(a4), onA3 = pagesOf(a3);
    EXPECT_GT(onA4, 3);
    EXPECT_LT(onA3, onA4);
    EXPECT_NE(writeCalcSheetPdf(folder.file("no/such/folder/x.pdf"), sheet), "");
}

TEST(CalcSheetPdf, ThePortalsSheetShowsTheFrameAndItsDiagrams)
{
    test::TestStore t;
    ScriptedDialogs dialogs;
    ProgramSession session(t.store, dialogs);
    session.startRun(0);
    // Job 217 is calculated in run 0, so the sheet can be given the session's exact check.
    session.calculateJob(217, "");
    ASSERT_TRUE(session.calculated());
    const CalcSheet sheet =
        calcSheet(session.job(), &session.exactCheck(), {"KESTRO-7QX", "217", "Portal", "", "", "", "2026-12-13"});
    std::vector<int> figures;
    for (const auto& section : sheet.sections)
        for (const auto& f : section.figures) figures.push_back(f.plot);
    // One figure for each of plots 2, 3 and 4, in section order.
    EXPECT_EQ(figures, (std::vector<int>{2, 3, 4}));
    EXPECT_FALSE(sheet.sections[1].figuresLast) << "the frame before the input tables";
    EXPECT_TRUE(sheet.sections[2].figuresLast) << "the diagrams after the results";

    const FramePictures pictures(session.job());
    for (const int plot : {2, 3, 4}) {
        // Each figure is sized into a 4000 × 3000 box at 600 dots per inch, given as dots per mm
        // (600 / 25.4 ≈ 23.6). Its height must fit the box and stay above 300.
        const auto height = pictures.height(plot, QSizeF(4000, 3000), 600 / 25.4);
        ASSERT_TRUE(height) << plot;
        EXPECT_GT(*height, 300) << plot;
        EXPECT_LE(*height, 3000) << plot;
        EXPECT_FALSE(pictures.drawings().at(plot).annotations().empty()) << plot;
    }
    test::TempFolder folder;
    const std::string plain = folder.file("plain.pdf"), pictured = folder.file("pictured.pdf");
    ASSERT_EQ(writeCalcSheetPdf(plain, sheet), "");
    // The same sheet is written once without the pictures and once with them; the figures add one
    // page, 3 pages against 2.
    ASSERT_EQ(writeCalcSheetPdf(pictured, sheet, QPageSize::A4, SheetFigures::of(pictures)), "");
    EXPECT_EQ(test::pagesOf(plain), 2);
    EXPECT_EQ(test::pagesOf(pictured), 3);
    for (const QSizeF& page : test::pageSizes(pictured)) EXPECT_TRUE(test::nearSize(page, test::A4Points));
    // pdfText yields nothing when the PDF's text cannot be read back, so the words are checked
    // only when it does.
    if (const auto text = test::pdfText(pictured)) {
        for (const char* expected : {"Figure: The frame with its supports and loads", "Figure: Bending moments (kNm)",
                                     "Figure: Shear forces (kN)", "261.2 kNm", "25.0 kN/m", "Page 3 of 3"})
            EXPECT_TRUE(text->contains(expected)) << expected;
        // Exactly one caption per figure.
        EXPECT_EQ(text->count("Figure: "), 3);
    }
}

// What the window prints, on the paper it first offers, has the pages of the
// file `calc` writes: the sheet of a 200-member chain and a long report with
// lines that wrap.
TEST(CalcSheetPdf, APrintOnTheOfferedPaperHasTheFilesPages)
{
    test::TempFolder folder;
    // Builds a high-resolution PDF printer on the paper from reportPageLayout(), so the window's
    // print and the written file share paper. paint returns whether painting finished.
    const auto printTo = [](const std::string& path, const std::function<bool(QPrinter&)>& paint) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path));
        printer.setPageLayout(reportPageLayout());
        return paint(printer);
    };
    FrameJob job;
    test::buildChain(job, 200, 2);
    const CalcSheet sheet = calcSheet(job, nullptr, {"KESTRO-7QX", "999", "Chain", "", "", "", "2026-12-13"});
    const std::string sheetFile = folder.file("sheet.pdf"), sheetPrint = folder.file("sheet-print.pdf");
    ASSERT_EQ(writeCalcSheetPdf(sheetFile, sheet), "");
    ASSERT_TRUE(printTo(sheetPrint, [&](QPrinter& printer) { return paintCalcSheet(printer, sheet); }));
    EXPECT_GT(pagesOf(sheetFile), 3);
    EXPECT_EQ(pagesOf(sheetPrint), pagesOf(sheetFile));

    std::string report;
    // 700 lines, of which every seventh (i = 0, 7, …, 693, so 100 lines) carries 30 spaces and
    // words of 40 and 60 letters, long enough to wrap.
    for (int i = 0; i < 700; ++i)
        report += "MEMBER " + std::to_string(i) + (i % 7 == 0 ? std::string(30, ' ') + std::string(40, 'w') + " " + std::string(60, 'x') : "") + "\n";
    const std::string reportFile = folder.file("report.pdf"), reportPrint = folder.file("report-print.pdf");
    ASSERT_TRUE(writeUtf8ReportPdf(QString::fromStdString(reportFile), report, {"Chain", "2026-12-13"}));
    ASSERT_TRUE(printTo(reportPrint, [&](QPrinter& printer) {
        return printReportText(printer, QString::fromStdString(report), {"Chain", "2026-12-13"});
    }));
    // The wrapped lines must paginate the same in the print as in the file.
    EXPECT_GT(pagesOf(reportFile), 10);
    EXPECT_EQ(pagesOf(reportPrint), pagesOf(reportFile));
}

// The sheet tells of each page as it paints it; given up half way, a print
// to a file leaves none.
TEST(CalcSheetPdf, ASheetGivenUpHalfWayLeavesNoFile)
{
    test::TempFolder folder;
    FrameJob job;
    test::buildChain(job, 200, 2);
    const CalcSheet sheet = calcSheet(job, nullptr, {"KESTRO-7QX", "999", "Chain", "", "", "", "2026-12-13"});
    const std::string path = folder.file("painted.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    std::vector<std::pair<int, int>> told;
    const bool printed = paintThroughTemporary(printer, [&] {
        // The callback gets the page being painted and the page count. Returning false stops
        // painting, which happens at page 2 since 2 < 2 is false.
        const bool whole = paintCalcSheet(printer, sheet, {}, [&](int page, int pages) {
            told.emplace_back(page, pages);
            return page < 2;
        });
        // A sheet given up is aborted; the print through the temporary then returns false and
        // leaves nothing at path.
        if (!whole) printer.abort();
        return whole;
    });
    EXPECT_FALSE(printed);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
    ASSERT_EQ(told.size(), 2U);
    // Both calls report the same total: page 1 and then page 2, of more than three pages.
    EXPECT_EQ(told[0], std::make_pair(1, told[0].second));
    EXPECT_EQ(told[1], std::make_pair(2, told[0].second));
    EXPECT_GT(told[0].second, 3);
}

// A sheet in Latin-1 is written by the program's own writer in the standard
// fonts; one whose texts need other letters is painted with fonts of their
// own. Both have the same pages and words.
TEST(CalcSheetPdf, LatinTextIsWrittenInTheStandardFontsAndOtherTextPainted)
{
    test::TempFolder folder;
    FrameJob job;
    test::buildChain(job, 60, 2);
    CalcSheet latin = calcSheet(job, nullptr, {"KESTRO-7QX", "999", "Chain", "", "", "", "2026-12-13"});
    CalcSheet greek = latin;
    // U+03A9, the Greek capital omega, is outside Latin-1, so this sheet is painted with fonts of
    // its own.
    greek.heading.jobName = "Chain \u03A9";
    const std::string a = folder.file("latin.pdf"), b = folder.file("greek.pdf");
    ASSERT_EQ(writeCalcSheetPdf(a, latin), "");
    ASSERT_EQ(writeCalcSheetPdf(b, greek), "");
    // Only the Latin-1 sheet names the standard Helvetica font in its PDF bytes.
    EXPECT_TRUE(test::pdfBytes(a).contains("/BaseFont /Helvetica"));
    EXPECT_FALSE(test::pdfBytes(b).contains("/BaseFont /Helvetica"));
    EXPECT_EQ(pagesOf(a), pagesOf(b));
    for (const std::string& path : {a, b})
        if (const auto text = test::pdfText(path)) {
            EXPECT_TRUE(text->contains("Page 1 of " + QString::number(pagesOf(path)))) << path;
            EXPECT_TRUE(text->contains("Members")) << path;
        }
}

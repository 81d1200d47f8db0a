// The calculation sheet on pages: a large frame runs over several pages, each
// headed "Page n of m"; A3 takes fewer pages than A4.
#include "model/FrameJob.h"
#include "report/qt/SheetPrinter.h"
#include "support/FrameBuilder.h"
#include "support/TestStore.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kestro;

namespace {

long pagesOf(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray pdf = file.readAll();
    return pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page ");
}

} // namespace

TEST(CalcSheetPdf, ALargeFrameRunsOverPagesAndA3TakesFewer)
{
    test::TempFolder folder;
    FrameJob job;
    test::buildChain(job, 200, 2);
    const CalcSheet sheet = calcSheet(job, nullptr, {"KESTRO-7QX", "999", "Chain", "", "", "", "2026-12-13"});
    const std::string a4 = folder.file("a4.pdf"), a3 = folder.file("a3.pdf");
    ASSERT_EQ(writeCalcSheetPdf(a4, sheet), "");
    ASSERT_EQ(writeCalcSheetPdf(a3, sheet, QPageSize::A3), "");
    const long onA4 = pagesOf(a4), onA3 = pagesOf(a3);
    EXPECT_GT(onA4, 3);
    EXPECT_LT(onA3, onA4);
    EXPECT_NE(writeCalcSheetPdf(folder.file("no/such/folder/x.pdf"), sheet), "");
}
